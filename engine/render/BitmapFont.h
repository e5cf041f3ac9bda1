#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace eng {

class Texture2D;

// An AngelCode BMFont description in its text form, as the asset folder stores it (encoded,
// read with decode flag 0). Lines used: "common" (lineHeight, base), "page" (id 0 and its file,
// relative to the description), "char" (id, x, y, width, height, xoffset, yoffset, xadvance)
// and, optionally, "kerning" (first, second, amount). Other lines and keys are ignored; one
// page only.
class BitmapFont : public Ref {
public:
    struct Glyph {
        Rect rect;  // in the page texture, pixels from its top-left
        float xOffset = 0, yOffset = 0, xAdvance = 0;
    };

    // The cached font for a description file; null (and a log line) when it cannot be read, has
    // no page or its page image does not load.
    static BitmapFont* get(const std::string& fntFile);
    static void purgeCache();
    // Parses description text; `dir` prefixes the page's file name.
    static BitmapFont* parse(const std::string& text, const std::string& dir);
    ~BitmapFont() override;

    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    const Glyph* glyph(uint32_t codePoint) const;
    float kerning(uint32_t first, uint32_t second) const;
    Texture2D* getTexture() const { return texture_; }
    const std::string& getPageFile() const { return pageFile_; }

private:
    BitmapFont() = default;
    float lineHeight_ = 0, base_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::map<std::pair<uint32_t, uint32_t>, float> kerning_;
    std::string pageFile_;
    Texture2D* texture_ = nullptr;  // retained
};

}  // namespace eng
