/*
 * Brings the game up in a browser page without blocking it, then steps it from the browser's
 * animation frames. start() sets the folders, clock and host methods and lists the pictures to
 * load ahead; startStep() then queues itself again and again, each call doing the next stage, as
 * told by loop_, documentsRead_ and warmed_. The last stage launches GameApp and gives tickOf() to
 * the browser, and from there tick() turns passing time into fixed game frames. The callbacks hold
 * a bare pointer to the runner, so it must outlive them.
 */
#include "host/web/WebRunner.h"

#include <memory>

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "game/app/ContentStages.h"
#include "game/app/GameApp.h"
#include "game/app/GameScene.h"
#include "game/data/GlobalData.h"
#include "host/web/WebHost.h"

// These calls test for the page's object first, so the program also runs on a page that does not
// define it.
EM_JS(void, pb_page_first_frame, (), { if (Module.pbPage) Module.pbPage.firstFrame(); });
EM_JS(void, pb_page_saved, (), { if (Module.pbPage) Module.pbPage.saved(); });
EM_JS(void, pb_page_stopped, (), { if (Module.onAbort) Module.onAbort('the game did not start'); });
EM_JS(void, pb_page_waiting, (int waiting), { if (Module.pbPage && Module.pbPage.waiting) Module.pbPage.waiting(!!waiting); });

namespace {

// Drops the file's name: the page learns just that something was written.
void savedFile(const std::string&) { pb_page_saved(); }

void waitingForContent(bool waiting) { pb_page_waiting(waiting ? 1 : 0); }

}  // namespace

// Defined here because the header merely declares GameApp and FrameLoop, and unique_ptr needs the
// full types to destroy them.
WebRunner::WebRunner() = default;

WebRunner::~WebRunner() {
    // Cleared before the game ends, so a write made during its end no longer calls the page.
    eng::FileUtils::setWriteListener(nullptr);
    app_.reset();  // the game ends first, while the rest of the runner still stands
}

