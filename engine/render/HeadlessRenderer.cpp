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
        delete shared;
        shared = SdlRenderer::createOffscreen(width, height).release();
        sharedW = width;
        sharedH = height;
    }
    return shared;
}

void HeadlessRenderer::beginFrame() {
    active_ = &null_;
    if (!shotPath_.empty()) {
        pixels_ = offscreen(width_, height_);
        if (pixels_) {
            pixels_->setDesignSize(design_);
            pixels_->requestCapture();
            active_ = pixels_;
        }
    }
    active_->beginFrame();
    setView(active_->viewScale(), active_->viewOffset(), active_->pixelWidth(), active_->pixelHeight());
}

void HeadlessRenderer::endFrame() {
    active_->endFrame();
    stats_ = active_->stats();
    if (shotPath_.empty()) return;
    std::string path = std::move(shotPath_);
    shotPath_.clear();
    lastShotOk_ = active_ == pixels_ && pixels_ && !pixels_->capture().empty() && pixels_->saveCapture(path);
    if (!lastShotOk_) log("shot : could not write %s", path.c_str());
    active_ = &null_;
}

void HeadlessRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount, BlendMode blend) {
    active_->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

}  // namespace eng
