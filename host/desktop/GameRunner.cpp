/*
 * Drives one desktop run from the check of its output names to the exit code. run() has setUp()
 * prepare the folders, host, window and game, then loops: the script commands that are due run
 * first, then one frame, with waitFrames_ holding the script back in between. Taps, drags and the
 * bot all reach the game through the Director's touch dispatcher under one touch id. A screenshot
 * is merely requested and is settled once a later frame is drawn, while a state dump is written on
 * the spot. Failures during the run are kept in exitCode_, which run() returns after taking the
 * engine down.
 */
#include "host/desktop/GameRunner.h"

#include <memory>

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/StopSignals.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "game/app/GameApp.h"
#include "game/app/GameScene.h"
#include "game/core/ScreenProbe.h"
#include "game/app/StateDump.h"
#include "host/desktop/DesktopHost.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTouchId = 0;
// Counted against frame_, which starts at 0: the bot acts while frame_ is 59, then 119, 179 and so
// on.
constexpr int64_t kAutoplayFrames = 60;

std::string exeDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// The error_code form does not throw, so a missing or unreadable path simply counts as no folder.
bool isDir(const std::string& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

}  // namespace

GameRunner::GameRunner(CommandLineOptions options, std::vector<ScriptCommand> script)
    : options_(std::move(options)), script_(std::move(script)) {}

GameRunner::~GameRunner() {
    GameScene::setStart({});  // its refusal hook points at this runner
    // folderLock_ is a member and is destroyed after this body, so the game is gone before the
    // lock can be.
    app_.reset();  // the game ends first, while the rest of the runner still stands
}

// Works on the text of the path: the folder need not exist and links are not followed. From
// /home/a, "save/../x/" becomes "/home/a/x", and an empty name becomes "/home/a".
std::string GameRunner::absoluteDir(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(dir.empty() ? "." : dir, ec);
    // The current folder may be impossible to find out; the name then goes back as given, and may
    // still be relative.
    if (ec) return dir;
    p = p.lexically_normal();
    std::string out = p.string();
    // The size test keeps the root folder "/" from turning into an empty name.
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string GameRunner::defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as if it were unset.
    if (xdg && *xdg == '/') return std::string(xdg) + "/pairburst";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) home = h;
    if (home.empty())
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) home = pw->pw_dir;
    // With neither HOME nor a home in the user database, home is empty and absoluteDir() turns it
    // into the current folder.
    return absoluteDir(home) + "/.local/share/pairburst";
}

// The first candidate that exists wins. The ".." is resolved afterwards: a program in /opt/pb/bin
// yields /opt/pb/share/pairburst/assets.
std::string GameRunner::defaultAssetsDir() {
    const std::string here = exeDir();
    // Installed beside the program (prefix/bin -> prefix/share), where it was configured to go,
    // or the build tree (build/host -> build/assets).
    for (const std::string& candidate :
         {here + "/../share/pairburst/assets", std::string(PAIRBURST_INSTALL_ASSETS), here + "/../assets"})
        if (isDir(candidate)) return fs::weakly_canonical(candidate).string();
    // A last resort that may not exist; setUp() makes it absolute against the current folder.
    return "assets";
}

// Runs before setUp(), so a bad output name ends the run before a folder is locked or a window
// opens. It stops at the first problem found.
bool GameRunner::checkOutputs() const {
    auto check = [](const std::string& path, const std::string& who) {
        const std::string why = eng::FileUtils::namedFileProblem(path);
        if (why.empty()) return true;
        std::fprintf(stderr, "pairburst: %s '%s' cannot be written: %s\n", who.c_str(), path.c_str(),
                     why.c_str());
        return false;
    };
    if (!options_.shot.empty() && !check(options_.shot, "--shot")) return false;
    if (!options_.state.empty() && !check(options_.state, "--state")) return false;
    for (const ScriptCommand& c : script_) {
        // Only these two kinds keep a file name in word; for Press it is a class name and must not
        // be checked as a path.
        const bool output = c.kind == ScriptCommand::Kind::Shot || c.kind == ScriptCommand::Kind::State;
        const char* name = c.kind == ScriptCommand::Kind::Shot ? "shot" : "state";
        if (output && !check(c.word, "script line " + std::to_string(c.line) + ": " + name)) return false;
    }
    return true;
}

