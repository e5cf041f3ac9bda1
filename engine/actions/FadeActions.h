#pragma once

#include <cstdint>

#include "engine/scene/Action.h"

namespace eng {

// Changes the node's opacity from its value at the start to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float seconds, uint8_t opacity);
    uint8_t end_;
    uint8_t start_ = 255;
};

// From fully transparent to opaque, whatever the opacity was.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
    FadeIn* clone() const override;
    void startWithTarget(Node* target) override;

private:
    explicit FadeIn(float seconds) : FadeTo(seconds, 255) {}
};

// From opaque to fully transparent, whatever the opacity was.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
    FadeOut* clone() const override;
    void startWithTarget(Node* target) override;

private:
    explicit FadeOut(float seconds) : FadeTo(seconds, 0) {}
};

}  // namespace eng
