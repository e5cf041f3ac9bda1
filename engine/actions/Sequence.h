#pragma once

#include <vector>

#include "engine/scene/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Runs actions one after the other; its length is the sum of the children's frames. A child of
// zero frames (an instant, or a zero-length interval) runs in the frame that finishes the child
// before it: Sequence(DelayTime 0.5 s, CallFunc) calls back on the 30th step, and
// Sequence(CallFunc, DelayTime 0.5 s) calls back on the first step and ends on the 30th.
// Each child starts on the frame it first steps, so it sees the node as its predecessor left it.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped, so `Sequence::create(a, b, nullptr)` reads as usual.
    template <class... A>
    static Sequence* create(A... actions) {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void attached(Node* runner) override {
        for (auto& a : actions_) a->attached(runner);
    }
    void step() override;
    void stop() override;
    bool isDone() const override { return done_; }

private:
    Sequence() = default;
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
    bool done_ = false;
};

}  // namespace eng
