#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Node.h"

namespace eng {

class BitmapFont;

// Text drawn with the glyphs of a bitmap font. The content size is the widest line by the
// font's line height times the line count; lines break only at '\n' and align inside the
// widest line (or inside `width` when it is given). Anchor (0.5, 0.5) like a sprite.
class LabelBMFont : public Node {
public:
    ENG_CREATE_FUNC(LabelBMFont)
    // Null (and a log line) when the font cannot be loaded.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextAlignment alignment = TextAlignment::Left);
    ~LabelBMFont() override;

    bool init() override;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment a);
    void setWidth(float w);
    BitmapFont* getFont() const { return font_; }
    // Glyphs placed for the current text (characters the font lacks are skipped).
    std::size_t glyphCount() const { return quads_.size(); }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    LabelBMFont() = default;

private:
    struct GlyphQuad {
        Rect local;     // in node space, y up
        Rect texRect;   // in the page, pixels from its top-left
    };
    BitmapFont* font_ = nullptr;  // retained
    std::string text_;
    float width_ = 0;
    TextAlignment align_ = TextAlignment::Left;
    std::vector<GlyphQuad> quads_;
    std::vector<Vertex> verts_;
    std::vector<int> indices_;

    void layout();
};

}  // namespace eng
