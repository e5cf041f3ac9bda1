/*
 * Turns progress over all loops into a frame of one loop, and calls the animation only when that
 * frame changes. The picture saved at the start, if any, is put back on stop.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/base/Log.h"

namespace eng {

Animate::Animate(AnimationFrames* animation) : animation_(animation) {
    initWithDuration(animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops())));
}

Animate* Animate::create(AnimationFrames* animation) {
    if (!animation) {
        log("error : Animate of a null animation");
        return nullptr;
    }
    return autoreleased(new Animate(animation));
}

Animate* Animate::clone() const { return create(animation_.get()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
    original_ = animation_->getRestoreOriginalFrame() ? animation_->captureFrame(target) : RefPtr<Ref>();
}

void Animate::update(float t) {
    std::size_t n = animation_->frameCount();
    if (!target_ || n == 0) return;
    unsigned loops = std::max(1u, animation_->getLoops());
    float pos = std::clamp(t, 0.f, 1.f) * static_cast<float>(loops);
    // At t = 1 pos equals loops, so the limit keeps it in the last loop.
    unsigned loop = std::min(loops - 1, static_cast<unsigned>(pos));
    float within = pos - static_cast<float>(loop);
    std::size_t frame = 0;
    // Takes the last frame that starts before this point. With 4 equal frames over 8 steps, step 2
    // (0.25) still shows frame 0 and step 3 (0.375) shows frame 1, two steps each.
    for (std::size_t i = 0; i < n; ++i)
        if (i == 0 || animation_->frameStart(i) < within - 1e-6f) frame = i;
    if (t >= 1.f) frame = n - 1;
    long index = static_cast<long>(loop) * static_cast<long>(n) + static_cast<long>(frame);
    if (index == shown_) return;
    shown_ = index;
    animation_->showFrame(target_, frame);
}

void Animate::stop() {
    // Must come before the base stop(), which clears target_.
    if (target_ && original_) animation_->restoreFrame(target_, original_.get());
    original_.reset();
    ActionInterval::stop();
}

}  // namespace eng
