#pragma once

namespace eng {

// Turns the time between a display's frames into fixed 1/60 s game steps, for hosts whose frames
// come from the display (a browser's animation frames) rather than from the game: a 120 Hz screen
// steps every other frame, a 30 Hz one twice a frame, so the game runs at the same speed on all.
// A frame up to a quarter of a step early still steps (the carry goes below zero and evens out),
// so a 60 Hz screen whose frames jitter by a millisecond steps once each, never none then two.
// After a stall (a hidden page, a slow phone) it steps at most kMaxSteps and drops the rest.
class FixedStepClock {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxSteps = 4;

    // Steps due at `seconds` (any steady clock). The first call steps once: draw at once.
    int advance(double seconds);
    double carry() const { return carry_; }

private:
    static constexpr double kEarly = 0.25;
    bool started_ = false;
    double last_ = 0;
    double carry_ = 0;
};

}  // namespace eng
