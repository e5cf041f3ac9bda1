/*
 * Steps a list of children in order, starting each only when its turn comes and stopping it as
 * soon as it is done. current_ and currentStarted_ mark the position between calls. An empty list
 * finishes on its first step.
 */
#include "engine/actions/Sequence.h"

#include "engine/actions/ActionCreate.h"

namespace eng {

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    int frames = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        frames += a->getDurationFrames();
    }
    s->setDurationFrames(frames);
    return autoreleased(s);
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return createWithList(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    done_ = false;
}

void Sequence::step() {
    if (done_) return;
    // Allows one timed child per step. With children of 2, 0 and 3 frames, step 2 ends the first
    // and runs the second, and the third takes steps 3 to 5.
    bool timedStepTaken = false;
    while (current_ < actions_.size()) {
        RefPtr<FiniteTimeAction> a = actions_[current_];
        bool timed = a->getDurationFrames() > 0;
        if (timed && timedStepTaken) return;  // its first frame is the next one
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        a->step();
        if (timed) timedStepTaken = true;
        if (!a->isDone()) return;
        a->stop();
        ++current_;
        currentStarted_ = false;
    }
    done_ = true;
}

void Sequence::stop() {
    // Only the child in progress needs a stop; earlier ones had theirs in step.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

}  // namespace eng
