#pragma once

#include <cstdint>

#include "engine/scene/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/math/DesignFit.h"
#include "engine/math/Geometry.h"
#include "engine/scheduler/Scheduler.h"

namespace eng {

class Renderer;
class Scene;

// Owns the frame loop and the per-run services (scheduler, action manager, touch and back-key
// dispatch). The design area maps onto the frame as DesignFit says: fixed height on frames as wide
// as the design's ratio or wider, fixed width on narrower ones, the visible area centred on the
// design area.
class Director {
public:
    // Posted (no payload) when a new frame size or design resolution moves or resizes the visible
    // area, e.g. on a live window resize: whatever is placed from the visible area lays out again.
    static constexpr const char* kVisibleAreaChanged = "VisibleAreaChangedMsg";

    static Director* getInstance();
    // Drops the running scene and every service's state; the next getInstance() starts afresh.
    static void purge();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
    KeypadDispatcher& getKeypadDispatcher() { return keypadDispatcher_; }

    // --- resolution ---
    void setDesignResolutionSize(const Size& design);  // 640 × 960 unless told otherwise
    void setFrameSize(const Size& pixels);            // the window's pixel size
    const Size& getFrameSize() const { return frameSize_; }
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getFrameScale() const;  // pixels per design point
    bool isFixedWidth() const;    // the frame is narrower than the design's ratio
    // Frame pixels per window point (2 on a phone or screen of pixel ratio 2; 1 headless).
    void setPixelRatio(float ratio);
    float getPixelRatio() const { return pixelRatio_; }
    // Window pixels (y down, origin top-left) to design points (y up) and back.
    Vec2 convertFrameToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToFrame(const Vec2& point) const;

    // --- frame loop ---
    float getAnimationInterval() const { return interval_; }
    void setAnimationInterval(float seconds) { interval_ = seconds; }
    // One frame: scheduler tick (unless paused) → renderer begin/visit/end → pool drain →
    // clock step. Does nothing while the animation is stopped.
    void mainLoop();
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // --- scenes ---
    void runWithScene(Scene* scene);   // shows it at once
    void replaceScene(Scene* scene);   // swapped in at the start of the next frame
    Scene* getRunningScene() const { return running_.get(); }
    // Leaves the running scene and cleans it up; the loop keeps going with nothing to show.
    void end();
    bool isEnded() const { return ended_; }

    // The back key from the host.
    void dispatchBackKey() { keypadDispatcher_.dispatchBackClicked(); }

private:
    Director();
    ~Director();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    KeypadDispatcher keypadDispatcher_;
    Size designSize_{640.f, 960.f};
    Size frameSize_{640.f, 960.f};
    float pixelRatio_ = 1.f;
    float interval_ = 1.f / 60.f;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    uint64_t totalFrames_ = 0;
    Renderer* renderer_ = nullptr;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;

    void setNextScene();
    void changeFit(const Size& design, const Size& frame);
    void dropScene(RefPtr<Scene>& scene);
};

}  // namespace eng
