/*
 * Turns a node linearly from the rotation read at the start. RotateTo works out a signed
 * difference of at most half a turn, while RotateBy uses its angle as given, so 720 makes two full
 * turns.
 */
#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace eng {

RotateTo::RotateTo(float seconds, float degrees) : end_(degrees) { initWithDuration(seconds); }

RotateTo* RotateTo::create(float seconds, float degrees) { return autoreleased(new RotateTo(seconds, degrees)); }

RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod keeps the sign of the difference, so both corrections are needed. From 350 to 10 the
    // difference -340 becomes 20, and the node ends at 370 rather than 10; from 0 to 270 it
    // becomes -90.
    diff_ = std::fmod(end_ - start_, 360.f);
    if (diff_ > 180.f) diff_ -= 360.f;
    if (diff_ < -180.f) diff_ += 360.f;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy::RotateBy(float seconds, float degrees) : angle_(degrees) { initWithDuration(seconds); }

RotateBy* RotateBy::create(float seconds, float degrees) { return autoreleased(new RotateBy(seconds, degrees)); }

RotateBy* RotateBy::clone() const { return create(getDuration(), angle_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}

}  // namespace eng
