#pragma once

#include <cstdint>

// Time stamps the save keeps (the check-in, the power refill, the ten-level challenge) are
// written with the clock of their moment. A clock set back a little (a time zone, a correction)
// is met as the rules say: nothing changes until the clock passes the stamp. A stamp more than
// a day ahead can only come from a clock that was far wrong (a test's fixed clock, a dead
// battery's year 9999): waiting for the clock to pass it would stop the calendar and the refill
// for good, so it is taken as now, with a log line.
class FutureStamp {
public:
    static constexpr int64_t kSlackSeconds = 86400;

    static bool isFarAhead(int64_t stamp, int64_t now) { return stamp > now && stamp - now > kSlackSeconds; }
    // `stamp`, or `now` (logged, naming `what`) when it lies more than a day ahead.
    static int64_t settle(int64_t stamp, int64_t now, const char* what);
};
