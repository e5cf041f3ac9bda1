#pragma once

#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"

namespace eng {

class SdlRenderer;

// The headless back end: frames go to the null renderer, except a frame a screenshot was asked
// for, which goes to an offscreen pixel renderer of the window size and is saved as a PNG.
// The scene is visited and submitted the same way on both, so taking pictures does not change
// the run.
class HeadlessRenderer : public Renderer {
public:
    HeadlessRenderer(int width, int height);

    // The next frame is drawn with pixels and written to `path` (to each path asked for).
    void requestShot(const std::string& path) { shotPaths_.push_back(path); }
    bool hasPendingShot() const { return !shotPaths_.empty(); }
    // The pictures of the last frame that took any that could not be written.
    const std::vector<std::string>& failedShots() const { return failedShots_; }
    bool lastShotOk() const { return failedShots_.empty(); }
    void setDesignSize(Size s) { design_ = s; }
    // A new stage size (a live resize): the next picture has it.
    void setSize(int width, int height) {
        if (width > 0 && height > 0) width_ = width, height_ = height;
    }

    bool drawsPixels() const override { return active_ != &null_; }
    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    void pushScissor(const Rect& world) override { active_->pushScissor(world); }
    void popScissor() override { active_->popScissor(); }
    void beginClip(bool inverted, float alphaThreshold) override { active_->beginClip(inverted, alphaThreshold); }
    void beginClipContent() override { active_->beginClipContent(); }
    void endClip() override { active_->endClip(); }

private:
    NullRenderer null_;
    Renderer* active_ = &null_;
    SdlRenderer* pixels_ = nullptr;  // shared for the process
    int width_, height_;
    Size design_{640.f, 960.f};
    std::vector<std::string> shotPaths_;
    std::vector<std::string> failedShots_;

    static SdlRenderer* offscreen(int width, int height);
};

}  // namespace eng
