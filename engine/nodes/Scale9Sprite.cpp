/*
 * Builds nine-slice nodes and draws them as one triangle batch. The factories look up a texture or
 * sprite frame and pass through make to initWithTexture, which takes a reference on the texture
 * and stores the rectangle, rotation, cap insets and starting size. draw works the slices out
 * again from that state and the current content size on each call, so later changes to insets or
 * size need no rebuild. The rectangle has to be stored before the insets, because the default
 * insets are derived from it.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>

#include "engine/frames/SpriteFrameCache.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {
Scale9Sprite* make(Texture2D* t, const Rect& rect, bool rotated, const Rect& insets) {
    if (!t) return nullptr;
    Scale9Sprite* s = Scale9Sprite::create();
    if (s && !s->initWithTexture(t, rect, rotated, insets)) return nullptr;
    return s;
}
}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    // The texture is tested here because its size is read before make can reject null.
    return t ? make(t, Rect(Vec2(), t->getContentSize()), false, Rect()) : nullptr;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return make(TextureCache::getInstance()->addImage(file), rect, false, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWithSpriteFrame(frame, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return nullptr;
    return make(frame->getTexture(), frame->getRect(), frame->isRotated(), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    // The cache logs a missing name.
    SpriteFrame* f = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return f ? createWithSpriteFrame(f, capInsets) : nullptr;
}

Scale9Sprite::~Scale9Sprite() {
    if (texture_) texture_->release();
}

bool Scale9Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets) {
    if (!texture) return false;
    // Retaining the new texture before releasing the old one keeps it alive when both are the same
    // object.
    texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    setCapInsets(capInsets);
    setContentSize(rect.size);
    return true;
}

// If either dimension is not positive, the whole rectangle is replaced, position included: a 90 x
// 60 frame gets (30, 20, 30, 20). Other values are stored as given and clamped in draw.
void Scale9Sprite::setCapInsets(const Rect& insets) {
    float w = rect_.size.width, h = rect_.size.height;
    if (insets.size.width <= 0 || insets.size.height <= 0)
        insets_ = Rect(w / 3.f, h / 3.f, w / 3.f, h / 3.f);
    else
        insets_ = insets;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& m) {
    const Size& size = getContentSize();
    float fw = rect_.size.width, fh = rect_.size.height;
    if (!renderer || !texture_ || fw <= 0 || fh <= 0 || size.width <= 0 || size.height <= 0) return;

    // Frame columns and rows (frame y runs down from the top).
    float left = std::clamp(insets_.getMinX(), 0.f, fw), right = std::clamp(fw - insets_.getMaxX(), 0.f, fw - left);
    // The second clamp limits bottom to what top left over, so the two borders cannot add up to
    // more than the frame.
    float top = std::clamp(insets_.getMinY(), 0.f, fh), bottom = std::clamp(fh - insets_.getMaxY(), 0.f, fh - top);
    const float fx[4] = {0, left, fw - right, fw};
    const float fy[4] = {fh, fh - bottom, top, 0};  // bottom edge first, to match y up below

    // A 30 pixel frame with default insets has 10 pixel borders. At width 100 the columns fall at
    // 0, 10, 90, 100; at width 10 sx is 0.5 and they fall at 0, 5, 5, 10, leaving the centre
    // empty.
    float sx = left + right > size.width ? size.width / (left + right) : 1.f;
    float sy = top + bottom > size.height ? size.height / (top + bottom) : 1.f;
    const float dx[4] = {0, left * sx, size.width - right * sx, size.width};
    const float dy[4] = {0, bottom * sy, size.height - top * sy, size.height};

    const Color3B& c = getDisplayedColor();
    Color4B col{c.r, c.g, c.b, getDisplayedOpacity()};
    // Stretched slices sample half a texel inside their edges, so filtering does not smear the
    // neighbouring corner's texels across the whole stretched span.
    auto inset = [](float a, float b, bool stretched) {
        // A slice from 10 to 20 samples 10.5 to 19.5; one narrower than a texel is left alone, as
        // its ends would cross.
        if (!stretched || b - a < 1.f) return std::pair<float, float>{a, b};
        return std::pair<float, float>{a + 0.5f, b - 0.5f};
    };
    Vertex v[36];
    int idx[54];
    int n = 0, k = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            auto [u0, u1] = inset(fx[i], fx[i + 1], i == 1);
            // Frame y runs down: this slice's bottom is fy[j], its top fy[j + 1].
            auto [t0, t1] = inset(fy[j + 1], fy[j], j == 1);
            int base = k;
            v[k++] = Vertex{m.apply(Vec2(dx[i], dy[j])), col, SpriteFrame::texCoord(texture_, rect_, rotated_, u0, t1)};
            v[k++] = Vertex{m.apply(Vec2(dx[i + 1], dy[j])), col, SpriteFrame::texCoord(texture_, rect_, rotated_, u1, t1)};
            v[k++] = Vertex{m.apply(Vec2(dx[i], dy[j + 1])), col, SpriteFrame::texCoord(texture_, rect_, rotated_, u0, t0)};
            v[k++] = Vertex{m.apply(Vec2(dx[i + 1], dy[j + 1])), col, SpriteFrame::texCoord(texture_, rect_, rotated_, u1, t0)};
            // The two triangles share the diagonal from bottom-right to top-left.
            for (int q : {0, 1, 2, 2, 1, 3}) idx[n++] = base + q;
        }
    renderer->drawTriangles(texture_, v, k, idx, n, BlendMode::Alpha);
}

}  // namespace eng
