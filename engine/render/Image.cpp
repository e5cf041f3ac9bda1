#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"

namespace eng {

void Image::resize(int w, int h) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
}

bool Image::decode(const uint8_t* data, std::size_t length) {
    resize(0, 0);
    if (!data || length == 0) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(length));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        log("image : cannot decode (%s)", IMG_GetError());
        return false;
    }
    // ABGR8888 is R, G, B, A in memory on little-endian machines; RGBA32 names that portably.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!conv) {
        log("image : cannot convert (%s)", SDL_GetError());
        return false;
    }
    resize(conv->w, conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(&rgba[static_cast<std::size_t>(y) * width * 4],
                    static_cast<const uint8_t*>(conv->pixels) + static_cast<std::size_t>(y) * conv->pitch,
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return true;
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        log("image : nothing to save to %s", path.c_str());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height,
                                                        32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        log("image : cannot write %s (%s)", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
