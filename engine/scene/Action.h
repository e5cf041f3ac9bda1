#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Something a node runs over time. Actions advance one frame of the fixed 1/60 s step per update
// of the action manager; nothing here reads a clock, so a run replays exactly.
//
// Life of an action: the manager calls startWithTarget() once, step() on every update until
// isDone(), then stop(). An action object runs on one node at a time; clone() gives a fresh copy
// to run the same description elsewhere.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;  // autoreleased copy, not started
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step() = 0;          // advance one frame
    virtual void update(float t) {}  // apply progress t in [0, 1] (easings may overshoot)
    virtual bool isDone() const = 0;
    // Told once, when the action is given to a node to run; composites pass it on.
    virtual void attached(Node* runner) {}

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;          // not owned: the manager holds the node while it steps
    Node* originalTarget_ = nullptr;  // the node it was started on, kept after stop()

private:
    int tag_ = kInvalidTag;
};

// An action with a length in whole frames (0 for instant ones). An action of 0 frames completes
// on its first step; one of F frames on its F-th step.
class FiniteTimeAction : public Action {
public:
    int getDurationFrames() const { return frames_; }
    float getDuration() const { return static_cast<float>(frames_) / 60.f; }

protected:
    FiniteTimeAction() = default;
    void setDurationFrames(int frames) { frames_ = frames < 0 ? 0 : frames; }
    int frames_ = 0;
};

// Runs over a duration in seconds rounded up to whole frames (0.5 s is 30 frames, 0.02 s is 2);
// the last update (t = 1) happens on the last frame's step. Subclasses implement update(t).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return started_ && elapsed_ >= frames_; }
    int getElapsedFrames() const { return elapsed_; }

protected:
    ActionInterval() = default;
    void initWithDuration(float seconds);

private:
    int elapsed_ = 0;
    bool started_ = false;  // true after the first step
};

// Happens at once: its single step applies it and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() = default;
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace eng
