/*
 * Forwards each frame to a counting renderer or, when a picture is due, to an offscreen one that
 * draws pixels. beginFrame() makes the choice for the whole frame, the draw calls follow active_,
 * and endFrame() copies the counters back, saves the pictures and returns to the counting
 * renderer.
 */
#include "engine/render/HeadlessRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace eng {

HeadlessRenderer::HeadlessRenderer(int width, int height)
    : width_(width > 0 ? width : 640), height_(height > 0 ? height : 960) {}

SdlRenderer* HeadlessRenderer::offscreen(int width, int height) {
    // Made once per size and kept for the process: the offscreen GL driver does not come back
    // cleanly after being torn down, and a run takes its pictures at one size.
    static SdlRenderer* shared = nullptr;
    static int sharedW = 0, sharedH = 0;
    if (!shared || sharedW != width || sharedH != height) {
        // Pointers to the old renderer end here, which is why beginFrame() fetches pixels_ anew
        // for each picture.
        delete shared;
        shared = SdlRenderer::createOffscreen(width, height).release();
        sharedW = width;
        sharedH = height;
    }
    return shared;
}

void HeadlessRenderer::beginFrame() {
    active_ = &null_;
    if (!shotPaths_.empty()) {
        pixels_ = offscreen(width_, height_);
        if (pixels_) {
            pixels_->setDesignSize(design_);
            pixels_->requestCapture();
            active_ = pixels_;
        }
    }
    active_->beginFrame();
    // Callers ask this object for the view, so it takes over that of the back end at work.
    setView(active_->viewScale(), active_->viewOffset(), active_->pixelWidth(), active_->pixelHeight());
}

void HeadlessRenderer::endFrame() {
    active_->endFrame();
    stats_ = active_->stats();
    if (shotPaths_.empty()) return;
    std::vector<std::string> paths = std::move(shotPaths_);
    shotPaths_.clear();
    // False when the offscreen renderer could not be made or its frame not read back; every path
    // then counts as failed.
    const bool drawn = active_ == pixels_ && pixels_ && !pixels_->capture().empty();
    failedShots_.clear();
    for (const std::string& path : paths) {
        if (drawn && pixels_->saveCapture(path)) continue;
        failedShots_.push_back(path);
        log("shot : could not write %s", path.c_str());
    }
    active_ = &null_;
}

void HeadlessRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount, BlendMode blend) {
    active_->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

}  // namespace eng
