/*
 * Drives the frame loop and decides which scene is on show. One mainLoop() call steps actions and
 * schedules, swaps in a waiting scene, draws the running one and then drains the autorelease pool.
 * running_ holds the scene on the stage, and next_ holds its successor until the swap. Size
 * changes meet in changeFit(), while the getters work the fit out afresh from the two stored
 * sizes. purge() ends the scene and destroys the single instance.
 */
#include "engine/scene/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    // Created on first use and kept until purge(): nodes reach it from their destructors, so
    // it must outlive every node, including those freed while the program exits.
    if (!g_director) g_director = new Director();
    return g_director;
}

void Director::purge() {
    if (!g_director) return;
    g_director->end();
    // Nodes freed by the pool still reach the director from their destructors.
    AutoreleasePool::instance().drain();
    Director* d = g_director;
    g_director = nullptr;
    delete d;
}

Director::Director() = default;

// purge() has cleared the global by now, so it points back here while the last scenes and pooled
// objects go: a node destructor calling getInstance() would otherwise create a second director.
Director::~Director() {
    // Anything still referring to services here is dropped before they go.
    g_director = this;
    next_.reset();
    running_.reset();
    AutoreleasePool::instance().drain();
    g_director = nullptr;
}

void Director::setDesignResolutionSize(const Size& design) {
    if (design.width <= 0 || design.height <= 0) {
        log("error : design resolution must be positive");
        return;
    }
    changeFit(design, frameSize_);
}

void Director::setFrameSize(const Size& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        log("error : frame size must be positive");
        return;
    }
    changeFit(designSize_, pixels);
}

void Director::changeFit(const Size& design, const Size& frame) {
    const DesignFit before = DesignFit::of(designSize_, frameSize_);
    designSize_ = design;
    frameSize_ = frame;
    const DesignFit after = DesignFit::of(designSize_, frameSize_);
    // The sizes are stored by now, so observers read the new fit. The cache is told each time,
    // observers only when the visible area changes: with a 640 × 960 design, growing the frame
    // from 640 × 960 to 1280 × 1920 doubles the scale but posts nothing.
    TextureCache::getInstance()->setDisplay(after.scale, pixelRatio_);
    if (after.visibleSize != before.visibleSize || after.visibleOrigin != before.visibleOrigin)
        NotificationCenter::getInstance()->postNotification(kVisibleAreaChanged);
}

void Director::setPixelRatio(float ratio) {
    pixelRatio_ = ratio > 0.f ? ratio : 1.f;
    TextureCache::getInstance()->setDisplay(getFrameScale(), pixelRatio_);
}

float Director::getFrameScale() const { return DesignFit::of(designSize_, frameSize_).scale; }

bool Director::isFixedWidth() const { return DesignFit::of(designSize_, frameSize_).fixedWidth; }

Size Director::getVisibleSize() const { return DesignFit::of(designSize_, frameSize_).visibleSize; }

Vec2 Director::getVisibleOrigin() const { return DesignFit::of(designSize_, frameSize_).visibleOrigin; }

// With a 640 × 960 design on a 1280 × 1920 frame the scale is 2 and the origin zero, so pixel
// (200, 300) gives (100, (1920 - 300) / 2) = (100, 810).
Vec2 Director::convertFrameToDesign(const Vec2& pixel) const {
    float s = getFrameScale();
    Vec2 o = getVisibleOrigin();
    return {pixel.x / s + o.x, (frameSize_.height - pixel.y) / s + o.y};
}

Vec2 Director::convertDesignToFrame(const Vec2& point) const {
    float s = getFrameScale();
    Vec2 o = getVisibleOrigin();
    return {(point.x - o.x) * s, frameSize_.height - (point.y - o.y) * s};
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("error : runWithScene with a null scene");
        return;
    }
    if (running_) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("error : replaceScene with a null scene");
        return;
    }
    if (!running_) {
        runWithScene(scene);
        return;
    }
    next_ = scene;
}

// The slot is emptied before the hooks run, so getRunningScene() gives null during onExit(); the
// local reference keeps the scene alive until cleanup() returns.
void Director::dropScene(RefPtr<Scene>& scene) {
    if (!scene) return;
    RefPtr<Scene> old = scene;
    scene.reset();
    if (old->isRunning()) old->onExit();
    old->cleanup();
}

void Director::setNextScene() {
    if (!next_) return;
    RefPtr<Scene> incoming = next_;
    // Cleared before the hooks run, so a replaceScene() made in the incoming scene's onEnter()
    // stays queued for the next frame.
    next_.reset();
    dropScene(running_);
    running_ = incoming;
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::end() {
    next_.reset();
    dropScene(running_);
    ended_ = true;
}

void Director::mainLoop() {
    if (!animating_) return;
    // A pause holds back actions and schedules only; scene swaps and drawing go on. Both steps get
    // the fixed interval_, not a measured time.
    if (!paused_) {
        actionManager_.update(interval_);
        scheduler_.update(interval_);
    }
    setNextScene();
    if (renderer_) {
        renderer_->beginFrame();
        if (running_) running_->visit(renderer_, AffineTransform::identity());
        renderer_->endFrame();
    } else if (running_) {
        // No back end: traverse anyway, so the frame's work is the same as in a window.
        running_->visit(nullptr, AffineTransform::identity());
    }
    AutoreleasePool::instance().drain();
    Clock::onFrame();
    ++totalFrames_;
}

}  // namespace eng