// The order matters: the data folder is locked before its leftovers are removed, and the clock,
// the start values and the host methods are in place before launch() runs the game. A false return
// with exitCode_ untouched is reported by run() as kExitCannotStart.
bool GameRunner::setUp() {
    auto* files = eng::FileUtils::getInstance();
    // Absolute, so that files in it are never looked for among the asset folders.
    const std::string data = absoluteDir(options_.dataDir.empty() ? defaultDataDir() : options_.dataDir);
    // The folder has to exist before it can be locked.
    if (!eng::FileUtils::createDirectories(data)) {
        std::fprintf(stderr, "pairburst: cannot create the data folder '%s'\n", data.c_str());
        return false;
    }
    if (!lockDataFolder(data)) return false;
    // The folder is ours alone now: a temporary file in it is from a run that was killed.
    eng::FileUtils::removeLeftTemporaries(data);
    files->setWritablePath(data);
    const std::string assets = absoluteDir(options_.assets.empty() ? defaultAssetsDir() : options_.assets);
    if (!isDir(assets))
        eng::log("assets: no folder '%s'; pictures and sounds will be missing", assets.c_str());
    files->setSearchPaths({assets});

    // Set ahead of the game, so launch() already runs on the fixed time.
    if (options_.now) eng::Clock::setFixedStart(*options_.now);

    GameScene::Start start;
    start.seed = options_.seed;
    if (options_.startLevel) start.level = *options_.startLevel;
    start.tenLevel = options_.ten;
    // The hook just raises flags. The loop in run() sees quit_ at its next check, and finish()
    // still writes the outputs asked for; kExitUsage survives that, as outputFailed() replaces
    // nothing but kExitOk.
    start.refused = [this](const std::string& why) {
        std::fprintf(stderr, "pairburst: --start-level: %s\n", why.c_str());
        exitCode_ = kExitUsage;
        quit_ = true;
    };
    GameScene::setStart(start);

    DesktopHostConfig host;
    host.testStore = options_.hostTestStore;
    host.writableDir = files->getWritablePath();
    // Asked anew at each call, so a resized window is reported with its current size.
    host.screenWidth = [] { return static_cast<int>(eng::Director::getInstance()->getFrameSize().width); };
    host.screenHeight = [] { return static_cast<int>(eng::Director::getInstance()->getFrameSize().height); };
    // This hook and frameNow hold `this`, so run() uninstalls the host on each way out once
    // setUp() has been called.
    host.exitGame = [this] { quit_ = true; };
    host.frameNow = [this] { return frame_; };
    DesktopHost::install(std::move(host));

    if (options_.headless) eng::AudioEngine::useDummyDevice();
    loop_ = std::make_unique<eng::FrameLoop>();
    eng::FrameLoop::Options window;
    window.headless = options_.headless;
    window.width = options_.windowWidth;
    window.height = options_.windowHeight;
    if (!loop_->open(window)) {
        std::fprintf(stderr, "pairburst: no window could be opened (try --headless)\n");
        return false;
    }
    // Called as part of runFrames(), before frame() raises frame_, so frame_ here is the number of
    // frames already finished.
    loop_->setBeforeFrame([this](uint64_t) {
        if (hasDrag_) stepDrag();
        // The bot taps about once a second, as a player would; off the level page it finds nothing.
        if (options_.autoplay && frame_ % kAutoplayFrames == kAutoplayFrames - 1) autoplay();
    });
    app_ = std::make_unique<GameApp>();
    return app_->launch();
}

// Each outcome but Held ends the run. Busy sets its own exit code, which run() passes on, so a
// caller can tell a second game from a folder that cannot be locked.
bool GameRunner::lockDataFolder(const std::string& folder) {
    std::string error;
    switch (folderLock_.acquire(folder, error)) {
        case eng::DataFolderLock::Result::Held: return true;
        case eng::DataFolderLock::Result::Busy: {
            // Two games on one folder would each overwrite the other's progress.
            const std::string text = "The game is already running on the data folder '" + folder +
                                     "'. Switch to that window, or close it first.";
            std::fprintf(stderr, "pairburst: the game is already running on the data folder '%s'; this one ends\n",
                         folder.c_str());
            // A headless run may have nobody to close a dialog, so there the message goes to
            // stderr alone.
            if (!options_.headless) eng::AlertBox::show("Pair Burst is already running", text);
            exitCode_ = kExitAlreadyRunning;
            return false;
        }
        case eng::DataFolderLock::Result::Failed: break;
    }
    std::fprintf(stderr, "pairburst: the data folder '%s' cannot be locked: %s\n", folder.c_str(), error.c_str());
    exitCode_ = kExitCannotStart;
    return false;
}

// Both halves of the touch go out in one call, with no frame between them.
void GameRunner::tap(double x, double y) {
    auto& touches = eng::Director::getInstance()->getTouchDispatcher();
    const eng::Vec2 p(static_cast<float>(x), static_cast<float>(y));
    touches.touchBegan(kTouchId, p);
    touches.touchEnded(kTouchId, p);
}

