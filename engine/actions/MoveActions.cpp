/*
 * Moves a node in a straight line from the position read at the start. MoveTo shares the update of
 * MoveBy by turning its end position into an offset on every start, which is why its constructor
 * passes an empty one.
 */
#include "engine/actions/MoveActions.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace eng {

MoveBy::MoveBy(float seconds, const Vec2& delta) : delta_(delta) { initWithDuration(seconds); }

MoveBy* MoveBy::create(float seconds, const Vec2& delta) { return autoreleased(new MoveBy(seconds, delta)); }

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Worked out from start_ rather than the current position, so rounding does not build up over
    // the steps.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo::MoveTo(float seconds, const Vec2& position) : MoveBy(seconds, Vec2()), end_(position) {}

MoveTo* MoveTo::create(float seconds, const Vec2& position) { return autoreleased(new MoveTo(seconds, position)); }

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the start_ set by the base call: from (10, 0) to (30, 40) the offset is (20, 40).
    delta_ = end_ - start_;
}

}  // namespace eng
