/*
 * Interpolates a node's opacity linearly between two 8-bit values. FadeTo reads its start value
 * from the node, while FadeIn and FadeOut run that same start and then overwrite start_, so the
 * base call has to come first. The inherited update then serves all three.
 */
#include "engine/actions/FadeActions.h"

#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace eng {

FadeTo::FadeTo(float seconds, uint8_t opacity) : end_(opacity) { initWithDuration(seconds); }

FadeTo* FadeTo::create(float seconds, uint8_t opacity) { return autoreleased(new FadeTo(seconds, opacity)); }

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // From 200 to 100 at t = 0.25 this gives 200 - 25 = 175.
    float v = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // An easing can pass t outside 0 to 1, and without the clamp a value such as 280 would wrap to
    // 24.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::fmin(255.f, std::fmax(0.f, v)))));
}

FadeIn* FadeIn::create(float seconds) { return autoreleased(new FadeIn(seconds)); }

FadeIn* FadeIn::clone() const { return create(getDuration()); }

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    start_ = 0;
}

FadeOut* FadeOut::create(float seconds) { return autoreleased(new FadeOut(seconds)); }

FadeOut* FadeOut::clone() const { return create(getDuration()); }

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    start_ = 255;
}

}  // namespace eng
