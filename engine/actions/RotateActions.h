#pragma once

#include "engine/scene/Action.h"

namespace eng {

// Turns the node to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float seconds, float degrees);
    float end_, start_ = 0.f, diff_ = 0.f;
};

// Turns the node by an angle (degrees, clockwise; negative turns back).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float seconds, float degrees);
    float angle_, start_ = 0.f;
};

}  // namespace eng
