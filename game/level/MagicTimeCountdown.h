#pragma once

// The time-up offer's countdown, counted in frames: ten seconds, each made of the frames it takes
// the tick counter to pass 60. Pure state; the offer steps it every frame while it runs.
class MagicTimeCountdown {
public:
    enum class Step {
        Running,  // within a second
        Tick,     // a second has passed and some are left: the tick sound plays
        Zero,     // the last second has passed
    };

    static constexpr int kSeconds = 10;

    Step step();

    int seconds() const { return seconds_; }
    int ticks() const { return ticks_; }
    // The ring fills through each second.
    float ringPercent() const { return static_cast<float>(ticks_) / 60.f * 100.f; }

private:
    int seconds_ = kSeconds;
    int ticks_ = 0;
};
