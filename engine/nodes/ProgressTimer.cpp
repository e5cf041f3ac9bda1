/*
 * Draws a percentage of a sprite as a cut-out polygon instead of drawing the sprite itself. The
 * shape is computed in a unit square with y up, and drawing then scales each corner to the node's
 * size for the position and to the texture rectangle for the texture coordinate, so the image is
 * cropped rather than squeezed. The sprite supplies texture, rectangle, colour, opacity and blend
 * mode; its own position and scale are not consulted.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Angle of a direction measured clockwise from straight up, in [0, 2π).
float clockAngle(Vec2 d) {
    // The arguments are swapped from the usual atan2(y, x) so that zero is up and angles grow
    // clockwise: (1, 0) gives π/2, and (-1, 0) gives -π/2, wrapped to 3π/2.
    float a = std::atan2(d.x, d.y);
    return a < 0 ? a + 2 * kPi : a;
}

// Where the ray from `from` at clock angle `a` leaves the unit square.
Vec2 exitPoint(Vec2 from, float a) {
    Vec2 d(std::sin(a), std::cos(a));
    // The nearest side crossed wins. From (0.5, 0.5) at π/2 only the right side counts, t is 0.5
    // and the exit is (1, 0.5). Near-zero components are skipped to avoid dividing by them.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - from.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -from.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - from.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -from.y / d.y);
    if (t > 1e8f) t = 0;
    return {std::clamp(from.x + d.x * t, 0.f, 1.f), std::clamp(from.y + d.y * t, 0.f, 1.f)};
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    p->setAnchorPoint(Vec2(0.5f, 0.5f));
    p->setSprite(sprite);
    p->autorelease();
    return p;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // Retaining first keeps the sprite alive when the same one is set again.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.f, 100.f); }

void ProgressTimer::setMidpoint(const Vec2& m) {
    midpoint_ = Vec2(std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f));
}

std::vector<Vec2> ProgressTimer::shape() const {
    float alpha = percentage_ / 100.f;
    if (alpha <= 0.f) return {};
    if (type_ == Type::Bar) {
        // Rate (1, 0), midpoint (0, 0.5) and 25 percent give half extents (0.125, 0.5). The window
        // runs from -0.125 to 0.125 in x and slides to 0..0.25.
        Vec2 half((1 - rate_.x + alpha * rate_.x) / 2.f, (1 - rate_.y + alpha * rate_.y) / 2.f);
        Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
        // Slide the window back inside the sprite where the midpoint sits near an edge.
        if (lo.x < 0) { hi.x -= lo.x; lo.x = 0; }
        if (hi.x > 1) { lo.x -= hi.x - 1; hi.x = 1; }
        if (lo.y < 0) { hi.y -= lo.y; lo.y = 0; }
        if (hi.y > 1) { lo.y -= hi.y - 1; hi.y = 1; }
        lo = Vec2(std::max(lo.x, 0.f), std::max(lo.y, 0.f));
        // Rates are not clamped: a rate of 2 at 25 percent gives a half extent of -0.25, and
        // nothing shows.
        if (hi.x <= lo.x || hi.y <= lo.y) return {};
        // This corner order must match the bar indices in draw.
        return {{lo.x, lo.y}, {hi.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}};
    }
    // Radial: the midpoint, the start at 12 o'clock, every square corner passed, the end.
    float sweep = alpha * 2 * kPi;
    std::vector<Vec2> fan{midpoint_, exitPoint(midpoint_, 0.f)};
    const Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};  // clockwise from top-right
    std::vector<std::pair<float, Vec2>> passed;
    for (Vec2 c : corners) {
        Vec2 d = c - midpoint_;
        if (d.length() < 1e-6f) continue;
        float a = clockAngle(d);
        if (reverse_) a = a == 0 ? 0 : 2 * kPi - a;
        // A corner at angle 0 lies straight above the midpoint and is already covered by the
        // starting edge point.
        if (a > 0 && a < sweep) passed.emplace_back(a, c);
    }
    // Reversing mirrors the angles, which turns the corner order around; the fan needs them in
    // sweep order.
    std::sort(passed.begin(), passed.end(), [](auto& l, auto& r) { return l.first < r.first; });
    for (auto& [a, c] : passed) fan.push_back(c);
    // At 50 percent from the centre the fan is the midpoint, (0.5, 1), (1, 1), (1, 0) and (0.5,
    // 0).
    fan.push_back(exitPoint(midpoint_, reverse_ ? 2 * kPi - sweep : sweep));
    return fan;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& m) {
    if (!renderer || !sprite_ || !sprite_->getTexture()) return;
    std::vector<Vec2> pts = shape();
    if (pts.size() < 3) return;
    const Size& cs = getContentSize();
    const Rect& tr = sprite_->getTextureRect();
    Texture2D* tex = sprite_->getTexture();
    const Color3B& own = getDisplayedColor();
    const Color3B& sc = sprite_->getColor();
    Color4B col{uint8_t(own.r * sc.r / 255), uint8_t(own.g * sc.g / 255), uint8_t(own.b * sc.b / 255),
                uint8_t(getDisplayedOpacity() * sprite_->getOpacity() / 255)};
    verts_.clear();
    indices_.clear();
    for (Vec2 p : pts) {
        Vec2 local(p.x * cs.width, p.y * cs.height);
        Vec2 uv = SpriteFrame::texCoord(tex, tr, sprite_->isTextureRectRotated(), p.x * tr.size.width,
                                        (1 - p.y) * tr.size.height);
        verts_.push_back(Vertex{m.apply(local), col, uv});
    }
    if (type_ == Type::Bar) {
        indices_ = {0, 1, 2, 2, 1, 3};
    } else {
        // Each triangle starts at the midpoint, which keeps sweeps beyond half a turn correct
        // although their outline is not convex. Five points give three triangles.
        for (int i = 1; i + 1 < int(pts.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    }
    renderer->drawTriangles(tex, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()),
                            sprite_->getBlendMode());
}

}  // namespace eng