// Moves the drag one step per frame. Going from x 100 to 300 in 4 frames, it moves to 150, 200 and
// 250 and lifts at 300. Each point is worked out from the start, so rounding errors do not add up.
void GameRunner::stepDrag() {
    auto& touches = eng::Director::getInstance()->getTouchDispatcher();
    ++drag_.done;
    const double t = static_cast<double>(drag_.done) / static_cast<double>(drag_.frames);
    const eng::Vec2 p(static_cast<float>(drag_.x1 + (drag_.x2 - drag_.x1) * t),
                      static_cast<float>(drag_.y1 + (drag_.y2 - drag_.y1) * t));
    if (drag_.done < drag_.frames) {
        touches.touchMoved(kTouchId, p);
    } else {
        // The last point is delivered by the lift itself, without a move to it first.
        touches.touchEnded(kTouchId, p);
        hasDrag_ = false;
    }
}

// Reads the arguments by position without checking how many there are, so the parser must have
// supplied as many as the kind needs. False comes back just for a tapcell or press without a
// target.
bool GameRunner::runCommand(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    const auto& n = c.numbers;
    auto stop = [&](const std::string& why) {
        std::fprintf(stderr, "pairburst: script line %d: %s\n", c.line, why.c_str());
        exitCode_ = kExitScriptTarget;
        return false;
    };
    switch (c.kind) {
        // A wait above 0 ends the round in runDueCommands(); "wait 0" lets the next command run
        // before the same frame.
        case K::Wait: waitFrames_ = static_cast<int64_t>(n[0]); break;
        case K::Tap: tap(n[0], n[1]); break;
        case K::Drag:
            // The touch goes down now, and stepDrag() carries it on from the next frame.
            drag_ = Drag{n[0], n[1], n[2], n[3], static_cast<int64_t>(n[4]), 0};
            hasDrag_ = true;
            eng::Director::getInstance()->getTouchDispatcher().touchBegan(
                kTouchId, eng::Vec2(static_cast<float>(n[0]), static_cast<float>(n[1])));
            // Holds the script for as long as the drag lasts: after 4 frames of a 4-frame drag the
            // touch has been lifted and waitFrames_ is 0, so the next command cannot touch in the
            // middle of it.
            waitFrames_ = drag_.frames;
            break;
        case K::TapCell: {
            auto p = ScreenProbe::cellCentre(static_cast<int>(n[0]), static_cast<int>(n[1]));
            if (!p) return stop("no board cell (" + std::to_string(static_cast<int>(n[0])) + "," +
                                std::to_string(static_cast<int>(n[1])) + ") on screen");
            tap(p->x, p->y);
            break;
        }
        case K::Press: {
            std::string error;
            auto p = ScreenProbe::findPressPoint(eng::Director::getInstance()->getRunningScene(), c.word,
                                                 static_cast<int>(n[0]), error);
            if (!p) return stop("press " + c.word + " " + std::to_string(static_cast<int>(n[0])) + ": " + error);
            tap(p->x, p->y);
            break;
        }
        case K::Autoplay: autoplay(); break;
        case K::Back: eng::Director::getInstance()->dispatchBackKey(); break;
        case K::Background: app_->enterBackground(); break;
        case K::Foreground: app_->enterForeground(); break;
        case K::Advance: eng::Clock::advance(static_cast<int64_t>(n[0])); break;
        // The picture shows the next frame drawn, whereas a state dump shows the game as it is
        // now: "shot" followed by "state" describes moments one frame apart.
        case K::Shot: shot(c.word); break;
        case K::State: writeState(c.word); break;
        case K::Window: loop_->resize(static_cast<int>(n[0]), static_cast<int>(n[1])); break;
    }
    return true;
}

// Runs commands back to back until one sets waitFrames_. For "tap, tap, wait 30, tap" the first
// three run before the same frame and the last one 30 frames later.
bool GameRunner::runDueCommands() {
    while (waitFrames_ == 0 && next_ < script_.size()) {
        if (!runCommand(script_[next_++])) return false;
    }
    return true;
}

void GameRunner::autoplay() {
    // A tutorial on the stage lets only what it lights be touched: the bot follows it.
    if (ScreenProbe::guideActive()) {
        // While the guide lights nothing, the bot does nothing and tries again at its next turn.
        if (auto target = ScreenProbe::guideTarget()) tap(target->x, target->y);
        return;
    }
    // Both points are found before the first tap, so the second does not depend on what the first
    // one changes.
    if (auto pair = ScreenProbe::linkablePair()) {
        tap(pair->first.x, pair->first.y);
        tap(pair->second.x, pair->second.y);
    }
}

