/*
 * Renders a string into a texture and shows it through the Sprite base. The setters here store a
 * value and go through rebuild(), which rasterises the text again, swaps the texture and
 * recomputes rectangle, content size and vertical offset. Until initWithString() has set ready_,
 * rebuild() returns at once, so earlier setter calls only store.
 */
#include "engine/nodes/LabelTTF.h"

#include <cmath>

#include "engine/render/Texture2D.h"

namespace eng {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Center);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment hAlign, VerticalTextAlignment vAlign) {
    LabelTTF* l = create();
    if (l && !l->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign)) return nullptr;
    return l;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment hAlign, VerticalTextAlignment vAlign) {
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    ready_ = true;
    rebuild();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    // An equal string costs nothing; the other setters rasterise again even when the value is
    // unchanged.
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void LabelTTF::setFontName(const std::string& name) {
    fontName_ = name;
    rebuild();
}

void LabelTTF::setFontSize(float size) {
    fontSize_ = size;
    rebuild();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    rebuild();
}

void LabelTTF::setHorizontalAlignment(TextAlignment a) {
    hAlign_ = a;
    rebuild();
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment a) {
    vAlign_ = a;
    rebuild();
}

void LabelTTF::rebuild() {
    if (!ready_) return;
    // Rounded to whole pixels, so 100.6 wraps at 101; 0 stands for no box width.
    int wrap = dimensions_.width > 0 ? int(std::lround(dimensions_.width)) : 0;
    Image img = TextRasterizer::render(text_, fontName_, fontSize_, wrap, hAlign_);
    // Read before img is moved from on the next line.
    Size textSize(float(img.width), float(img.height));
    Texture2D* tex = Texture2D::createWithImage(std::move(img));
    setTexture(tex);
    Size content(dimensions_.width > 0 ? std::max(dimensions_.width, textSize.width) : textSize.width,
                 dimensions_.height > 0 ? dimensions_.height : textSize.height);
    // This call also zeroes the sprite offset, so the vertical offset has to be set after it.
    setTextureRect(Rect(Vec2(), tex ? textSize : Size()), false, content);
    // Horizontal placement is in the pixels already (they are as wide as the box); vertical
    // placement moves the rectangle inside a taller box.
    float spare = content.height - textSize.height;
    // For a box 100 high and text 40 high, spare is 60: Top gives +30 and the text spans 60 to
    // 100, Bottom gives -30 and it spans 0 to 40.
    float dy = vAlign_ == VerticalTextAlignment::Top ? spare / 2.f
               : vAlign_ == VerticalTextAlignment::Bottom ? -spare / 2.f : 0.f;
    setOffsetPosition(Vec2(0.f, dy));
}

}  // namespace eng
