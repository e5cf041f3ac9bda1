/*
 * Turns manager steps into progress: intervals count whole frames and hand update() a fraction,
 * while instants execute once, and starting either again resets its state.
 */
#include "engine/scene/Action.h"

#include <algorithm>

#include "engine/scheduler/Scheduler.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void ActionInterval::initWithDuration(float seconds) { setDurationFrames(Scheduler::secondsToFrames(seconds)); }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = false;
}

void ActionInterval::step() {
    started_ = true;
    if (elapsed_ < frames_) ++elapsed_;
    // With 30 frames the first step gives 1/30 and the thirtieth 1; zero frames give 1 directly,
    // avoiding a division by zero.
    update(frames_ == 0 ? 1.f : std::min(1.f, static_cast<float>(elapsed_) / static_cast<float>(frames_)));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step() {
    if (done_) return;
    done_ = true;
    execute();
}

}  // namespace eng
