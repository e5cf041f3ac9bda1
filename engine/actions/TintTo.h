#pragma once

#include "engine/scene/Action.h"
#include "engine/math/Geometry.h"

namespace eng {

// Changes the node's colour from its value at the start to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, uint8_t r, uint8_t g, uint8_t b);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float seconds, Color3B to);
    Color3B end_, start_;
};

}  // namespace eng
