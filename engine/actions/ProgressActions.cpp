/*
 * Drives the percentage of a node that implements Progressable. The start looks up that interface
 * once and keeps it in bar_ for the updates; on other nodes the action logs an error and has no
 * effect. ProgressTo uses the same path but replaces from_ on each start.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/actions/ActionCreate.h"
#include "engine/actions/Progressable.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(float seconds, float fromPercent, float toPercent) {
    return autoreleased(new ProgressFromTo(seconds, fromPercent, toPercent));
}

ProgressFromTo* ProgressFromTo::clone() const { return create(getDuration(), from_, to_); }

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    bar_ = dynamic_cast<Progressable*>(target);
    if (!bar_) log("error : progress action on a node without a percentage");
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.5 sets 50.
    if (bar_ && target_) bar_->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::create(float seconds, float toPercent) {
    return autoreleased(new ProgressTo(seconds, toPercent));
}

ProgressTo* ProgressTo::clone() const { return create(getDuration(), to_); }

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Follows the base call, which sets bar_; the 0 from the constructor is used only if the
    // lookup fails.
    if (bar_) from_ = bar_->getPercentage();
}

}  // namespace eng
