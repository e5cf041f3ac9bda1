/*
 * Makes the LayerColor quad fade by giving its corners different colours; size and drawing stay
 * with the base. The node colour starts as opaque white, which leaves the gradient unchanged, and
 * later colour or opacity changes multiply it.
 */
#include "engine/nodes/LayerGradient.h"

#include <algorithm>
#include <cmath>

namespace eng {

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    auto* l = new LayerGradient();
    if (!l->initWithColor(Color4B{255, 255, 255, 255})) {
        l->release();
        return nullptr;
    }
    l->start_ = start;
    l->end_ = end;
    l->direction_ = direction;
    l->autorelease();
    return l;
}

void LayerGradient::cornerColors(Color4B out[4]) const {
    float len = direction_.length();
    // A zero vector has no direction and falls back to straight down.
    Vec2 u = len > 0 ? direction_ / len : Vec2(0, -1);
    // Corner positions in a centred unit square; t = 0 at the start side, 1 at the end side.
    const Vec2 corner[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // The largest corner projection onto u, so t spans exactly 0 to 1. Direction (1, 1) gives
    // bottom-left 0, top-right 1 and the other two 0.5.
    float reach = std::fabs(u.x) + std::fabs(u.y);
    const Color3B& tint = getDisplayedColor();
    float op = getDisplayedOpacity() / 255.f;
    for (int i = 0; i < 4; ++i) {
        float t = reach > 0 ? (corner[i].x * u.x + corner[i].y * u.y + reach) / (2 * reach) : 0.f;
        t = std::clamp(t, 0.f, 1.f);
        auto mix = [t](uint8_t a, uint8_t b) { return a + (b - a) * t; };
        out[i] = Color4B{uint8_t(mix(start_.r, end_.r) * tint.r / 255.f + 0.5f),
                         uint8_t(mix(start_.g, end_.g) * tint.g / 255.f + 0.5f),
                         uint8_t(mix(start_.b, end_.b) * tint.b / 255.f + 0.5f),
                         uint8_t(mix(start_.a, end_.a) * op + 0.5f)};
    }
}

}  // namespace eng
