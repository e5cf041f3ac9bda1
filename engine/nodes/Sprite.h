#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

class SpriteFrame;
class Texture2D;

// A textured quad: a rectangle of a texture (or of a sprite frame), tinted with the displayed
// colour and opacity. The anchor defaults to the centre; the content size is the frame's
// untrimmed size, with the trimmed rectangle placed by the frame's offset.
class Sprite : public Node {
public:
    ENG_CREATE_FUNC(Sprite)
    // Null (and a log line) when the file is not a readable image.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame from the sprite-frame cache; null (and a log line) when no sheet loaded it.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    Texture2D* getTexture() const { return texture_; }
    // Keeps the texture rectangle; see setTextureFile for a full replacement.
    void setTexture(Texture2D* texture);
    // Gives this sprite the texture and texture rectangle of a freshly loaded sprite of `file`
    // (the whole image, unrotated, untrimmed). False, leaving the sprite as it was, when the
    // file cannot be loaded.
    bool setTexture(const std::string& file);
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    const Vec2& getOffsetPosition() const { return offset_; }

    void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    // A new frame describing what is shown now (autoreleased).
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool on) { flipX_ = on; }
    void setFlipY(bool on) { flipY_ = on; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendMode(BlendMode b) { blend_ = b; }
    BlendMode getBlendMode() const { return blend_; }

    // The four corners (bottom-left, bottom-right, top-left, top-right) in world space.
    void fillQuad(Vertex quad[4], const AffineTransform& nodeToWorld) const;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite() = default;
    // Moves the drawn rectangle inside the content size (y up), as a trimmed frame's offset does.
    void setOffsetPosition(const Vec2& offset) { offset_ = offset; }

private:
    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
