#pragma once

#include <cstddef>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Node;

// A frame-by-frame picture animation as Animate plays it. The sprite layer supplies the real
// one (sprite frames with a delay each); Animate only needs to know how many frames there are,
// when each starts and how to show one on a node.
class AnimationFrames : public Ref {
public:
    virtual std::size_t frameCount() const = 0;
    virtual float getDuration() const = 0;  // seconds for one loop
    virtual unsigned getLoops() const { return 1; }
    virtual bool getRestoreOriginalFrame() const { return false; }
    // Where frame i starts, as a fraction of one loop; equal shares unless told otherwise.
    virtual float frameStart(std::size_t i) const {
        return frameCount() ? static_cast<float>(i) / static_cast<float>(frameCount()) : 0.f;
    }
    virtual void showFrame(Node* target, std::size_t index) = 0;
    // What the node shows now, to put back when the animation ends (null: nothing to restore).
    virtual RefPtr<Ref> captureFrame(Node* target) { return {}; }
    virtual void restoreFrame(Node* target, Ref* captured) {}

protected:
    AnimationFrames() = default;
};

}  // namespace eng
