#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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
    };

    WebRunner();
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    bool start(const Options& options);
    // One animation frame at `nowMs` (the page's clock, milliseconds).
    void tick(double nowMs);

    void back();
    // The music files arrived after the start: play the track the game asked for meanwhile.
    void musicArrived();
    int64_t frames() const { return frames_; }
    // Design point (y up) to the page's CSS pixels (y down, from the canvas' top-left).
    void designToPage(float x, float y, double& pageX, double& pageY) const;

private:
    std::unique_ptr<eng::FrameLoop> loop_;
    GameApp* app_ = nullptr;
    eng::FixedStepClock clock_;
    int64_t frames_ = 0;
    bool firstFrameTold_ = false;
    bool musicWaiting_ = false;  // arrived while in the background
};
