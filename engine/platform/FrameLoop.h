#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace eng {

class DesktopWindow;
class HeadlessRenderer;
class Renderer;
class SdlRenderer;

// Drives Director::mainLoop: at 60 Hz in a window, as fast as possible headless. Headless
// frames are drawn by the null renderer; a frame that must end in a screenshot is drawn by an
// offscreen pixel renderer instead. Either way the scene is traversed and submitted the same
// way, so a headless run stays the same run whether or not it takes pictures.
class FrameLoop {
public:
    struct Options {
        bool headless = false;
        int width = 640;   // window (and screenshot) size in pixels
        int height = 960;
        std::string title = "Pair Burst";
    };

    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Opens the window (or the headless stage) and hands the director its renderer and frame
    // size. False, with a log line, when no window can be had.
    bool open(const Options& options);
    bool isHeadless() const { return options_.headless; }

    // Called before every frame with the number of the frame about to run (from 0); scripted
    // input and end-of-run checks hook in here.
    void setBeforeFrame(std::function<void(uint64_t)> fn) { beforeFrame_ = std::move(fn); }

    // One frame: events (window), the hook, the director's frame, a screenshot if one is due.
    void step();
    // `count` frames, or fewer if the window closes or stop() is called.
    void runFrames(uint64_t count);
    // Until the window closes or stop() is called.
    void run();
    void stop() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    uint64_t frameCount() const { return frames_; }

    // The next frame is saved as a PNG of the window size once drawn; several requests before
    // that frame each get the same picture.
    void requestShot(const std::string& path);
    bool shotPending() const;
    // The pictures of the last frame that took any that could not be taken or written (logged).
    const std::vector<std::string>& failedShots() const { return failedShots_; }
    bool lastShotOk() const { return failedShots_.empty(); }

    // Resizes the window (or the headless stage) as a person dragging its border would; the
    // director takes the new frame size at once.
    void resize(int width, int height);

    DesktopWindow* window() const { return window_.get(); }
    Renderer* renderer() const;

private:
    Options options_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<HeadlessRenderer> headless_;
    std::function<void(uint64_t)> beforeFrame_;
    std::vector<std::string> windowShots_;
    std::vector<std::string> failedShots_;
    bool stopped_ = false;
    uint64_t frames_ = 0;
};

}  // namespace eng
