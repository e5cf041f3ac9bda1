#pragma once

#include <string>
#include <vector>

#include <json/json.h>

// A level's fog script: waves shown one after another, forever. Wave 1 comes "createTime"
// after the start, each next wave "createTime" after the previous one appeared, and after
// the last wave the cycle restarts with the named wave's delay added to wave 1's.
class FogTimeline {
public:
    struct Event {
        double time;  // seconds of play
        bool show;    // true: the wave's clouds appear; false: the clouds then up fade out
        int wave;
    };

    FogTimeline() = default;
    explicit FogTimeline(const Json::Value& fog);

    // Present, "type" 2 and at least one wave named (an empty "fogID" shows no fog).
    bool runs() const { return runs_; }
    bool present() const { return present_; }
    int waveCount() const { return waveCount_; }
    double createTime(int wave) const;
    double lastTime(int wave) const;
    std::vector<std::string> cells(int wave) const;

    // The wait before the wave `index` names appears; past the last wave, `index` goes
    // back to 1 and the wait includes the restart delay.
    double delayBefore(int& index) const;
    // Every show and fade up to `horizon` seconds, in time order (shows before fades at a tie).
    std::vector<Event> events(double horizon) const;

private:
    const Json::Value& wave(int n) const;

    Json::Value fog_;
    bool present_ = false;
    bool runs_ = false;
    int waveCount_ = 0;
    int lastWave_ = 0;
};
