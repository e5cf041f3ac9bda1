#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/render/TextRasterizer.h"

namespace eng {

// Text in a TrueType font (DejaVu Sans when the name is empty or unknown). With a box width the
// text wraps to it and lines align horizontally inside it; a box height of 0 takes the text's
// height. The glyphs are white, tinted by the node colour.
//
// On a dense screen the text is rasterised at a whole multiple of its size (up to
// kMaxTextScale) and drawn at design size: the content size is that of the design-size text at
// every density, so layouts do not move, and the glyphs are sharp.
class LabelTTF : public Sprite {
public:
    ENG_CREATE_FUNC(LabelTTF)
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment hAlign,
                            VerticalTextAlignment vAlign = VerticalTextAlignment::Top);

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextAlignment hAlign, VerticalTextAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment a);
    TextAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(VerticalTextAlignment a);
    VerticalTextAlignment getVerticalAlignment() const { return vAlign_; }
    void setFontFillColor(const Color3B& c) { setColor(c); }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    static constexpr int kMaxTextScale = 3;
    // Pixels per point the text is rasterised at on a frame of `frameScale` pixels per point.
    static int textScaleFor(float frameScale);

protected:
    LabelTTF() = default;

private:
    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextAlignment hAlign_ = TextAlignment::Left;
    VerticalTextAlignment vAlign_ = VerticalTextAlignment::Top;
    bool ready_ = false;
    int builtScale_ = 1;  // pixels per point of the texture shown

    void rebuild();
};

}  // namespace eng
