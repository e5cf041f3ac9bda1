#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// Frame-stepped timers bound to a target object.
//
// Time is counted in whole frames of the fixed 1/60 s step: an interval or delay in seconds
// becomes seconds * 60 frames, rounded up (the first tick at which that much time has passed). A timer fires for the first time on the update that
// completes its delay (or, without a delay, its interval; an interval of 0 means every update,
// starting with the next one). A timer added during an update never fires in that same update.
//
// Each timer has a key unique per target; scheduling a key again replaces the old timer (its
// pending delay and count start afresh). `repeat` counts the runs after the first one: 0 runs
// once, kRepeatForever never stops.
//
// The callback receives the seconds since its previous run (or since it was scheduled). The target
// is retained while its callback runs, so a callback may remove its own node, unschedule itself or
// schedule anything else. Between calls the scheduler does not own targets: a target unschedules
// everything before it dies (Node does this in cleanup() and in its destructor).
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;

    static int secondsToFrames(float seconds);  // seconds * 60 rounded up, never below 0

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One frame: per-frame updates by priority (equal priorities in scheduling order), then timers
    // in the order they were scheduled.
    void update(float dt);

    void schedule(Callback callback, Ref* target, const std::string& key, float interval = 0.f,
                  unsigned repeat = kRepeatForever, float delay = 0.f, bool paused = false);
    void scheduleOnce(Callback callback, Ref* target, const std::string& key, float delay,
                      bool paused = false);
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // One per-frame update per target; scheduling it again replaces it.
    void scheduleUpdate(Callback callback, Ref* target, int priority = 0, bool paused = false);
    void unscheduleUpdate(const Ref* target);

    // Removes every timer and update of the target and forgets its paused state.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    // Paused targets keep their timers but do not advance them. A target first seen by a schedule
    // call takes that call's `paused` value; later schedule calls leave its state alone.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Timers and updates scheduled right now (leak checks in tests).
    std::size_t timerCount() const;

private:
    struct Entry {
        Callback callback;
        Ref* target = nullptr;
        std::string key;
        int intervalFrames = 0;
        int countdown = 0;       // frames until the next run
        int sinceLast = 0;       // frames since the previous run
        unsigned remaining = 0;  // runs left after the next one
        int priority = 0;
        uint64_t addedIn = 0;    // update serial when added; skipped in that update
        bool dead = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    std::vector<EntryPtr> timers_;   // in scheduling order
    std::vector<EntryPtr> updates_;  // sorted by priority, stable
    std::unordered_map<const Ref*, bool> paused_;
    uint64_t serial_ = 0;  // counts updates; odd while inside one
    bool inUpdate_ = false;

    void noteTarget(const Ref* target, bool paused);
    bool isPaused(const Ref* target) const;
    void run(Entry& e, float dt);
    void compact();
};

}  // namespace eng
