#pragma once

#include "engine/scene/Action.h"
#include "engine/math/Geometry.h"

namespace eng {

// Moves the node by an offset from where it stood when the action started.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float seconds, const Vec2& delta);
    Vec2 delta_, start_;
};

// Moves the node to a position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    MoveTo(float seconds, const Vec2& position);
    Vec2 end_;
};

}  // namespace eng
