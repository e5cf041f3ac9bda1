#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Armature;
}

// The sparkle that answers every touch outside the level page. It sits above all pages, hears
// every touch first and never claims one, so the touch goes on to what lies beneath.
class TouchScreenAni : public eng::Layer {
public:
    static constexpr int kPriority = -132;

    static TouchScreenAni* create();
    ~TouchScreenAni() override;
    bool init() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;

    eng::Armature* sparkle() const { return sparkle_; }

private:
    TouchScreenAni();
    eng::Armature* sparkle_ = nullptr;  // a child
};
