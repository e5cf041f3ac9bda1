#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/ArmatureData.h"
#include "engine/base/Ref.h"

namespace eng {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

// Plays the movements of one armature (docs/armature-format.md gives the timing rules):
// START on the first update after play, COMPLETE on the update at which exactly the
// movement's frame count has passed, LOOP_COMPLETE at the end of every lap of a loop.
class ArmatureAnimation : public Ref {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string& movementID)>;
    using FrameCallback =
        std::function<void(Armature*, const std::string& event, const std::string& movementID, int frame)>;

    static ArmatureAnimation* create(Armature* armature);

    // loop -1: the export's flag; 0 once; 1 for ever. An unknown name is logged and changes nothing.
    void play(const std::string& movementID, int loop = -1);
    void playWithIndex(int index, int loop = -1);
    void stop();
    void pause();
    void resume();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return complete_; }
    const std::string& getCurrentMovementID() const { return movementID_; }
    float getCurrentFrame() const { return static_cast<float>(frame_); }
    int getMovementCount() const;

    void setMovementEventCallFunc(MovementCallback cb) { onMovement_ = std::move(cb); }
    template <class T>
    void setMovementEventCallFunc(T* target, void (T::*fn)(Armature*, MovementEventType, const std::string&)) {
        onMovement_ = [target, fn](Armature* a, MovementEventType t, const std::string& id) { (target->*fn)(a, t, id); };
    }
    void setFrameEventCallFunc(FrameCallback cb) { onFrame_ = std::move(cb); }

    // Advances dt seconds (60 frames a second) and reports what happened.
    void update(float dt);

private:
    explicit ArmatureAnimation(Armature* armature) : armature_(armature) {}
    const ArmatureData* data() const;
    // Fires the movement's frame events with from < frame <= to (from inclusive when
    // `includeFrom`); false when a callback changed playback or removed the armature.
    bool fireFrameEvents(double from, double to, bool includeFrom);
    bool report(MovementEventType type);
    bool interrupted() const;

    Armature* armature_;  // owns this object
    std::shared_ptr<const ArmatureData> data_;
    const MovementData* movement_ = nullptr;
    std::string movementID_;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool startPending_ = false;
    double frame_ = 0.0;
    unsigned generation_ = 0;  // bumped by play and stop, so callbacks that change playback are seen
    unsigned updateGeneration_ = 0;
    bool wasRunning_ = false;
    MovementCallback onMovement_;
    FrameCallback onFrame_;
};

}  // namespace eng
