/*
 * Turns UTF-8 text into an Image through SDL_ttf. Rendering and measuring share one path: a font
 * name is resolved to a file, the size is rounded to whole points, and the font for that pair
 * comes from a table of open fonts. Name lookup tries a real file first, then the installed fonts
 * under a normalised name, then the default faces. The finished surface is converted to RGBA bytes
 * and copied into a box whose width follows the wrap width.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFontRoot = "/usr/share/fonts";

// Keeps only letters and digits, in lower case, so spaces, dashes and dots never matter in a
// comparison. The casts are needed because the ctype functions are undefined for negative char
// values, which UTF-8 bytes can be.
std::string squash(const std::string& s) {
    std::string out;
    for (char ch : s)
        if (std::isalnum(static_cast<unsigned char>(ch))) out += char(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

bool hasFontExtension(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = squash(name.substr(dot));
    return ext == "ttf" || ext == "ttc" || ext == "otf";
}

// Installed fonts by squashed file stem ("DejaVu Sans-Bold" and "dejavusansbold" meet).
const std::map<std::string, std::string>& systemFonts() {
    // Scanned once, at the first lookup that needs it, so fonts installed later are not seen.
    // Errors end the walk through `ec` instead of throwing, and emplace keeps the first file found
    // when two stems squash alike.
    static std::map<std::string, std::string> fonts = [] {
        std::map<std::string, std::string> m;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(kFontRoot, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || !hasFontExtension(it->path().filename().string())) continue;
            m.emplace(squash(it->path().stem().string()), it->path().string());
        }
        return m;
    }();
    return fonts;
}

TTF_Font* openFont(const std::string& path, int size) {
    // Open fonts live for the process (labels come and go; the faces stay useful).
    static auto* open = new std::map<std::pair<std::string, int>, TTF_Font*>;
    auto& fonts = *open;
    auto key = std::make_pair(path, size);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("font : cannot start the font engine (%s)", TTF_GetError());
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) log("font : cannot open %s (%s)", path.c_str(), TTF_GetError());
    // A failed open is stored as null too, so a bad path is tried and logged once per size. A
    // failed TTF_Init returns earlier and is retried on the next call.
    fonts.emplace(key, f);
    return f;
}

// Sizes 11.6 and 12.4 both give 12 and share one open font; 0.3 gives 1.
int pointSize(float size) { return std::max(1, int(std::lround(size))); }

}  // namespace

std::string TextRasterizer::resolveFont(const std::string& name) {
    if (name.empty()) return kDefaultFont;
    if (hasFontExtension(name) || name.find('/') != std::string::npos) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(name);
        if (!full.empty()) return full;
    }
    // A file that was not found still gets a chance by name: "fonts/Foo-Bold.ttf" becomes
    // "Foo-Bold", is looked up as "foobold", and failing that falls back to the bold default.
    std::string stem = name;
    if (hasFontExtension(stem)) stem = stem.substr(0, stem.rfind('.'));
    if (auto slash = stem.rfind('/'); slash != std::string::npos) stem = stem.substr(slash + 1);
    const auto& fonts = systemFonts();
    if (auto it = fonts.find(squash(stem)); it != fonts.end()) return it->second;
    return squash(stem).find("bold") != std::string::npos ? kDefaultBold : kDefaultFont;
}

int TextRasterizer::lineHeight(const std::string& fontName, float size) {
    TTF_Font* f = openFont(resolveFont(fontName), pointSize(size));
    return f ? TTF_FontLineSkip(f) : 0;
}

Image TextRasterizer::render(const std::string& text, const std::string& fontName, float size, int wrapWidth,
                             TextAlignment align) {
    Image out;
    if (text.empty()) return out;
    TTF_Font* font = openFont(resolveFont(fontName), pointSize(size));
    if (!font) return out;
    // Alignment is state of the shared font, so it is set before each render or the previous
    // caller's would remain.
    TTF_SetFontWrappedAlign(font, align == TextAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    std::max(0, wrapWidth));
    if (!s) {
        log("font : cannot render text (%s)", TTF_GetError());
        return out;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return out;
    // A line wider than the box widens the image, which keeps x0 from going negative. With
    // wrapWidth 200 and a surface 150 wide, x0 is 25 when centred and 50 when right-aligned.
    int w = wrapWidth > 0 ? std::max(wrapWidth, rgba->w) : rgba->w;
    // The wrapped surface is as wide as its widest line; place it in the box by the alignment.
    int x0 = align == TextAlignment::Center ? (w - rgba->w) / 2 : align == TextAlignment::Right ? w - rgba->w : 0;
    out.resize(w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may be larger than its width times 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[(std::size_t(y) * w + x0) * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch, std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // Glyph pixels come out white with the shape in alpha; keep transparent texels white too so
    // filtering at the edges does not darken the tint.
    for (std::size_t i = 0; i < out.rgba.size(); i += 4)
        if (out.rgba[i + 3] == 0) out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    return out;
}

}  // namespace eng
