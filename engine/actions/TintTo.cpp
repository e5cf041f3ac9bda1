/*
 * Blends a node's colour, channel by channel, from the colour it has when the action starts to a
 * fixed end colour.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace eng {

TintTo::TintTo(float seconds, Color3B to) : end_(to) { initWithDuration(seconds); }

TintTo* TintTo::create(float seconds, uint8_t r, uint8_t g, uint8_t b) {
    return autoreleased(new TintTo(seconds, Color3B{r, g, b}));
}

TintTo* TintTo::clone() const { return create(getDuration(), end_.r, end_.g, end_.b); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // Mixes in float because the difference may be negative: 200 to 100 at t 0.25 gives 175. The
    // clamp comes before the cast, since a t outside 0..1 can leave the range of a byte.
    auto mix = [t](uint8_t a, uint8_t b) {
        float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
        return static_cast<uint8_t>(std::lround(std::fmin(255.f, std::fmax(0.f, v))));
    };
    target_->setColor({mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)});
}

}  // namespace eng
