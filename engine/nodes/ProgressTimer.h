#pragma once

#include <vector>

#include "engine/actions/Progressable.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite;

// Shows part of a sprite by a percentage. Bar: the shown part grows from the midpoint along
// the change rate ((1, 0) with midpoint (0, y) fills from the left; (0, 1) with (x, 0) from
// the bottom; a 0 component keeps that axis whole). Radial: a sweep around the midpoint,
// clockwise from 12 o'clock (counter-clockwise when reversed).
class ProgressTimer : public Node, public Progressable {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setPercentage(float p) override;
    float getPercentage() const override { return percentage_; }
    void setMidpoint(const Vec2& m);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& r) { rate_ = r; }
    const Vec2& getBarChangeRate() const { return rate_; }
    void setReverseProgress(bool on) { reverse_ = on; }
    bool isReverseProgress() const { return reverse_; }
    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);

    // The shown part as polygon corners in normalised sprite space (0..1, y up); empty when
    // nothing shows. Bars give four corners, radial sweeps a fan whose first corner is the midpoint.
    std::vector<Vec2> shape() const;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer() = default;

private:
    Sprite* sprite_ = nullptr;  // retained
    Type type_ = Type::Radial;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.f, 1.f};
    bool reverse_ = false;
    std::vector<Vertex> verts_;
    std::vector<int> indices_;
};

}  // namespace eng
