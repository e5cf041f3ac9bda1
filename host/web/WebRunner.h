#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FixedStepClock.h"

class GameApp;
namespace eng {
class FrameLoop;
}

// Runs the game in a browser page. The browser calls tick() once per animation frame; the runner
// steps as many fixed 1/60 s game frames as the time that passed holds (eng::FixedStepClock), so
// the game runs at the same speed on a 60 Hz and a 120 Hz screen. The save folder lives on
// IndexedDB, mounted by the page.
class WebRunner {
public:
    struct Options {
        std::string dataDir = "/data";
        std::string assetsDir = "/assets";
        std::optional<int64_t> seed;  // else the time
        std::optional<int64_t> now;   // a fixed start for the clock
        std::optional<int> startLevel;  // skip the logo and open this level
        // The assets come in stages (ContentStages) and those up to this one are there; unset: all are.
        std::optional<int> contentStage;
    };

    WebRunner();
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    // Starts the game in steps over the next tasks of the page (the canvas, the game's documents,
    // the first pack's pictures and fonts, then the game), the frame loop last; false when the
    // page has no canvas. The sound device waits for the first touch.
    bool start(const Options& options);
    // One animation frame at `nowMs` (the page's clock, milliseconds).
    void tick(double nowMs);

    void back();
    // The music files arrived after the start: play the track the game asked for meanwhile.
    void musicArrived();
    int64_t frames() const { return frames_; }
    // Milliseconds spent in tick() so far: the game's own share of the page's main thread.
    double busyMs() const { return busyMs_; }
    // Design point (y up) to the page's CSS pixels (y down, from the canvas' top-left).
    void designToPage(float x, float y, double& pageX, double& pageY) const;

private:
    static void startStep(void* self);
    void startStep();
    static void tickOf(void* self);

    std::unique_ptr<eng::FrameLoop> loop_;
    bool documentsRead_ = false;
    std::vector<std::string> toWarm_;  // asset names to decode or parse before the game starts
    std::size_t warmed_ = 0;
    std::unique_ptr<GameApp> app_;
    eng::FixedStepClock clock_;
    int64_t frames_ = 0;
    double busyMs_ = 0;
    bool firstFrameTold_ = false;
    bool musicWaiting_ = false;  // arrived while in the background
};
