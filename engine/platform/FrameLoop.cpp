#include "engine/platform/FrameLoop.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace eng {

FrameLoop::FrameLoop() = default;

FrameLoop::~FrameLoop() {
    Director* d = Director::getInstance();
    if (d->getRenderer() == renderer()) d->setRenderer(nullptr);
}

bool FrameLoop::open(const Options& options) {
    options_ = options;
    if (options_.width <= 0 || options_.height <= 0) {
        options_.width = 640;
        options_.height = 960;
    }
    Director* d = Director::getInstance();
    if (options_.headless) {
        null_ = std::make_unique<NullRenderer>();
        d->setFrameSize(Size(float(options_.width), float(options_.height)));
        d->setRenderer(null_.get());
        return true;
    }
    window_ = DesktopWindow::create(options_.title, options_.width, options_.height);
    if (!window_) return false;
    d->setRenderer(window_->renderer());
    return true;
}

Renderer* FrameLoop::renderer() const {
    if (window_) return window_->renderer();
    return null_.get();
}

SdlRenderer* FrameLoop::shotRenderer() {
    // Made once per process and kept: the offscreen GL driver does not come back cleanly after
    // being torn down, and a run takes at most a few pictures of one size.
    static SdlRenderer* shared = nullptr;
    static int sharedW = 0, sharedH = 0;
    if (!shared || sharedW != options_.width || sharedH != options_.height) {
        delete shared;
        shared = SdlRenderer::createOffscreen(options_.width, options_.height).release();
        sharedW = options_.width;
        sharedH = options_.height;
    }
    return shared;
}

void FrameLoop::requestShot(const std::string& path) { shotPath_ = path; }

void FrameLoop::step() {
    if (stopped_) return;
    if (window_ && !window_->pumpEvents()) {
        stopped_ = true;
        return;
    }
    if (beforeFrame_) beforeFrame_(frames_);
    if (stopped_) return;

    Director* d = Director::getInstance();
    SdlRenderer* pixels = nullptr;
    Renderer* usual = d->getRenderer();
    if (!shotPath_.empty()) {
        pixels = window_ ? window_->renderer() : shotRenderer();
        if (pixels) {
            pixels->setDesignSize(d->getWinSize());
            pixels->requestCapture();
            d->setRenderer(pixels);
        }
    }
    if (window_) window_->renderer()->setDesignSize(d->getWinSize());
    d->mainLoop();
    ++frames_;
    if (!shotPath_.empty()) {
        std::string path = std::move(shotPath_);
        shotPath_.clear();
        d->setRenderer(usual);
        lastShotOk_ = pixels && !pixels->capture().empty() && pixels->saveCapture(path);
        if (!lastShotOk_) log("shot : could not write %s", path.c_str());
    }
}

void FrameLoop::runFrames(uint64_t count) {
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    for (uint64_t i = 0; i < count && !stopped_; ++i) {
        step();
        if (!window_) continue;
        // Window frames keep a steady 60 Hz even where vertical sync is off.
        next += Uint64(double(freq) * Director::getInstance()->getAnimationInterval());
        Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(Uint32((next - now) * 1000 / freq));
        else next = now;
    }
}

void FrameLoop::run() {
    while (!stopped_) runFrames(UINT64_MAX);
}

}  // namespace eng
