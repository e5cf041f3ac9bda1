#pragma once

namespace eng {

// Vertical scrolling of a list as a value: the content offset (the content's y in the view,
// y up), its bounds, finger drags, deceleration after a release, the spring back to the
// nearest bound, and timed moves. The scroll view steps it once per frame while it moves.
//
// Bounds: with content taller than the view, the offset runs from viewHeight - contentHeight
// (the top of the content shows) to 0 (the bottom shows); shorter content has the single
// rest offset viewHeight - contentHeight, which puts it against the top of the view.
class ScrollPhysics {
public:
    // Deceleration: the speed keeps this share per 1/60 s frame, and stops below kStopSpeed.
    static constexpr float kFriction = 0.95f;
    static constexpr float kStopSpeed = 30.f;       // points per second
    static constexpr float kSpringBack = 0.15f;     // seconds to return inside the bounds
    static constexpr float kIdleRelease = 0.1f;     // a finger still this long releases without speed

    void setBounds(float viewHeight, float contentHeight);
    float minOffset() const { return min_; }
    float maxOffset() const { return max_; }
    float clamp(float y) const;
    bool outOfBounds() const { return offset_ < min_ || offset_ > max_; }

    float offset() const { return offset_; }
    // Places the content exactly there (bounds are not applied) and ends deceleration and
    // timed moves; a drag in progress continues from the new place.
    void setOffset(float y);

    void setBounceable(bool b) { bounceable_ = b; }
    bool isBounceable() const { return bounceable_; }

    // A finger drag, with times in seconds. Past a bound the content follows at half the
    // finger's pace when bounceable, and stops at the bound otherwise.
    void beginDrag(float time);
    void dragBy(float dy, float time);
    // Release: decelerates from the finger's last speed, or springs back when out of bounds.
    void endDrag(float time);
    bool isDragging() const { return dragging_; }

    // Moves to `y` over `duration` seconds, easing out.
    void animateTo(float y, float duration);

    // Advances the motion by dt; returns whether anything still moves.
    bool step(float dt);
    bool isMoving() const { return mode_ != Mode::Idle; }
    float velocity() const { return velocity_; }
    // Ends deceleration, spring-back and timed moves where they stand.
    void stop();

private:
    enum class Mode { Idle, Decelerate, Animate };
    void startSpringBack();

    float offset_ = 0.f, min_ = 0.f, max_ = 0.f;
    bool bounceable_ = true;
    bool dragging_ = false;
    float velocity_ = 0.f;  // points per second
    float lastMoveTime_ = 0.f;
    Mode mode_ = Mode::Idle;
    float animFrom_ = 0.f, animTo_ = 0.f, animTime_ = 0.f, animDuration_ = 0.f;
};

}  // namespace eng
