/*
 * Counts a level's time in frames and derives the bar, the warning and the stars from that one
 * tick count. The first step after time runs out only offers more time; the caller can then give
 * ticks back and clear the offer, or let the next step report the end.
 */
#include "game/rules/level/LevelClock.h"

#include <algorithm>

LevelClock::LevelClock(int levelTime, int secondStarTime, int thirdStarTime)
    : levelTime_(levelTime),
      star2_(secondStarTime),
      star3_(thirdStarTime),
      shown_(std::max(levelTime, 0)),
      barPercent_(percentFor(levelTime, 0)) {}

float LevelClock::percentFor(int levelTime, int ticks) {
    if (levelTime <= 0) return 0.f;
    const float total = static_cast<float>(levelTime) * 60.f;
    // With a 60-second level and 900 ticks: (3600 - 900) / 3600 gives 75 percent.
    return std::clamp((total - static_cast<float>(ticks)) / total, 0.f, 1.f) * 100.f;
}

float LevelClock::starMarkFraction(int starTime, int levelTime) {
    if (levelTime <= 0) return 0.f;
    return static_cast<float>(starTime - 1) / static_cast<float>(levelTime);
}

LevelClock::Step LevelClock::step() {
    warningStarted_ = false;
    Step result = Step::Running;
    const int remaining = remainingSeconds();
    // A level without time has run out before its first tick.
    if (remaining < 0 || levelTime_ <= 0) {
        if (!timeUpOffered_) {
            timeUpOffered_ = true;
            // Leaves before the tick is counted, so the clock stands still on the frame of the
            // offer.
            return Step::TimeOver;
        }
        result = Step::Ended;
    }
    barPercent_ = percentFor(levelTime_, ticks_);
    shown_ = std::max(remaining, 0);
    ++ticks_;
    // The warning stays on until setWarningOff, so after an extension it starts again only if that
    // was called.
    if (remaining <= 3 && !warningOn_) {
        warningOn_ = true;
        warningStarted_ = true;
    }
    return result;
}

// A 5-second level gets 300 ticks back, one of 10 seconds or more gets 600.
int LevelClock::extensionTicks() const { return std::min(std::max(levelTime_, 0) * 60, 600); }

void LevelClock::takeBackTicks(int ticks) { ticks_ = std::max(ticks_ - ticks, 0); }

int LevelClock::starsFor(int levelTime, int secondStarTime, int thirdStarTime, int ticks) {
    const int remaining = levelTime - ticks / 60;
    if (remaining < 0 || levelTime <= 0) return 0;
    // Star times are seconds left, not seconds used. With 100 seconds, marks at 30 and 60, and
    // 2400 ticks, 60 seconds remain and give 3 stars.
    if (remaining >= thirdStarTime) return 3;
    if (remaining >= secondStarTime) return 2;
    return 1;
}

int LevelClock::stars() const { return starsFor(levelTime_, star2_, star3_, ticks_); }

// Ticks run past the level's length before time is over, so the result is capped.
int LevelClock::usedTime() const { return std::min(ticks_ / 60, levelTime_); }
