#pragma once

#include "engine/scene/Action.h"
#include "engine/actions/AnimationFrames.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Shows an animation's frames on the node over its duration (all loops); a frame covers the steps
// whose frame interval lies after its start, so equal shares get equal numbers of steps. With restore-original-frame the node's picture comes back
// when the action stops.
class Animate : public ActionInterval {
public:
    static Animate* create(AnimationFrames* animation);
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    AnimationFrames* getAnimation() const { return animation_.get(); }

private:
    explicit Animate(AnimationFrames* animation);
    RefPtr<AnimationFrames> animation_;
    RefPtr<Ref> original_;
    long shown_ = -1;  // frame index over all loops last shown
};

}  // namespace eng
