#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

class SpriteFrame;
class Texture2D;

// Nine-slice image: corners keep their size, edges stretch along one axis, the centre along
// both. Cap insets are the centre rectangle in frame pixels from the frame's top-left corner;
// by default the middle third each way. The content size is the preferred size (the image's
// own size until set). Corners shrink in proportion when the size is smaller than they are.
class Scale9Sprite : public Node {
public:
    ENG_CREATE_FUNC(Scale9Sprite)
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    ~Scale9Sprite() override;

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets);

    void setPreferredSize(const Size& s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return insets_; }
    const Size& getOriginalSize() const { return rect_.size; }
    Texture2D* getTexture() const { return texture_; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    Scale9Sprite() = default;

private:
    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    bool rotated_ = false;
    Rect insets_;
};

}  // namespace eng
