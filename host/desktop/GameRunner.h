#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/desktop/CommandLine.h"
#include "host/desktop/Script.h"

class GameApp;
namespace eng {
class FrameLoop;
}

// Runs the game on the desktop: sets up folders, clock, random seed and host, launches GameApp,
// then steps frames (headless or in the window), feeding the script's input between frames.
// Ends after --frames, at the end of a headless script, when the window closes or the game asks
// to exit; then writes the screenshot and state dump asked for.
class GameRunner {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitUsage = 2;
    static constexpr int kExitScriptTarget = 3;

    GameRunner(CommandLineOptions options, std::vector<ScriptCommand> script);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    int run();

    // Default folders: $XDG_DATA_HOME/pairburst (or ~/.local/share/pairburst), and the installed
    // asset folder, else the build tree's.
    static std::string defaultDataDir();
    static std::string defaultAssetsDir();

private:
    struct Drag {
        double x1, y1, x2, y2;
        int64_t frames = 0, done = 0;
    };

    bool setUp();
    // Runs script commands due now; false when the run must stop (exitCode_ says why).
    bool runDueCommands();
    bool runCommand(const ScriptCommand& c);
    void stepDrag();
    void tap(double x, double y);
    void frame();
    void finish();
    void shot(const std::string& path);
    void autoplay();

    CommandLineOptions options_;
    std::vector<ScriptCommand> script_;
    std::size_t next_ = 0;
    int64_t waitFrames_ = 0;
    int64_t frame_ = 0;
    bool hasDrag_ = false;
    Drag drag_{};
    bool quit_ = false;
    int exitCode_ = kExitOk;
    bool shotTaken_ = false;  // the --shot picture was asked for already
    std::unique_ptr<eng::FrameLoop> loop_;
    GameApp* app_ = nullptr;
};
