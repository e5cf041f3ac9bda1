#include "engine/nodes/LabelTTF.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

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

int LabelTTF::textScaleFor(float frameScale) {
    // Whole steps, so a stretch a little above the design (1.2, say) keeps the design pixels.
    return std::clamp(int(std::ceil(frameScale - 0.25f)), 1, kMaxTextScale);
}

void LabelTTF::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    // A resize that changes the screen's density re-rasterises the text, nothing else.
    if (ready_ && textScaleFor(Director::getInstance()->getFrameScale()) != builtScale_) rebuild();
    Sprite::draw(renderer, nodeToWorld);
}

void LabelTTF::rebuild() {
    if (!ready_) return;
    int wrap = dimensions_.width > 0 ? int(std::lround(dimensions_.width)) : 0;
    // The design-size rendering decides the layout (content size) at every density.
    Image img = TextRasterizer::render(text_, fontName_, fontSize_, wrap, hAlign_);
    Size textSize(float(img.width), float(img.height));
    builtScale_ = textScaleFor(Director::getInstance()->getFrameScale());
    float scale = 1.f;
    if (builtScale_ > 1 && !img.empty()) {
        const int s = builtScale_;
        Image dense = TextRasterizer::render(text_, fontName_, fontSize_ * float(s), wrap * s, hAlign_);
        // Glyph metrics do not scale exactly; a rendering that wrapped differently (a line more
        // or less) would not fit the layout, and the design pixels stay.
        const float dw = float(dense.width) / float(s), dh = float(dense.height) / float(s);
        const float line = float(TextRasterizer::lineHeight(fontName_, fontSize_));
        if (!dense.empty() && std::fabs(dh - textSize.height) < line * 0.5f &&
            std::fabs(dw - textSize.width) <= std::max(2.f, textSize.width * 0.15f)) {
            img = std::move(dense);
            scale = float(s);
        }
    }
    Texture2D* tex = Texture2D::createWithImage(std::move(img));
    if (tex) tex->setContentScale(scale);
    const Size drawn = tex ? tex->getContentSize() : Size();
    setTexture(tex);
    Size content(dimensions_.width > 0 ? std::max(dimensions_.width, textSize.width) : textSize.width,
                 dimensions_.height > 0 ? dimensions_.height : textSize.height);
    setTextureRect(Rect(Vec2(), drawn), false, content);
    // Horizontal placement is in the pixels already (they are as wide as the box); vertical
    // placement moves the rectangle inside a taller box.
    float spare = content.height - drawn.height;
    float dy = vAlign_ == VerticalTextAlignment::Top ? spare / 2.f
               : vAlign_ == VerticalTextAlignment::Bottom ? -spare / 2.f : 0.f;
    setOffsetPosition(Vec2(0.f, dy));
}

}  // namespace eng
