#pragma once

#include <vector>

#include "engine/scene/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Runs actions side by side; its length is the longest child's, and each child ends on its own
// frame.
class Spawn : public ActionInterval {
public:
    template <class... A>
    static Spawn* create(A... actions) {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void attached(Node* runner) override {
        for (auto& a : actions_) a->attached(runner);
    }
    void step() override;
    void stop() override;
    bool isDone() const override { return done_; }

private:
    Spawn() = default;
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
    bool done_ = false;
};

}  // namespace eng