// True means the start is queued, not that the game runs; a failure in a later step reaches the
// page through pb_page_stopped().
bool WebRunner::start(const Options& options) {
    auto* files = eng::FileUtils::getInstance();
    files->setWritablePath(options.dataDir);
    files->setSearchPaths({options.assetsDir});
    eng::FileUtils::setWriteListener(savedFile);
    if (options.now) eng::Clock::setFixedStart(*options.now);
    // Sound starts with the first touch (pb_unlock_sound), where the browser allows it.
    eng::AudioEngine::getInstance()->holdDeviceUntilOpened();
    if (options.contentStage) {
        ContentStages::startWithFirstStage();
        ContentStages::setArrived(*options.contentStage);
        ContentStages::setWaitListener(waitingForContent);
    }

    GameScene::Start start;
    start.seed = options.seed;
    start.level = options.startLevel;
    GameScene::setStart(start);

    WebHostConfig host;
    host.screenWidth = [] { return static_cast<int>(eng::Director::getInstance()->getFrameSize().width); };
    host.screenHeight = [] { return static_cast<int>(eng::Director::getInstance()->getFrameSize().height); };
    WebHost::install(std::move(host));

    if (!EM_ASM_INT({ return Module.canvas ? 1 : 0; })) {
        eng::log("web: no canvas to draw on");
        return false;
    }
    if (options.contentStage) {
        // The first pack is all there is in the asset folder yet: its pictures and fonts, made
        // ready before the game builds its first scene.
        std::error_code ec;
        // An error in opening or advancing ends the walk without throwing; names not reached are
        // just not loaded ahead.
        for (auto it = std::filesystem::recursive_directory_iterator(options.assetsDir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            // Relative to the search path set above: /assets/ui/a.png is listed as ui/a.png.
            const std::string name = std::filesystem::relative(it->path(), options.assetsDir, ec).generic_string();
            const std::string ext = it->path().extension().string();
            if (ext == ".png" || ext == ".jpg" || ext == ".fnt") toWarm_.push_back(name);
        }
        // Directory order is unspecified; sorting makes the loading order the same on each start.
        std::sort(toWarm_.begin(), toWarm_.end());
    }
    emscripten_async_call(startStep, this, 0);
    return true;
}

// The browser API takes a plain function and a pointer, so this hands the call on to the object.
void WebRunner::startStep(void* self) { static_cast<WebRunner*>(self)->startStep(); }

// Each step is a task of its own, so the page answers between them; the pictures go a few at a
// time, as many as fit into a short slice.
void WebRunner::startStep() {
    constexpr double kSliceMs = 10;
    const double began = emscripten_get_now();
    // The branches are the stages in order. The loop comes first because pictures can go to the
    // GPU only once it has opened the canvas.
    if (!loop_) {
        loop_ = std::make_unique<eng::FrameLoop>();
        eng::FrameLoop::Options window;  // the canvas' CSS size decides; these only seed it
        if (!loop_->open(window)) {
            eng::log("web: no canvas to draw on");
            pb_page_stopped();
            return;
        }
    } else if (!documentsRead_) {
        documentsRead_ = true;
        GlobalData::Instance();  // the configuration and the save, parsed
    } else if (warmed_ < toWarm_.size()) {
        // Loads at least one item per call, however slow. At 4 ms each, three fit: the check
        // passes at 4 and 8 ms and fails at 12.
        do {
            const std::string& name = toWarm_[warmed_++];
            // The size test comes first because size() - 4 would wrap round for a shorter name.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".fnt") == 0)
                eng::BitmapFont::get(name);
            else
                eng::TextureCache::getInstance()->addImage(name);  // decoded and on the GPU
        } while (warmed_ < toWarm_.size() && emscripten_get_now() - began < kSliceMs);
    } else {
        toWarm_.clear();
        app_ = std::make_unique<GameApp>();
        if (!app_->launch()) {
            eng::log("web: the game did not start");
            pb_page_stopped();
            return;
        }
        // A rate of 0 means the browser's animation frames, and the last 0 makes the call return
        // at once. No further step is queued after it.
        emscripten_set_main_loop_arg(tickOf, this, 0, 0);
        return;
    }
    emscripten_async_call(startStep, this, 0);
}

void WebRunner::tickOf(void* self) { static_cast<WebRunner*>(self)->tick(emscripten_get_now()); }

void WebRunner::tick(double nowMs) {
    if (!loop_ || loop_->isStopped()) return;
    // The count can be 0: on a 120 Hz screen a tick holds half a game frame, so about every second
    // tick steps one.
    for (int i = clock_.advance(nowMs / 1000.0); i > 0; --i) {
        loop_->step();
        ++frames_;
    }
    // nowMs must come from the same clock as emscripten_get_now(), as it does in tickOf().
    busyMs_ += emscripten_get_now() - nowMs;
    // The first tick may step nothing, so the page is told after a frame has really run.
    if (!firstFrameTold_ && frames_ > 0) {
        firstFrameTold_ = true;
        pb_page_first_frame();
    }
    auto* app = eng::Application::getInstance();
    if (musicWaiting_ && app && !app->isInBackground()) {
        // Cleared before playing, so each arrival starts the music once; while the game is in the
        // background the flag stays set.
        musicWaiting_ = false;
        eng::AudioEngine::getInstance()->playMissingMusic();
    }
}

void WebRunner::back() { eng::Director::getInstance()->dispatchBackKey(); }

// Just a flag, since the files can arrive before the game is up; tick() acts on it.
void WebRunner::musicArrived() { musicWaiting_ = true; }

// Scales from frame pixels to CSS pixels: with a frame 1600 wide shown at 800 CSS pixels, x 400
// becomes 200. While the frame has no size, the unscaled value is returned, which avoids a
// division by zero.
void WebRunner::designToPage(float x, float y, double& pageX, double& pageY) const {
    eng::Director* d = eng::Director::getInstance();
    eng::Vec2 px = d->convertDesignToFrame(eng::Vec2(x, y));
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const eng::Size& frame = d->getFrameSize();
    pageX = frame.width > 0 ? px.x * cssWidth / frame.width : px.x;
    pageY = frame.height > 0 ? px.y * cssHeight / frame.height : px.y;
}
