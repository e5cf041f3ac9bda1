#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DataFolderLock.h"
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
    static constexpr int kExitCannotStart = 1;   // no data folder, no window
    static constexpr int kExitUsage = 2;         // bad option, script line or output name
    static constexpr int kExitScriptTarget = 3;  // a press or tapcell found nothing to tap
    static constexpr int kExitOutput = 4;        // a screenshot or state dump was not written
    static constexpr int kExitAlreadyRunning = 5;  // another game holds the data folder
    // Ended by SIGINT or SIGTERM: 128 + the signal's number, as shells report it (130, 143).
    static constexpr int kExitSignalBase = 128;

    GameRunner(CommandLineOptions options, std::vector<ScriptCommand> script);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    int run();

    // Default folders: $XDG_DATA_HOME/pairburst (or ~/.local/share/pairburst, with the home
    // folder from the user database when HOME is unset), and the installed asset folder, else
    // the build tree's. Always absolute.
    static std::string defaultDataDir();
    static std::string defaultAssetsDir();
    // A folder as an absolute path (relative ones are taken from the current folder).
    static std::string absoluteDir(const std::string& dir);

private:
    struct Drag {
        double x1, y1, x2, y2;
        int64_t frames = 0, done = 0;
    };

    // Every screenshot and state dump asked for can be written; false after a message.
    bool checkOutputs() const;
    bool setUp();
    // Takes the data folder for this run; false (exitCode_ set, the person told) when it is
    // in use by another game or cannot be locked.
    bool lockDataFolder(const std::string& folder);
    // Runs script commands due now; false when the run must stop (exitCode_ says why).
    bool runDueCommands();
    bool runCommand(const ScriptCommand& c);
    void stepDrag();
    void tap(double x, double y);
    void frame();
    void finish();
    void shot(const std::string& path);
    // Reports the pictures that could not be written once their frame is drawn.
    void collectShots();
    void writeState(const std::string& path);
    void outputFailed(const std::string& message);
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
    std::vector<std::string> shotsAsked_;  // pictures waiting for their frame
    eng::DataFolderLock folderLock_;  // held for the whole run
    std::unique_ptr<eng::FrameLoop> loop_;
    std::unique_ptr<GameApp> app_;
};
