#include "engine/frames/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    Texture2D* t = TextureCache::getInstance()->addImage(textureFile);
    return t ? createWithTexture(t, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    if (!texture) {
        log("error : sprite frame without a texture");
        return nullptr;
    }
    auto* f = new SpriteFrame();
    texture->retain();
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

Vec2 SpriteFrame::texCoord(const Texture2D* texture, const Rect& rect, bool rotated, float fx, float fy) {
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return {};
    // Rectangles are in points, so a dense texture maps the same rectangle onto its pixels.
    const Size points = texture->getContentSize();
    float tw = points.width, th = points.height;
    // Turned clockwise in the sheet: the frame's top edge runs down the region's right edge.
    if (rotated) return {(rect.origin.x + rect.size.height - fy) / tw, (rect.origin.y + fx) / th};
    return {(rect.origin.x + fx) / tw, (rect.origin.y + fy) / th};
}

}  // namespace eng
