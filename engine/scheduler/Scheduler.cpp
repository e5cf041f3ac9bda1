/*
 * Runs callbacks bound to target objects, either on each update or after a counted number of
 * frames. Every callback sits in a shared Entry in timers_ or updates_, and update() walks a copy
 * of each list, so callbacks may schedule and unschedule as they go. Unscheduling marks an entry
 * dead; compact() then drops it, at once outside an update and at the end of the update otherwise.
 * Paused state is kept per target, not per entry, and is checked before each callback.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RefPtr.h"

namespace eng {

int Scheduler::secondsToFrames(float seconds) {
    // Written as a negation so that NaN gives 0 as well.
    if (!(seconds > 0.f)) return 0;
    // Time passes 1/60 s per tick and something is due once the time passed reaches it; the
    // small allowance keeps 0.35 s (21.0000008 frames in float) at 21 frames.
    return static_cast<int>(std::ceil(static_cast<double>(seconds) * 60.0 - 1e-3));
}

Scheduler::~Scheduler() = default;

void Scheduler::noteTarget(const Ref* target, bool paused) { paused_.try_emplace(target, paused); }

bool Scheduler::isPaused(const Ref* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

void Scheduler::schedule(Callback callback, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    unschedule(key, target);
    noteTarget(target, paused);
    auto e = std::make_shared<Entry>();
    e->callback = std::move(callback);
    e->target = target;
    e->key = key;
    e->intervalFrames = secondsToFrames(interval);
    int delayFrames = secondsToFrames(delay);
    // The delay decides only the first run: an interval of 0.5 s with a delay of 0.1 s counts 6
    // frames, then 30 each time. The minimum of 1 makes a zero interval due on the next update.
    e->countdown = std::max(1, delayFrames > 0 ? delayFrames : e->intervalFrames);
    e->remaining = repeat;
    // update() raises serial_ before its loops, so 0 matches no update and the entry can run in
    // the next one.
    e->addedIn = inUpdate_ ? serial_ : 0;
    timers_.push_back(std::move(e));
}

void Scheduler::scheduleOnce(Callback callback, Ref* target, const std::string& key, float delay,
                             bool paused) {
    // The delay doubles as the interval so that a zero delay still waits for the next update.
    schedule(std::move(callback), target, key, delay, 0, delay, paused);
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    for (auto& e : timers_)
        if (!e->dead && e->target == target && e->key == key) e->dead = true;
    if (!inUpdate_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const EntryPtr& e) {
        return !e->dead && e->target == target && e->key == key;
    });
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
    unscheduleUpdate(target);
    noteTarget(target, paused);
    auto e = std::make_shared<Entry>();
    e->callback = std::move(callback);
    e->target = target;
    e->priority = priority;
    e->addedIn = inUpdate_ ? serial_ : 0;
    // upper_bound lands after equal priorities: adding 0 to 0, 0, 5 puts it third.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const EntryPtr& x) { return p < x->priority; });
    updates_.insert(pos, std::move(e));
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    for (auto& e : updates_)
        if (!e->dead && e->target == target) e->dead = true;
    if (!inUpdate_) compact();
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (auto& e : timers_)
        if (e->target == target) e->dead = true;
    for (auto& e : updates_)
        if (e->target == target) e->dead = true;
    // A later schedule call for this address then starts with its own paused value.
    paused_.erase(target);
    if (!inUpdate_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : timers_) e->dead = true;
    for (auto& e : updates_) e->dead = true;
    paused_.clear();
    if (!inUpdate_) compact();
}

// Creates the record if there is none, so a target can be paused before anything is scheduled for
// it.
void Scheduler::pauseTarget(const Ref* target) { paused_[target] = true; }

void Scheduler::resumeTarget(const Ref* target) { paused_[target] = false; }

bool Scheduler::isTargetPaused(const Ref* target) const { return isPaused(target); }

std::size_t Scheduler::timerCount() const {
    auto alive = [](const EntryPtr& e) { return !e->dead; };
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), alive) +
                                    std::count_if(updates_.begin(), updates_.end(), alive));
}

void Scheduler::run(Entry& e, float dt) {
    // Keeps the target alive even if the callback removes it from its parent.
    RefPtr<Ref> hold(e.target);
    e.callback(dt);
}

void Scheduler::update(float dt) {
    ++serial_;
    inUpdate_ = true;

    // Callbacks may insert into updates_, which would invalidate its iterators; the copy also
    // shares ownership of the entries while they run.
    std::vector<EntryPtr> snapshot = updates_;
    for (auto& e : snapshot) {
        if (e->dead || e->addedIn == serial_ || isPaused(e->target)) continue;
        run(*e, dt);
    }

    // Copied after the updates ran, so it includes timers they added; the addedIn check passes
    // over those until the next update.
    snapshot = timers_;
    for (auto& e : snapshot) {
        if (e->dead || e->addedIn == serial_ || isPaused(e->target)) continue;
        ++e->sinceLast;
        if (--e->countdown > 0) continue;
        // Derived from counted frames, not from dt: 30 frames give 0.5 s.
        float elapsed = static_cast<float>(e->sinceLast) / 60.f;
        e->sinceLast = 0;
        e->countdown = std::max(1, e->intervalFrames);
        // With a repeat of 2 the runs see remaining as 2, 1 and 0, and the third is the last.
        if (e->remaining == 0)
            e->dead = true;  // before the call, so the callback may schedule the key again
        else if (e->remaining != kRepeatForever)
            --e->remaining;
        run(*e, elapsed);
    }

    // Cleared first, so that an unschedule made by a destructor during the cleanup compacts at
    // once.
    inUpdate_ = false;
    compact();
}

void Scheduler::compact() {
    // Dropping a callback may destroy what it captured, and those destructors may unschedule
    // again; the lists are consistent before anything is destroyed.
    std::vector<EntryPtr> gone;
    // stable_partition keeps the live entries in order, which the priority order and the run order
    // rest on.
    for (auto* list : {&timers_, &updates_}) {
        auto keep = std::stable_partition(list->begin(), list->end(), [](const EntryPtr& e) { return !e->dead; });
        gone.insert(gone.end(), std::make_move_iterator(keep), std::make_move_iterator(list->end()));
        list->erase(keep, list->end());
    }
}

}  // namespace eng
