#pragma once

#include "engine/nodes/LayerColor.h"

namespace eng {

// A colour layer fading from a start colour to an end colour along a direction (default
// downwards: start at the top).
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction = Vec2(0, -1));

    void setStartColor(const Color4B& c) { start_ = c; }
    void setEndColor(const Color4B& c) { end_ = c; }
    void setVector(const Vec2& v) { direction_ = v; }
    const Vec2& getVector() const { return direction_; }

protected:
    LayerGradient() = default;
    void cornerColors(Color4B out[4]) const override;

private:
    Color4B start_, end_;
    Vec2 direction_{0, -1};
};

}  // namespace eng
