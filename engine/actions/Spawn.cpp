/*
 * Steps all unfinished children once per call and is done when none is left. finished_ has one
 * flag per child, so a short child is stopped once and then skipped while longer ones go on. An
 * empty list finishes on its first step.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/ActionCreate.h"

namespace eng {

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    int frames = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        // The longest child sets the length: 10, 30 and 20 frames give 30.
        frames = std::max(frames, a->getDurationFrames());
    }
    s->setDurationFrames(frames);
    return autoreleased(s);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return createWithList(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    done_ = false;
    // All children start before any steps, so each reads the node's values before the others
    // change them.
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::step() {
    if (done_) return;
    bool all = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        RefPtr<FiniteTimeAction> a = actions_[i];
        a->step();
        if (a->isDone()) {
            a->stop();
            finished_[i] = true;
        } else {
            all = false;
        }
    }
    done_ = all;
}

void Spawn::stop() {
    // finished_ is empty before the first start, so the size check then leaves every child alone.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

}  // namespace eng
