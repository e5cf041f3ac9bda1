#pragma once

#include <cstdint>
#include <ctime>

namespace eng {

// Wall-clock seconds since the epoch as the game sees them. Normally the system clock;
// with a fixed start (--now) it starts there and advances 1/60 s per frame, so a run
// replays exactly. advance() moves it forward (script command), in either mode.
class Clock {
public:
    // The clock keeps to the years a calendar shows: a start or an advance past them stops at
    // the edge (0 or the end of the year 9999) instead of overflowing.
    static constexpr int64_t kEarliest = 0;
    static constexpr int64_t kLatest = 253402300799;  // 9999-12-31 23:59:59 UTC

    static int64_t now();
    static double nowPrecise();
    static void setFixedStart(int64_t epochSeconds);
    static bool isFixed();
    static void onFrame();  // called by the director once per frame
    static void advance(int64_t seconds);
    static void resetToSystem();

    // Local calendar time of a stamp (TZ of the process).
    static std::tm localTime(int64_t epochSeconds);
    // Epoch seconds of the local midnight that starts the day holding the stamp.
    static int64_t localMidnight(int64_t epochSeconds);
};

}  // namespace eng
