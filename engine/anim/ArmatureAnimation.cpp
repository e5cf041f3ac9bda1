/*
 * Moves a playhead through one movement, counted in sixtieths of a second, poses the armature and
 * tells listeners what was passed. play puts the playhead at zero; each update advances it,
 * applies the pose, and only then reports START, frame events and the end of the movement or lap.
 * A listener may change playback or remove the armature, so reporting stops as soon as
 * interrupted() says so.
 */
#include "engine/anim/ArmatureAnimation.h"

#include <cmath>

#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace eng {
namespace {

// Frames are counted in doubles from dt * 60; a whole number of frames is meant to be whole.
constexpr double kFrameEpsilon = 1e-4;
// Laps reported in one update at most; a huge dt skips the rest.
constexpr int kMaxLapsPerUpdate = 100;

// Pulls a count lying within the tolerance onto the whole number: 59.99999 becomes 60, so rounding
// in the summed steps does not delay the end by one update.
double snap(double f) {
    double r = std::round(f);
    return std::fabs(f - r) < kFrameEpsilon ? r : f;
}

}  // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) {
    auto* a = new ArmatureAnimation(armature);
    a->autorelease();
    return a;
}

const ArmatureData* ArmatureAnimation::data() const { return armature_ ? armature_->getArmatureData() : nullptr; }

int ArmatureAnimation::getMovementCount() const {
    const ArmatureData* d = data();
    return d ? static_cast<int>(d->movements.size()) : 0;
}

void ArmatureAnimation::play(const std::string& movementID, int loop) {
    const ArmatureData* d = data();
    const MovementData* m = d ? d->movement(movementID) : nullptr;
    if (!m) {
        log("armature %s: no movement %s", armature_ ? armature_->getName().c_str() : "?", movementID.c_str());
        return;
    }
    movement_ = m;
    movementID_ = movementID;
    loop_ = loop < 0 ? m->loop : loop != 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    startPending_ = true;
    frame_ = 0.0;
    // An update that is in the middle of its callbacks sees the change and drops the rest of the
    // old movement's events.
    ++generation_;
    // Frame 0 shows at once, while START waits for the next update.
    armature_->applyPose(m, 0.f);
}

void ArmatureAnimation::playWithIndex(int index, int loop) {
    const ArmatureData* d = data();
    if (!d || index < 0 || index >= static_cast<int>(d->movements.size())) {
        log("armature %s: no movement number %d", armature_ ? armature_->getName().c_str() : "?", index);
        return;
    }
    play(d->movements[static_cast<std::size_t>(index)].name, loop);
}

// The playhead and the pose stay where they are, and no event is sent.
void ArmatureAnimation::stop() {
    playing_ = false;
    paused_ = false;
    startPending_ = false;
    ++generation_;
}

void ArmatureAnimation::pause() {
    if (playing_) paused_ = true;
}

void ArmatureAnimation::resume() { paused_ = false; }

// The second test catches a callback that took a running armature out of the scene without
// touching playback.
bool ArmatureAnimation::interrupted() const {
    return generation_ != updateGeneration_ || (wasRunning_ && !armature_->isRunning());
}

bool ArmatureAnimation::report(MovementEventType type) {
    if (onMovement_) {
        MovementCallback cb = onMovement_;  // the callback may replace itself
        // Copied because a callback that calls play overwrites movementID_ while it still holds
        // the reference.
        std::string id = movementID_;
        cb(armature_, type, id);
    }
    return !interrupted();
}

bool ArmatureAnimation::fireFrameEvents(double from, double to, bool includeFrom) {
    if (!onFrame_ || !movement_) return true;
    const MovementData* m = movement_;
    for (const FrameEvent& e : m->events) {
        double f = e.frame;
        // With from 3 and to 5, events at 4 and 5 fire; one at 3 belongs to the update that
        // reached 3.
        bool after = includeFrom ? f >= from - kFrameEpsilon : f > from + kFrameEpsilon;
        if (!after || f > to + kFrameEpsilon) continue;
        FrameCallback cb = onFrame_;
        std::string id = movementID_;
        cb(armature_, e.name, id, e.frame);
        if (interrupted()) return false;
    }
    return true;
}

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_ || !movement_ || !armature_) return;
    RefPtr<Armature> keep(armature_);  // callbacks may remove the armature; it owns this object
    updateGeneration_ = generation_;
    wasRunning_ = armature_->isRunning();

    const double duration = movement_->duration;
    double prev = frame_;
    double next = snap(frame_ + static_cast<double>(dt) * 60.0);
    bool first = startPending_;
    startPending_ = false;

    if (next < duration - kFrameEpsilon) {
        frame_ = next;
        armature_->applyPose(movement_, static_cast<float>(frame_));
        if (first && !report(MovementEventType::START)) return;
        fireFrameEvents(prev, next, first);
        return;
    }

    if (!loop_) {
        // State is settled before the callbacks, so a listener that calls play on COMPLETE is not
        // overwritten afterwards.
        frame_ = duration;
        playing_ = false;
        complete_ = true;
        armature_->applyPose(movement_, static_cast<float>(frame_));
        if (first && !report(MovementEventType::START)) return;
        if (!fireFrameEvents(prev, duration, first)) return;
        report(MovementEventType::COMPLETE);
        return;
    }

    // Looping: finish this lap (and any whole laps a long step covers), then begin the next.
    int laps = 0;
    double rest = next;
    // Needs a duration above zero; fromJson gives at least 1. With duration 30, playhead 28 and a
    // step of 36 frames, next is 64, which leaves 2 laps and rest 4.
    while (rest >= duration - kFrameEpsilon) {
        rest = snap(rest - duration);
        ++laps;
    }
    // Limits only the reports; the playhead already has its final place.
    if (laps > kMaxLapsPerUpdate) laps = kMaxLapsPerUpdate;
    frame_ = rest;
    armature_->applyPose(movement_, static_cast<float>(frame_));
    if (first && !report(MovementEventType::START)) return;
    bool lapStart = first;
    for (int i = 0; i < laps; ++i) {
        // The first lap starts after prev, later ones include frame 0. In the example above the
        // spans are 28 to 30, 0 to 30 and, after the loop, 0 to 4.
        if (!fireFrameEvents(prev, duration, lapStart)) return;
        if (!report(MovementEventType::LOOP_COMPLETE)) return;
        prev = 0.0;
        lapStart = true;
    }
    fireFrameEvents(0.0, rest, true);
}

}  // namespace eng
