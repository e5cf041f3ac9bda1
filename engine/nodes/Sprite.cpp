/*
 * Creates sprites from files, textures or cached frames and turns their state into one textured
 * quad. The factories lead to make, which runs initWithTexture or setDisplayFrame on a new node.
 * Both go through setTexture, which keeps the reference count, and setTextureRect, which resets
 * the trim offset. fillQuad reads that state, the flips and the displayed colour when draw asks
 * for the corners, so the setters have no vertices to refresh.
 */
#include "engine/nodes/Sprite.h"

#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {
template <class F>
Sprite* make(F&& initFn) {
    Sprite* s = Sprite::create();
    if (s && !initFn(s)) return nullptr;  // the pool frees it
    return s;
}
}  // namespace

Sprite* Sprite::create(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    return t ? createWithTexture(t) : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    return t ? createWithTexture(t, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    // A null texture makes initWithTexture return false, and make turns that into null.
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("error : sprite from a null frame");
        return nullptr;
    }
    return make([&](Sprite* s) {
        s->setDisplayFrame(frame);
        return true;
    });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    // The cache logs a missing name.
    SpriteFrame* f = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return f ? createWithSpriteFrame(f) : nullptr;
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

bool Sprite::setTexture(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return false;
    setTexture(t);
    setTextureRect(Rect(Vec2(), t->getContentSize()), false, t->getContentSize());
    return true;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// Clears any trim offset, so a caller with a trimmed frame must set the offset after this call, as
// setDisplayFrame does. Flips and blend mode are kept.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    offset_ = Vec2();
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    offset_ = frame->getOffset();
}

// The current content size is passed as the untrimmed size, so a size set by hand on the node
// carries into the new frame.
SpriteFrame* Sprite::displayFrame() const {
    return SpriteFrame::createWithTexture(texture_, rect_, rotated_, offset_, getContentSize());
}

// Compares the texture and rectangle only; rotation, offset and untrimmed size play no part.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

void Sprite::fillQuad(Vertex q[4], const AffineTransform& m) const {
    const Size& cs = getContentSize();
    float w = rect_.size.width, h = rect_.size.height;
    float ox = flipX_ ? -offset_.x : offset_.x, oy = flipY_ ? -offset_.y : offset_.y;
    // Centres the rectangle in the content size, then shifts it. With content 100 x 80, rectangle
    // 60 x 40 and offset (5, -10), l is 25 and b is 10; flipX negates the x offset, giving l = 15,
    // so the trimmed margins mirror along with the image.
    float l = (cs.width - w) / 2.f + ox, b = (cs.height - h) / 2.f + oy;
    float r = l + w, t = b + h;
    // Flipping swaps the frame coordinates and leaves the positions alone, so the corners keep
    // their order for the renderer.
    float fl = flipX_ ? w : 0.f, fr = flipX_ ? 0.f : w;   // frame x of the left and right edges
    float fb = flipY_ ? 0.f : h, ft = flipY_ ? h : 0.f;   // frame y (down) of bottom and top
    const Color3B& c = getDisplayedColor();
    Color4B col{c.r, c.g, c.b, getDisplayedOpacity()};
    const Vec2 pos[4] = {{l, b}, {r, b}, {l, t}, {r, t}};
    const float fx[4] = {fl, fr, fl, fr}, fy[4] = {fb, fb, ft, ft};
    for (int i = 0; i < 4; ++i) {
        q[i].pos = m.apply(pos[i]);
        q[i].color = col;
        q[i].uv = SpriteFrame::texCoord(texture_, rect_, rotated_, fx[i], fy[i]);
    }
}

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || !texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Vertex q[4];
    fillQuad(q, nodeToWorld);
    renderer->drawQuad(texture_, q, blend_);
}

}  // namespace eng
