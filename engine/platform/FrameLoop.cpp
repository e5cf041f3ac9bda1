/*
 * Runs the game frame by frame, through a window or a headless renderer, and hands the chosen
 * renderer to the director. open() comes first; step() then polls window events, calls the hook,
 * prepares the renderer, lets the director draw and settles the screenshots that are due.
 * runFrames() and run() repeat step() until stopped_ is set. Nothing sets it back, so a stopped
 * loop stays stopped.
 */
#include "engine/platform/FrameLoop.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {

FrameLoop::FrameLoop() = default;

// The director was given a plain pointer, so it is cleared before the members owning the renderer
// go; a renderer set by someone else since then is left alone.
FrameLoop::~FrameLoop() {
    Director* d = Director::getInstance();
    if (d->getRenderer() == renderer()) d->setRenderer(nullptr);
}

bool FrameLoop::open(const Options& options) {
    options_ = options;
    // One bad dimension replaces both: 800 x 0 opens as 640 x 960.
    if (options_.width <= 0 || options_.height <= 0) {
        options_.width = 640;
        options_.height = 960;
    }
    Director* d = Director::getInstance();
    if (options_.headless) {
        headless_ = std::make_unique<HeadlessRenderer>(options_.width, options_.height);
        d->setFrameSize(Size(float(options_.width), float(options_.height)));
        d->setRenderer(headless_.get());
        return true;
    }
    window_ = DesktopWindow::create(options_.title, options_.width, options_.height);
    if (!window_) return false;
    d->setRenderer(window_->renderer());
    return true;
}

void FrameLoop::resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    options_.width = width;
    options_.height = height;
    if (window_) {
        window_->setSize(width, height);
        return;
    }
    if (headless_) headless_->setSize(width, height);
    Director::getInstance()->setFrameSize(Size(float(width), float(height)));
}

Renderer* FrameLoop::renderer() const {
    if (window_) return window_->renderer();
    return headless_.get();
}

void FrameLoop::requestShot(const std::string& path) {
    if (headless_) headless_->requestShot(path);
    else windowShots_.push_back(path);
}

bool FrameLoop::shotPending() const { return headless_ ? headless_->hasPendingShot() : !windowShots_.empty(); }

void FrameLoop::step() {
    if (stopped_) return;
    if (window_ && !window_->pumpEvents()) {
        stopped_ = true;
        return;
    }
    if (beforeFrame_) beforeFrame_(frames_);
    if (stopped_) return;

    Director* d = Director::getInstance();
    // Read after the hook, so a picture requested there is taken from this very frame.
    bool shot = shotPending();
    if (headless_) headless_->setDesignSize(d->getWinSize());
    if (window_) {
        window_->renderer()->setDesignSize(d->getWinSize());
        if (shot) window_->renderer()->requestCapture();
    }
    TextureCache::getInstance()->matchDensity();
    uint64_t drawnBefore = d->getTotalFrames();
    d->mainLoop();
    ++frames_;
    // While the director is stopped (in the background) nothing is drawn: the picture stays
    // due for the next frame that is.
    if (!shot || d->getTotalFrames() == drawnBefore) return;
    if (headless_) {
        failedShots_ = headless_->failedShots();
    } else {
        // Emptying the queue first means a path that fails is reported once and not retried.
        std::vector<std::string> paths = std::move(windowShots_);
        windowShots_.clear();
        // An empty capture means the frame could not be read back, and then every path counts as
        // failed.
        const bool drawn = !window_->renderer()->capture().empty();
        failedShots_.clear();
        for (const std::string& path : paths) {
            if (drawn && window_->renderer()->saveCapture(path)) continue;
            failedShots_.push_back(path);
            log("shot : could not write %s", path.c_str());
        }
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
        // The deadline moves by a fixed interval, so rounding in the delay does not add up. With
        // 1,000,000 ticks a second and a 1/60 s interval it moves 16666 ticks; a step that took
        // 5000 leaves 11666, an 11 ms delay. A late frame restarts the schedule from now, so no
        // burst of catch-up frames follows.
        Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(Uint32((next - now) * 1000 / freq));
        else next = now;
    }
}

void FrameLoop::run() {
    while (!stopped_) runFrames(UINT64_MAX);
}

}  // namespace eng
