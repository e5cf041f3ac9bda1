#pragma once

#include "engine/scene/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Easings wrap a single interval action (move, scale, fade, rotate, tint, progress) and reshape
// its progress; each maps 0 to 0 and 1 to 1, the back easings overshoot in between. The wrapped
// action keeps its length in frames. Composite actions (Sequence, Spawn, Repeat) step their
// children themselves and are not reshaped: ease their parts instead.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void attached(Node* runner) override {
        if (inner_) inner_->attached(runner);
    }
    void update(float t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(ActionInterval* inner);
    RefPtr<ActionInterval> inner_;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
    EaseBackInOut* clone() const override;
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

// Polynomial with a rate: slow start and slow end (t^rate on each half).
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    float ease(float t) const override;

private:
    EaseInOut(ActionInterval* a, float rate) : ActionEase(a), rate_(rate) {}
    float rate_;
};

}  // namespace eng
