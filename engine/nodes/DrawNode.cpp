/*
 * Collects flat-coloured shapes as triangles in local space and sends them to the renderer in one
 * call per draw. Each shape appends vertices, then indices offset by the vertex count before it.
 * draw() transforms and tints a scratch copy, so moving or fading the node leaves the stored
 * shapes as they are.
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Adding 0.5 rounds to nearest, as the cast truncates: 0.5 gives 128. The clamp keeps the result
// within 0..255.
uint8_t byte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Corners of the rectangle around segment a-b with half width h; empty for a zero-length one.
bool segmentCorners(Vec2 a, Vec2 b, float h, Vec2 out[4]) {
    // n is the segment's direction turned a quarter left and scaled to h. From (0, 0) to (10, 0)
    // with h 1, n is (0, 1) and the corners are (0, -1), (10, -1), (0, 1), (10, 1).
    Vec2 d = b - a;
    float len = d.length();
    if (len <= 0.f || h <= 0.f) return false;
    Vec2 n(-d.y / len * h, d.x / len * h);
    out[0] = a - n;
    out[1] = b - n;
    out[2] = a + n;
    out[3] = b + n;
    return true;
}
}  // namespace

void DrawNode::addQuad(const Vec2& a, const Vec2& b, float halfWidth, const Color4F& color) {
    Vec2 c[4];
    if (!segmentCorners(a, b, halfWidth, c)) return;
    int base = int(verts_.size());
    for (Vec2 p : c) verts_.push_back({p, color});
    // Two triangles sharing the diagonal between corners 1 and 2, which relies on the corner order
    // of segmentCorners().
    for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    if (radius <= 0) return;
    constexpr int kSides = 24;
    int centre = int(verts_.size());
    verts_.push_back({pos, color});
    for (int i = 0; i < kSides; ++i) {
        float a = 2 * kPi * float(i) / kSides;
        verts_.push_back({pos + Vec2(std::cos(a), std::sin(a)) * radius, color});
    }
    // A fan around the centre; the modulo joins the last rim vertex, 23, back to rim vertex 0.
    for (int i = 0; i < kSides; ++i)
        indices_.insert(indices_.end(), {centre, centre + 1 + i, centre + 1 + (i + 1) % kSides});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    addQuad(from, to, radius, color);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!points || count < 3) return;
    if (fill.a > 0) {
        int base = int(verts_.size());
        for (int i = 0; i < count; ++i) verts_.push_back({points[i], fill});
        // A fan from the first point: four points give 0, 1, 2 and 0, 2, 3. This covers the shape
        // correctly when it is convex.
        for (int i = 1; i + 1 < count; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    }
    // Each border quad is centred on its edge, so half the width falls outside the polygon. The
    // modulo closes the outline.
    if (borderWidth > 0 && border.a > 0)
        for (int i = 0; i < count; ++i) addQuad(points[i], points[(i + 1) % count], borderWidth / 2.f, border);
}

void DrawNode::clear() {
    verts_.clear();
    indices_.clear();
}

void DrawNode::drawLine(Renderer* renderer, const AffineTransform& m, const Vec2& a, const Vec2& b,
                        const Color4B& color, float width) {
    Vec2 c[4];
    if (!renderer || !segmentCorners(a, b, std::max(width, 0.f) / 2.f, c)) return;
    Vertex q[4];
    for (int i = 0; i < 4; ++i) q[i] = Vertex{m.apply(c[i]), color, Vec2()};
    renderer->drawQuad(nullptr, q);
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& m) {
    if (!renderer || verts_.empty()) return;
    const Color3B& tint = getDisplayedColor();
    float op = getDisplayedOpacity() / 255.f;
    scratch_.resize(verts_.size());
    for (std::size_t i = 0; i < verts_.size(); ++i) {
        const Color4F& c = verts_[i].color;
        // The tint scales the colour channels and the opacity scales alpha alone, so colours are
        // not premultiplied.
        scratch_[i] = Vertex{m.apply(verts_[i].pos),
                             Color4B{byte(c.r * tint.r / 255.f), byte(c.g * tint.g / 255.f), byte(c.b * tint.b / 255.f),
                                     byte(c.a * op)},
                             Vec2()};
    }
    renderer->drawTriangles(nullptr, scratch_.data(), int(scratch_.size()), indices_.data(), int(indices_.size()),
                            BlendMode::Alpha);
}

}  // namespace eng
