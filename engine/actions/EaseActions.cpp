/*
 * Reshapes the progress of a wrapped interval action: update hands ease(t) to the inner update, so
 * the inner step is not used. Start and stop are forwarded so that the inner action can read its
 * start values and end properly. The factories log an error and return null for a null action.
 * Clones copy the inner action too, because running state lives in it and must not be shared.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/base/Log.h"

namespace eng {

ActionEase::ActionEase(ActionInterval* inner) : inner_(inner) {
    if (inner) setDurationFrames(inner->getDurationFrames());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    if (inner_) inner_->update(ease(t));
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

namespace {
bool usable(const ActionInterval* action) {
    if (!action) log("error : easing of a null action");
    return action != nullptr;
}
ActionInterval* innerClone(const ActionEase& e) { return static_cast<ActionInterval*>(e.getInnerAction()->clone()); }
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return usable(action) ? autoreleased(new EaseBounceOut(action)) : nullptr; }
EaseBounceOut* EaseBounceOut::clone() const { return create(innerClone(*this)); }
// Four parabolas that join without a jump. At t = 1/2.75 the first reaches 7.5625 / 2.75^2 = 1,
// and the second gives 7.5625 * (0.5/2.75)^2 + 0.75 = 0.25 + 0.75 = 1. The added constants are the
// low points of the later bounces.
float EaseBounceOut::ease(float t) const {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    if (t >= 1.f) return 1.f;
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return usable(action) ? autoreleased(new EaseBackOut(action)) : nullptr; }
EaseBackOut* EaseBackOut::clone() const { return create(innerClone(*this)); }
// Runs past the end and comes back: t = 0.5 already gives about 1.088.
float EaseBackOut::ease(float t) const {
    if (t >= 1.f) return 1.f;
    t -= 1.f;
    return t * t * ((kBackOvershoot + 1.f) * t + kBackOvershoot) + 1.f;
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) { return usable(action) ? autoreleased(new EaseBackInOut(action)) : nullptr; }
EaseBackInOut* EaseBackInOut::clone() const { return create(innerClone(*this)); }
float EaseBackInOut::ease(float t) const {
    if (t >= 1.f) return 1.f;
    // Dips below 0 in the first half (t = 0.25 gives about -0.1) and rises above 1 in the second;
    // both formulas give 0.5 at the middle.
    const float o = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return t * t * ((o + 1.f) * t - o) / 2.f;
    t -= 2.f;
    return t * t * ((o + 1.f) * t + o) / 2.f + 1.f;
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) { return usable(action) ? autoreleased(new EaseExponentialOut(action)) : nullptr; }
EaseExponentialOut* EaseExponentialOut::clone() const { return create(innerClone(*this)); }
// The end needs its own case, since the curve itself only reaches 1 - 2^-10, about 0.999, at t =
// 1.
float EaseExponentialOut::ease(float t) const { return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return usable(action) ? autoreleased(new EaseInOut(action, rate)) : nullptr; }
EaseInOut* EaseInOut::clone() const { return create(innerClone(*this), rate_); }
// The second half mirrors the first: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
// Keep t within 0 to 1, as a negative base with a fractional rate makes pow return NaN.
float EaseInOut::ease(float t) const {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate_);
    return 1.f - 0.5f * std::pow(2.f - t, rate_);
}

}  // namespace eng
