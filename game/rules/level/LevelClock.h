#pragma once

// The level clock, counted in frames (60 ticks to the second), and the star rating it gives.
// Pure state; the HUD schedules step() every frame while play runs.
class LevelClock {
public:
    enum class Step {
        Running,   // the clock went on
        TimeOver,  // first time-out: offer the extension, nothing else happened this frame
        Ended,     // time-out after the offer: play is over (the rest of the step still ran)
    };

    LevelClock(int levelTime, int secondStarTime, int thirdStarTime);

    Step step();

    // Remaining whole seconds before this frame's tick is counted.
    int remainingSeconds() const { return levelTime_ - ticks_ / 60; }
    int shownSeconds() const { return shown_; }
    float barPercent() const { return barPercent_; }
    // Turned on (once) on the frame the last three seconds begin.
    bool warningStartedThisStep() const { return warningStarted_; }
    bool warningOn() const { return warningOn_; }
    void setWarningOff() { warningOn_ = false; }

    bool timeUpOffered() const { return timeUpOffered_; }
    void setTimeUpOffered(bool offered) { timeUpOffered_ = offered; }

    // Ticks given back by the ten-second extension: at most the level's own length.
    void takeBackTicks(int ticks);
    int extensionTicks() const;

    // Star rating and used seconds at the end of play.
    int stars() const;
    int usedTime() const;
    static int starsFor(int levelTime, int secondStarTime, int thirdStarTime, int ticks);

    // Position of a star mark along the bar, 0..1 (0 when the level has no time).
    static float starMarkFraction(int starTime, int levelTime);
    // Bar fill for a tick count; a level without time shows an empty bar.
    static float percentFor(int levelTime, int ticks);

    int ticks() const { return ticks_; }
    int levelTime() const { return levelTime_; }
    int secondStarTime() const { return star2_; }
    int thirdStarTime() const { return star3_; }

private:
    int levelTime_;
    int star2_;
    int star3_;
    int ticks_ = 0;
    int shown_;
    float barPercent_;
    bool timeUpOffered_ = false;
    bool warningOn_ = false;
    bool warningStarted_ = false;
};
