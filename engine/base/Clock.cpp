/*
 * Keeps a wall clock that runs either on the system time or on a frame count, with one offset from
 * advance() added in both modes. In fixed mode onFrame() is what moves time on, sixty calls to the
 * second. Sums are built from parts already clamped, so they stay far inside int64_t.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace eng {

namespace {
int64_t clampTime(int64_t t) { return t < Clock::kEarliest ? Clock::kEarliest : t > Clock::kLatest ? Clock::kLatest : t; }
// An offset beyond the calendar's span means no more than the span itself.
int64_t clampOffset(int64_t o) { return o < -Clock::kLatest ? -Clock::kLatest : o > Clock::kLatest ? Clock::kLatest : o; }
bool g_fixed = false;
int64_t g_start = 0;
int64_t g_frames = 0;
int64_t g_offset = 0;
}  // namespace

double Clock::nowPrecise() {
    // Frame 90 gives one whole second through now() and 30/60 = 0.5 here.
    if (g_fixed) return static_cast<double>(now()) + static_cast<double>(g_frames % 60) / 60.0;
    auto t = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(t).count() + static_cast<double>(g_offset);
}

int64_t Clock::now() {
    // Each part is held within the calendar's span, so the sum cannot overflow.
    if (g_fixed) return clampTime(g_start + g_offset + clampOffset(g_frames / 60));
    return clampTime(clampTime(static_cast<int64_t>(std::time(nullptr))) + g_offset);
}

void Clock::setFixedStart(int64_t epochSeconds) {
    g_fixed = true;
    g_start = clampTime(epochSeconds);
    g_frames = 0;
    // Earlier advances are dropped too, so a replay depends on the start alone.
    g_offset = 0;
}

bool Clock::isFixed() { return g_fixed; }
void Clock::onFrame() { ++g_frames; }
void Clock::advance(int64_t seconds) { g_offset = clampOffset(clampOffset(g_offset) + clampOffset(seconds)); }

void Clock::resetToSystem() {
    g_fixed = false;
    g_start = g_frames = g_offset = 0;
}

std::tm Clock::localTime(int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

int64_t Clock::localMidnight(int64_t epochSeconds) {
    std::tm tm = localTime(epochSeconds);
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    // Midnight can lie across a daylight-saving change from the stamp, so mktime must work out the
    // flag itself.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

}  // namespace eng
