/*
 * Holds pixels as tightly packed RGBA rows and converts them from image file bytes and to PNG
 * through SDL_image. decode() has SDL bring whatever was loaded into this one layout. encodePng()
 * wraps the pixels in a surface and writes them to a stream that fills a byte vector, which
 * savePng() then hands to the file layer.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {

void Image::resize(int w, int h) {
    // Negative sizes become 0, so the fields agree with the buffer; old pixels are wiped, not
    // kept.
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The cast comes first so that
    // the product is computed in size_t and not in int.
    const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
}

bool Image::decode(const uint8_t* data, std::size_t length) {
    // Emptied first, so each failure below leaves an empty image.
    resize(0, 0);
    if (!data || length == 0) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(length));
    // The 1 makes IMG_Load_RW close the stream, on failure too.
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
    // Copied row by row, because the surface's pitch may be wider than width * 4 bytes.
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(&rgba[static_cast<std::size_t>(y) * width * 4],
                    static_cast<const uint8_t*>(conv->pixels) + static_cast<std::size_t>(y) * conv->pitch,
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return true;
}

namespace {

// An SDL stream that appends to a byte vector, so the encoder never touches the file system.
SDL_RWops* vectorWriter(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Borrowed: the vector has to outlive the stream, and close frees only the stream.
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return Sint64(static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is asked; the stream is written from start to end.
        const auto size = Sint64(static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1)->size());
        // Bytes are only appended, so the current position and the end are both the size.
        return (whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0 ? size : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
        const auto* bytes = static_cast<const uint8_t*>(p);
        v->insert(v->end(), bytes, bytes + size * n);
        // SDL counts objects here, not bytes.
        return n;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

}  // namespace

bool Image::encodePng(std::vector<uint8_t>& out) const {
    out.clear();
    if (empty()) return false;
    // The surface borrows rgba without copying it; the const_cast holds because encoding only
    // reads the pixels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_RWops* rw = vectorWriter(&out);
    // The 1 closes the stream whether or not encoding works, so only the surface is left to free.
    const int rc = rw ? IMG_SavePNG_RW(s, rw, 1) : -1;
    SDL_FreeSurface(s);
    if (rc != 0) {
        log("image : cannot encode a PNG (%s)", IMG_GetError());
        // A failed encode may have left part of a PNG in out.
        out.clear();
        return false;
    }
    return true;
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        log("image : nothing to save to %s", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!encodePng(bytes)) return false;
    std::string error;
    if (!FileUtils::writeNamedFile(path, bytes.data(), bytes.size(), error)) {
        log("image : %s", error.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
