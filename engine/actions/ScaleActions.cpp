/*
 * Interpolates the two scale factors of a node separately, from the values read at the start.
 * ScaleBy reuses this update and only replaces the end values when it starts. Its clone passes on
 * the factors, not the computed end values.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace eng {

ScaleTo::ScaleTo(float seconds, float sx, float sy) : endX_(sx), endY_(sy) { initWithDuration(seconds); }

ScaleTo* ScaleTo::create(float seconds, float sx, float sy) { return autoreleased(new ScaleTo(seconds, sx, sy)); }

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float seconds, float sx, float sy) { return autoreleased(new ScaleBy(seconds, sx, sy)); }

ScaleBy* ScaleBy::clone() const { return create(getDuration(), byX_, byY_); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start values from the base call: scale 2 by 0.5 ends at 1, and a second run ends
    // at 0.5.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

}  // namespace eng
