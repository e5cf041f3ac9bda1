#pragma once

#include "engine/render/Renderer.h"

namespace eng {

// Discards everything but counts it: headless runs and speed measurements draw through this,
// so the scene is traversed and submitted exactly as in a window.
class NullRenderer : public Renderer {
public:
    void beginFrame() override;
    void endFrame() override {}
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    void beginClip(bool inverted, float alphaThreshold) override { ++stats_.clips; }

private:
    const Texture2D* lastTexture_ = nullptr;
    BlendMode lastBlend_ = BlendMode::Alpha;
    bool any_ = false;
};

}  // namespace eng
