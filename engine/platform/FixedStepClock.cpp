#include "engine/platform/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace eng {

int FixedStepClock::advance(double seconds) {
    if (!started_) {
        started_ = true;
        last_ = seconds;
        return 1;
    }
    // A clock that went back (it should not) counts as no time.
    carry_ += std::max(0.0, seconds - last_);
    last_ = seconds;
    int steps = static_cast<int>(std::floor(carry_ / kStep + kEarly));
    if (steps <= 0) return 0;
    if (steps > kMaxSteps) {
        carry_ = 0;
        return kMaxSteps;
    }
    carry_ -= steps * kStep;
    return steps;
}

}  // namespace eng
