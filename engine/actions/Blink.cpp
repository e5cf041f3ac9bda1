/*
 * Sets a node's visibility from the action's progress, and on stop puts back what it was at the
 * start.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace eng {

Blink* Blink::create(float seconds, unsigned times) { return autoreleased(new Blink(seconds, times)); }

Blink* Blink::clone() const { return create(getDuration(), times_); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_ || times_ == 0) return;
    // Each blink is hidden for its first half and shown for its second.
    float slice = 1.f / static_cast<float>(times_);
    // With 2 blinks a slice is 0.5: t = 0.2 is hidden, t = 0.4 shown. At t = 1 the remainder can
    // be 0, which would hide the node, hence the separate test.
    float m = std::fmod(t, slice);
    target_->setVisible(t >= 1.f || m > slice / 2.f);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

}  // namespace eng
