#pragma once

#include <cstdint>

#include "engine/math/Geometry.h"

namespace eng {

class Texture2D;

// One corner of a triangle, in world (design) coordinates with y up. The layout matches the
// back end's vertex so a batch is handed over without conversion of colours or uvs.
struct Vertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;  // normalised texture coordinates, (0, 0) at the top-left of the texture
};

enum class BlendMode {
    Alpha,     // straight alpha over: the engine's default
    Additive,  // src * a + dst, for glows and sparks
    Opaque,    // overwrite
};

// Counters of what one frame submitted; tests and the frame bench read them.
struct RenderStats {
    int batches = 0;     // consecutive submissions merged into one back-end call
    int triangles = 0;
    int vertices = 0;
    int clips = 0;
    int clipTargets = 0;  // clips that needed render targets (the general path)
    void reset() { *this = RenderStats{}; }
};

// Drawing back end the scene is submitted to once per frame. Nodes submit triangles in world
// coordinates; the back end maps the design space onto its pixels with the view set below.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // True for back ends that produce pixels (screenshots are possible).
    virtual bool drawsPixels() const { return false; }

    // Triangles with per-vertex colour; `texture` null draws flat colour. Indices refer to
    // `vertices`. Consecutive submissions with the same texture and blend mode are batched.
    virtual void drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) = 0;
    // Quad corners in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuad(const Texture2D* texture, const Vertex quad[4], BlendMode blend = BlendMode::Alpha);

    // Axis-aligned clip rectangle in world coordinates; nested pushes intersect.
    virtual void pushScissor(const Rect& world) {}
    virtual void popScissor() {}

    // Stencil clipping. Between beginClip and beginClipContent the submissions form the stencil
    // (only their shape counts: whole triangles when alphaThreshold >= 1, texels with alpha above
    // the threshold otherwise); between beginClipContent and endClip they are the content, shown
    // inside the stencil, or outside it when inverted. Calls nest.
    virtual void beginClip(bool inverted, float alphaThreshold) {}
    virtual void beginClipContent() {}
    virtual void endClip() {}

    // Maps design coordinates onto the back end's pixels: px = x * scale + offset.x,
    // py = pixelHeight - (y * scale + offset.y).
    void setView(float scale, Vec2 offset, int pixelWidth, int pixelHeight);
    float viewScale() const { return scale_; }
    Vec2 viewOffset() const { return offset_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
    float scale_ = 1.f;
    Vec2 offset_;
    int pixelWidth_ = 640;
    int pixelHeight_ = 960;
};

}  // namespace eng
