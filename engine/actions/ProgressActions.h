#pragma once

#include "engine/scene/Action.h"

namespace eng {

class Progressable;

// Runs a progress timer's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float seconds, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressFromTo(float seconds, float from, float to) : from_(from), to_(to) { initWithDuration(seconds); }
    float from_, to_;
    Progressable* bar_ = nullptr;
};

// From the timer's percentage at the start to a value.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float seconds, float toPercent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    ProgressTo(float seconds, float to) : ProgressFromTo(seconds, 0.f, to) {}
};

}  // namespace eng
