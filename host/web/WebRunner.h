#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class GameApp;
namespace eng {
class FrameLoop;
}

// Runs the game in a browser page. The page calls tick() once per animation frame; the runner
// steps as many fixed 1/60 s game frames as the time that passed holds, so the game runs at the
// same speed on a 60 Hz and a 120 Hz screen (and on a slow phone it catches up a few frames at a
// time instead of slowing down). The save folder lives on IndexedDB, mounted by the page.
class WebRunner {
public:
    struct Options {
        std::string dataDir = "/data";
        std::string assetsDir = "/assets";
        std::optional<int64_t> seed;  // else the time
        std::optional<int64_t> now;   // a fixed start for the clock
    };

    // Frames stepped at most per tick: after a long stall the game skips ahead no further than this.
    static constexpr int kMaxStepsPerTick = 4;

    WebRunner();
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    bool start(const Options& options);
    // One animation frame at `nowMs` (the page's clock, milliseconds).
    void tick(double nowMs);
    // How many fixed frames a tick steps when `elapsed` seconds are due (the carry included); the
    // rest carries over. A tick a little short of a whole frame still steps it, so a 60 Hz screen
    // whose frames jitter by a millisecond steps one frame each, never none-then-two.
    static int stepsFor(double& carrySeconds);

    void back();
    // The music files arrived after the start: play the track the game asked for meanwhile.
    void musicArrived();
    int64_t frames() const { return frames_; }
    // Design point (y up) to the page's CSS pixels (y down, from the canvas' top-left).
    void designToPage(float x, float y, double& pageX, double& pageY) const;

private:
    std::unique_ptr<eng::FrameLoop> loop_;
    GameApp* app_ = nullptr;
    double lastMs_ = -1;
    double carry_ = 0;
    int64_t frames_ = 0;
    bool firstFrameTold_ = false;
    bool musicWaiting_ = false;  // arrived while in the background
};
