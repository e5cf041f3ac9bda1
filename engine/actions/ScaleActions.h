/*
 * Interval actions that bring a node's horizontal and vertical scale to new values, given outright
 * or as multiples of the current scale. The relative kind builds on the absolute one and replaces
 * its start.
 */
#pragma once

#include "engine/scene/Action.h"

namespace eng {

// Scales the node to the given factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleTo* create(float seconds, float sx, float sy);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float seconds, float sx, float sy);
    float endX_, endY_;
    float startX_ = 1.f, startY_ = 1.f;
};

// Multiplies the node's scale by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleBy* create(float seconds, float sx, float sy);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float seconds, float sx, float sy) : ScaleTo(seconds, sx, sy), byX_(sx), byY_(sy) {}
    // Kept apart from the inherited end values: factor 2 on a node at 1.5 ends at 3, and a clone
    // needs the 2.
    float byX_, byY_;
};

}  // namespace eng
