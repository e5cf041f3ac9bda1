#pragma once

#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Layer.h"

namespace eng {
class SpriteBatchNode;
}

// The link bolt: for 30 frames after a link, a jagged line along the path's key points,
// freshly randomised every frame, with a spark at every turn.
class LightingLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(LightingLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld) override;

    size_t boltCount() const { return bolts_.size(); }

private:
    LightingLayer() = default;
    struct Bolt {
        int time;
        std::vector<eng::Vec2> keyPoint;
    };
    void waitKeyPointMsg(eng::Ref* o);
    void drawLighting(eng::Renderer* r, const eng::AffineTransform& t, eng::Vec2 a, eng::Vec2 b, float d);
    void addSpark(eng::Vec2 at);

    std::vector<Bolt> bolts_;
    eng::Node* sparks_ = nullptr;
};
