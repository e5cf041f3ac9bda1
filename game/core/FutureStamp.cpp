/*
 * Settles a saved stamp against the clock: with now = 1000, 87400 is kept and 87401 becomes 1000.
 */
#include "game/core/FutureStamp.h"

#include "engine/base/Log.h"

int64_t FutureStamp::settle(int64_t stamp, int64_t now, const char* what) {
    if (!isFarAhead(stamp, now)) return stamp;
    eng::log("error : save %s (%lld) lies ahead of the clock (%lld) by more than a day; taken as now", what,
             static_cast<long long>(stamp), static_cast<long long>(now));
    return now;
}
