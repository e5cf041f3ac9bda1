/*
 * Turns a fog script into a list of timed show and fade events. The constructor settles once
 * whether the script runs and how many waves it has; the other methods read each wave from the
 * stored JSON on demand. events() walks the waves through delayBefore(), which also wraps the
 * index at the end of a cycle.
 */
#include "game/rules/board/FogTimeline.h"

#include <algorithm>
#include <string>

#include "game/core/JsonRead.h"

namespace {

// The type test comes first because asDouble throws on a value such as a string; anything not
// numeric counts as 0 seconds.
double realOf(const Json::Value& v) { return v.isNumeric() ? v.asDouble() : 0.0; }

}  // namespace

FogTimeline::FogTimeline(const Json::Value& fog) : fog_(fog) {
    present_ = fog.isObject() && !fog.empty();
    if (!present_) return;
    const Json::Value& ids = JsonRead::member(fog, "fogID");
    waveCount_ = ids.isArray() ? int(ids.size()) : 0;
    if (waveCount_ > 0) lastWave_ = JsonRead::intOf(ids[waveCount_ - 1]);
    runs_ = JsonRead::intOf(JsonRead::member(fog, "type")) == 2 && waveCount_ > 0;
}

const Json::Value& FogTimeline::wave(int n) const { return JsonRead::member(fog_, std::to_string(n)); }

double FogTimeline::createTime(int n) const {
    return realOf(JsonRead::member(JsonRead::member(wave(n), "info"), "createTime"));
}

double FogTimeline::lastTime(int n) const {
    return realOf(JsonRead::member(JsonRead::member(wave(n), "info"), "lastTime"));
}

std::vector<std::string> FogTimeline::cells(int n) const {
    std::vector<std::string> out;
    const Json::Value& content = JsonRead::member(wave(n), "content");
    if (!content.isArray()) return out;
    for (const auto& c : content)
        if (c.isString()) out.push_back(c.asString());
    return out;
}

// With three waves, index 4 becomes 1; if the last named wave has createTime 5 and wave 1 has 10,
// the wait is 15.
double FogTimeline::delayBefore(int& index) const {
    double base = 0;
    if (index > waveCount_) {
        base = createTime(lastWave_);
        index = 1;
    }
    return base + createTime(index);
}

std::vector<FogTimeline::Event> FogTimeline::events(double horizon) const {
    std::vector<Event> out;
    if (!runs_) return out;
    int index = 1;
    double t = 0;
    // A script whose delays are all zero would never advance; stop after a generous count.
    for (int guard = 0; guard < 100000; ++guard) {
        t += delayBefore(index);
        if (t > horizon) break;
        out.push_back({t, true, index});
        double fade = t + lastTime(index);
        if (fade <= horizon) out.push_back({fade, false, index});
        ++index;
    }
    // A wave may outlast the next one's arrival: shown at 10 with lastTime 30 it fades at 40,
    // after a show at 20, so the list is not yet in order.
    std::stable_sort(out.begin(), out.end(), [](const Event& a, const Event& b) {
        if (a.time != b.time) return a.time < b.time;
        return a.show && !b.show;
    });
    return out;
}
