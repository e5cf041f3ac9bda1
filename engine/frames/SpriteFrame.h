#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace eng {

class Texture2D;

// A picture inside a texture: the rectangle it occupies (texture points, origin top-left, size
// as displayed; points are pixels unless the texture is dense), whether the packer stored it turned 90° clockwise, and the trimmed frame's
// offset (y up) from the centre of its original, untrimmed size.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    // Normalised texture coordinate of a point given in frame points from the frame's top-left
    // corner (as displayed), taking the packer's rotation into account.
    static Vec2 texCoord(const Texture2D* texture, const Rect& rect, bool rotated, float fx, float fy);

private:
    SpriteFrame() = default;
    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
