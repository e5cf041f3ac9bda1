/*
 * Runs an inner action again and again on the same node, calling start, step and stop on it for
 * each round. innerRunning_ records whether a start still awaits its stop, so that each start is
 * matched by one stop, even when the repeat is ended in mid-round. Repeat counts the finished
 * rounds and can complete; RepeatForever never reports that it is done.
 */
#include "engine/actions/Repeat.h"

#include "engine/actions/ActionCreate.h"
#include "engine/base/Log.h"

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("error : Repeat of a null action");
        return nullptr;
    }
    auto* r = new Repeat();
    r->inner_ = action;
    r->times_ = times;
    // An inner action of 30 frames repeated 3 times gives 90 frames.
    r->setDurationFrames(action->getDurationFrames() * static_cast<int>(times));
    return autoreleased(r);
}

Repeat* Repeat::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
    // With zero times the action is done at once and the inner action never starts.
    done_ = times_ == 0;
}

void Repeat::step() {
    // Loops only for inner actions of zero frames, whose rounds all run within one step; a timed
    // one leaves the loop after a single inner step.
    while (!done_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        inner_->step();
        if (!inner_->isDone()) return;
        inner_->stop();
        innerRunning_ = false;
        if (++completed_ >= times_) done_ = true;
        if (inner_->getDurationFrames() > 0) return;  // the next round starts next frame
    }
}

void Repeat::stop() {
    // Between rounds the inner action has already been stopped by step, so it is not stopped
    // twice.
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("error : RepeatForever of a null action");
        return nullptr;
    }
    auto* r = new RepeatForever();
    r->inner_ = action;
    return autoreleased(r);
}

RepeatForever* RepeatForever::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone())); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    innerRunning_ = false;
}

void RepeatForever::step() {
    if (!innerRunning_) {
        inner_->startWithTarget(target_);
        innerRunning_ = true;
    }
    inner_->step();
    // The restart waits for the next call. Looping here as Repeat does would never return for an
    // inner action of zero frames.
    if (inner_->isDone()) {
        inner_->stop();
        innerRunning_ = false;
    }
}

void RepeatForever::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    Action::stop();
}

}  // namespace eng
