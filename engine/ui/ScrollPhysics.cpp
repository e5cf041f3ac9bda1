/*
 * Computes a scroll offset over time without touching any node. A drag runs through beginDrag,
 * dragBy and endDrag; the release chooses deceleration, a spring back or rest, and step() advances
 * that mode until it returns false. A drag is tracked by dragging_ and not by mode_, so isMoving()
 * is false while the finger drags.
 */
#include "engine/ui/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace eng {

void ScrollPhysics::setBounds(float viewHeight, float contentHeight) {
    // A view of 300 with content of 1000 gives -700 to 0; content of 200 gives 100 for both
    // bounds. The offset itself is not moved.
    min_ = viewHeight - contentHeight;
    max_ = std::max(0.f, min_);
}

float ScrollPhysics::clamp(float y) const { return std::clamp(y, min_, max_); }

void ScrollPhysics::setOffset(float y) {
    offset_ = y;
    // A finger still down keeps dragging from here; only the free motion ends.
    mode_ = Mode::Idle;
    velocity_ = 0.f;
}

void ScrollPhysics::beginDrag(float time) {
    stop();
    dragging_ = true;
    velocity_ = 0.f;
    lastMoveTime_ = time;
}

void ScrollPhysics::dragBy(float dy, float time) {
    if (!dragging_) return;
    float next = offset_ + dy;
    if (next < min_ || next > max_) {
        if (bounceable_) {
            // The part of the move beyond the bound counts half.
            float bound = next < min_ ? min_ : max_;
            // From offset -10 with the bound at 0, a move of 30 counts 10 in full and the other 20
            // half, ending at 10. When already outside, the whole move is halved.
            float inside = offset_ < min_ || offset_ > max_ ? 0.f : bound - offset_;
            next = offset_ + inside + (dy - inside) / 2.f;
        } else {
            next = clamp(next);
        }
    }
    float dt = time - lastMoveTime_;
    // Moves arrive once per frame; a burst within one frame counts as one frame's travel.
    velocity_ = (next - offset_) / std::max(dt, 1.f / 60.f);
    offset_ = next;
    lastMoveTime_ = time;
}

void ScrollPhysics::endDrag(float time) {
    if (!dragging_) return;
    dragging_ = false;
    // A resting finger sends no moves, so the speed of its last one is out of date.
    if (time - lastMoveTime_ > kIdleRelease) velocity_ = 0.f;
    if (outOfBounds() && bounceable_) {
        startSpringBack();
    } else if (std::fabs(velocity_) >= kStopSpeed) {
        mode_ = Mode::Decelerate;
    } else {
        velocity_ = 0.f;
    }
}

void ScrollPhysics::animateTo(float y, float duration) {
    // Ends a drag as well, so dragBy() is ignored until the next beginDrag().
    dragging_ = false;
    velocity_ = 0.f;
    if (duration <= 0.f) {
        offset_ = y;
        mode_ = Mode::Idle;
        return;
    }
    mode_ = Mode::Animate;
    animFrom_ = offset_;
    animTo_ = y;
    animTime_ = 0.f;
    animDuration_ = duration;
}

void ScrollPhysics::startSpringBack() {
    float target = clamp(offset_);
    if (target == offset_) {
        mode_ = Mode::Idle;
        velocity_ = 0.f;
        return;
    }
    animateTo(target, kSpringBack);
}

bool ScrollPhysics::step(float dt) {
    if (dt <= 0.f) return isMoving();
    switch (mode_) {
        case Mode::Idle:
            break;
        case Mode::Decelerate: {
            offset_ += velocity_ * dt;
            if (outOfBounds()) {
                if (!bounceable_) {
                    offset_ = clamp(offset_);
                    velocity_ = 0.f;
                    mode_ = Mode::Idle;
                    break;
                }
                // Past a bound the content brakes hard, then springs back.
                velocity_ *= std::pow(0.5f, dt * 60.f);
            } else {
                // The exponent is dt in 60ths of a second, so the decay does not depend on the
                // frame rate: one step of 1/30 s keeps 0.95 squared, about 0.90.
                velocity_ *= std::pow(kFriction, dt * 60.f);
            }
            if (std::fabs(velocity_) < kStopSpeed) {
                velocity_ = 0.f;
                mode_ = Mode::Idle;
                // This may switch the mode to Animate, and step() then still reports motion.
                if (outOfBounds() && bounceable_) startSpringBack();
            }
            break;
        }
        case Mode::Animate: {
            animTime_ += dt;
            float p = std::min(1.f, animTime_ / animDuration_);
            // Fast at first and slow at the end: half the time covers 0.75 of the way.
            float eased = 1.f - (1.f - p) * (1.f - p);
            offset_ = animFrom_ + (animTo_ - animFrom_) * eased;
            if (p >= 1.f) {
                // Lands exactly on the target, so rounding cannot leave a spring back just outside
                // its bound.
                offset_ = animTo_;
                mode_ = Mode::Idle;
            }
            break;
        }
    }
    return isMoving();
}

void ScrollPhysics::stop() {
    mode_ = Mode::Idle;
    velocity_ = 0.f;
    dragging_ = false;
}

}  // namespace eng
