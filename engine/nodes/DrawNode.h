#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

// Flat-colour shapes kept until cleared: dots, segments with round-free square ends, polygons.
// Colours may be translucent; the node's displayed opacity and colour multiply them. The
// static drawLine is the immediate form for nodes that draw lines themselves every frame.
class DrawNode : public Node {
public:
    ENG_CREATE_FUNC(DrawNode)

    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    // A segment of width 2 * radius.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A convex polygon, filled (fill alpha 0 draws none) with an optional border.
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    void clear();
    bool empty() const { return verts_.empty(); }

    // A line of `width` design points from a to b (in the space `nodeToWorld` maps from).
    static void drawLine(Renderer* renderer, const AffineTransform& nodeToWorld, const Vec2& a, const Vec2& b,
                         const Color4B& color, float width = 1.f);

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    DrawNode() = default;

private:
    struct LocalVertex {
        Vec2 pos;
        Color4F color;
    };
    std::vector<LocalVertex> verts_;
    std::vector<int> indices_;
    std::vector<Vertex> scratch_;

    void addQuad(const Vec2& a, const Vec2& b, float halfWidth, const Color4F& color);
};

}  // namespace eng
