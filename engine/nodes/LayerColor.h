#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace eng {

// A layer filled with one colour; its opacity is the colour's alpha. Without a size it covers
// the visible area.
class LayerColor : public Layer {
public:
    ENG_CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    void changeWidth(float w) { setContentSize(Size(w, getContentSize().height)); }
    void changeHeight(float h) { setContentSize(Size(getContentSize().width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
    void setBlendMode(BlendMode b) { blend_ = b; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;
    // Corner colours, bottom-left, bottom-right, top-left, top-right.
    virtual void cornerColors(Color4B out[4]) const;

private:
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
