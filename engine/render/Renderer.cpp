/*
 * Keeps the view shared by the back ends and reduces a quad to two indexed triangles.
 */
#include "engine/render/Renderer.h"

namespace eng {

void Renderer::drawQuad(const Texture2D* texture, const Vertex quad[4], BlendMode blend) {
    // Both triangles share the diagonal 1-2 and turn the same way.
    static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, quad, 4, kIndices, 6, blend);
}

void Renderer::setView(float scale, Vec2 offset, int pixelWidth, int pixelHeight) {
    scale_ = scale;
    offset_ = offset;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
}

}  // namespace eng
