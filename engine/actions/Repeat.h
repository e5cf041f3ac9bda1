#pragma once

#include "engine/scene/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Runs an action `times` times in a row; its length is times × the action's frames. Each round
// restarts the action on the node, so relative actions (MoveBy) add up.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void attached(Node* runner) override { inner_->attached(runner); }
    void step() override;
    void stop() override;
    bool isDone() const override { return done_; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    Repeat() = default;
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
    bool done_ = false;
};

// Restarts an action every time it ends, until it is stopped. An inner action of zero frames
// runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void attached(Node* runner) override { inner_->attached(runner); }
    void step() override;
    void stop() override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RepeatForever() = default;
    RefPtr<FiniteTimeAction> inner_;
    bool innerRunning_ = false;
};

}  // namespace eng
