/*
 * Works out the power timer from a saved stamp and the clock. refill computes what one frame of
 * the bar should show and whether to store it, and storeRefill writes that result back only when
 * asked. spend handles the other direction and shares the stamp with refill, so both must be given
 * the same period and cap.
 */
#include "game/rules/map/PowerRules.h"

#include <algorithm>
#include <cstdio>

#include "game/core/FutureStamp.h"
#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"

namespace PowerRules {

bool isScrollPower(const Json::Value& save, int64_t now, int64_t* elapsed) {
    const Json::Value& cd =
        JsonRead::member(JsonRead::member(save, DocSchema::Save::items), DocSchema::Save::scrollPowerCD);
    const int64_t used = JsonRead::timeOf(cd);
    if (used == 0) return false;  // missing, or no real time
    const int64_t since = now - used;
    if (elapsed) *elapsed = since;
    // Ages 0 to 1799 are in force, and 1800 is not.
    return static_cast<uint64_t>(since) <= 1799u;  // a stamp ahead reads as long past
}

int cap(bool vip, int maxPower) { return vip ? 10 : maxPower; }

std::string formatCountdown(int64_t seconds) {
    if (seconds < 0) return "";
    // Whole hours are dropped, so 3665 s also reads "01:05".
    const int minutes = static_cast<int>((seconds % 3600) / 60);
    const int secs = static_cast<int>(seconds % 60);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, secs);
    return buf;
}

Refill refill(int power, int64_t stamp, int period, int cap, int64_t now) {
    Refill r;
    r.power = power;
    // This is the stamp to store unless a partly elapsed period has to be carried over below.
    r.stamp = now;
    if (stamp == 0) {
        r.save = true;  // the first frame starts the timer
        return r;
    }
    if (power >= cap || period <= 0) {
        r.label = Refill::Label::Max;
        return r;
    }
    if (FutureStamp::isFarAhead(stamp, now)) {
        // Left by a clock far ahead: the refill starts over from now instead of waiting for it.
        stamp = FutureStamp::settle(stamp, now, "items.powerCD");
        r.save = true;
    }
    const int64_t e = now - stamp;
    if (e > period) {
        const int64_t q = e / period, rest = e % period;
        if (rest == 0) return r;  // nothing is written on the exact boundary second
        r.save = true;
        // The part of the period already waited is kept. With period 600, power 2, cap 5 and a
        // stamp 1500 s old, two points are added and the new stamp lies 300 s back.
        r.stamp = now - rest;
        r.power = static_cast<int>(std::min<int64_t>(cap, power + q));
    } else if (e < 0) {
        r.label = Refill::Label::Error;
        r.fillPercent = 0.f;
    } else if (e == period) {
        r.save = true;
        // No clamp is needed, since power at or above the cap has returned earlier.
        r.power = power + 1;
    } else {
        r.label = Refill::Label::Countdown;
        r.text = formatCountdown(period - e);
        // With 450 of 600 seconds left the bar is 25 percent full.
        r.fillPercent = std::clamp((1.f - static_cast<float>(period - e) / static_cast<float>(period)) * 100.f,
                                   0.f, 100.f);
    }
    return r;
}

Spend spend(int power, int64_t stamp, int period, int cap, int64_t now) {
    // The caller must make sure that power is at least 1, as LevelStartRules::start does.
    Spend s{power - 1, FutureStamp::settle(stamp, now, "items.powerCD")};
    // While the remainder still reaches the cap no refill is due, so the timer is not restarted.
    // With cap 5, going from 6 to 5 leaves it alone, and going from 5 to 4 starts it now.
    if (power - 1 < cap) {
        if (now - stamp > period) s.stamp = now;
        if (power == cap) s.stamp = now;
    }
    return s;
}

SaveChange storeRefill(const Json::Value& save, const Refill& refill) {
    namespace Key = DocSchema::Save;
    if (!refill.save) return SaveChange();
    SaveChange change = SaveChange::from(save, true);
    if (!change.refused.empty()) return change;
    change.save[Key::items][Key::powerCD] = Json::Int64(refill.stamp);
    change.save[Key::items][Key::power] = refill.power;
    change.changed = true;
    change.post(Msg::RefreshItemsMsg);
    return change;
}

}  // namespace PowerRules
