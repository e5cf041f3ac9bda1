/*
 * Counts what a frame submits without drawing any of it, starting from zero in beginFrame().
 */
#include "engine/render/NullRenderer.h"

namespace eng {

void NullRenderer::beginFrame() {
    stats_.reset();
    any_ = false;
}

void NullRenderer::drawTriangles(const Texture2D* texture, const Vertex*, int vertexCount,
                                 const int*, int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // any_ makes a frame's first draw open a batch even if it matches the previous frame's last.
    if (!any_ || texture != lastTexture_ || blend != lastBlend_) ++stats_.batches;
    any_ = true;
    lastTexture_ = texture;
    lastBlend_ = blend;
    stats_.vertices += vertexCount;
    stats_.triangles += indexCount / 3;
}

}  // namespace eng