void GameRunner::shot(const std::string& path) {
    loop_->requestShot(path);
    shotsAsked_.push_back(path);
}

void GameRunner::collectShots() {
    // Nothing is cleared while a shot is pending, so finish() can still name the ones that got no
    // frame.
    if (shotsAsked_.empty() || loop_->shotPending()) return;
    shotsAsked_.clear();
    for (const std::string& path : loop_->failedShots())
        outputFailed("cannot write the screenshot '" + path + "'");
}

void GameRunner::writeState(const std::string& path) {
    std::string why;
    if (!StateDump::write(path, frame_, &why)) outputFailed("cannot write the state dump: " + why);
}

// A failed output does not stop the run, and an earlier code is kept: a script that missed its
// target still exits with kExitScriptTarget when its dump fails too.
void GameRunner::outputFailed(const std::string& message) {
    std::fprintf(stderr, "pairburst: %s\n", message.c_str());
    if (exitCode_ == kExitOk) exitCode_ = kExitOutput;
}

void GameRunner::frame() {
    loop_->runFrames(1);
    // Comes before the stop check, so a picture that failed in the frame that closed the window is
    // still reported.
    collectShots();
    if (loop_->isStopped()) {
        quit_ = true;  // the window was closed
        return;
    }
    // A frame in which the loop stopped is not counted.
    ++frame_;
    if (waitFrames_ > 0) --waitFrames_;
}

void GameRunner::finish() {
    if (!options_.state.empty()) writeState(options_.state);
    const bool drawing = loop_ && !loop_->isStopped();
    if (!options_.shot.empty() && !shotTaken_ && drawing) shot(options_.shot);
    // A picture asked for by the script's last line, or the one above, needs one more drawn
    // frame; the dump above shows the frame before it.
    if (!shotsAsked_.empty() && drawing) {
        // Calls the loop directly and not frame(), so this extra frame is not added to frame_.
        loop_->runFrames(1);
        collectShots();
    }
    for (const std::string& path : shotsAsked_)
        outputFailed("the screenshot '" + path +
                     "' was not taken: no frame was drawn after it was asked for");
    shotsAsked_.clear();
}

int GameRunner::run() {
    if (!checkOutputs()) return kExitUsage;
    // A window quits on these through its own events; a headless run has only the signals.
    if (options_.headless) eng::StopSignals::install();
    if (!setUp()) {
        // setUp() can fail after installing the host, for instance when no window opens, and the
        // host's hooks point at this runner.
        DesktopHost::uninstall();
        return exitCode_ == kExitAlreadyRunning ? kExitAlreadyRunning : kExitCannotStart;
    }
    const bool scripted = !options_.script.empty();
    int stopSignal = 0;
    while (!quit_) {
        // Between frames, so a stop never cuts a save short.
        if ((stopSignal = eng::StopSignals::stopSignal()) != 0) break;
        // Comes before the frame limit, so with --frames 100 a command due after frame 100 still
        // runs.
        if (!runDueCommands()) break;
        // With --frames 100 and --shot, the picture is requested while frame_ is 99, frame() draws
        // it and raises frame_ to 100, and the next round ends here.
        if (options_.frames && frame_ >= *options_.frames) break;
        // The last counted frame is the one the --shot picture shows.
        if (options_.frames && frame_ + 1 == *options_.frames && !options_.shot.empty() && !shotTaken_) {
            shot(options_.shot);
            // Tells finish() not to ask for the same picture again.
            shotTaken_ = true;
        }
        // A headless script without a frame count ends with its last command.
        if (options_.headless && scripted && !options_.frames && next_ >= script_.size() && waitFrames_ == 0 &&
            !hasDrag_)
            break;
        frame();
    }
    if (stopSignal != 0) {
        // Stopped from outside: what the run was asked to write at its end is not written.
        std::fprintf(stderr, "pairburst: stopped by %s at frame %lld\n", eng::StopSignals::name(stopSignal),
                     static_cast<long long>(frame_));
        // Replaces any code set earlier, such as the one for a failed screenshot.
        exitCode_ = kExitSignalBase + stopSignal;
    } else {
        // Also reached after a script command failed, so the final dump and picture show where the
        // run stopped.
        finish();
    }
    // The Director and the autorelease pool are emptied while loop_ and its window still exist;
    // app_ stays until the destructor.
    eng::Director::getInstance()->end();
    eng::AutoreleasePool::instance().drain();
    eng::Director::purge();
    loop_.reset();
    eng::AudioEngine::end();
    DesktopHost::uninstall();
    return exitCode_;
}
