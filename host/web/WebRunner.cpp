#include "host/web/WebRunner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FrameLoop.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "game/app/ContentStages.h"
#include "game/app/GameApp.h"
#include "game/app/GameScene.h"
#include "host/web/WebHost.h"

EM_JS(void, pb_page_first_frame, (), { if (Module.pbPage) Module.pbPage.firstFrame(); });
EM_JS(void, pb_page_saved, (), { if (Module.pbPage) Module.pbPage.saved(); });
EM_JS(void, pb_page_waiting, (int waiting), { if (Module.pbPage && Module.pbPage.waiting) Module.pbPage.waiting(!!waiting); });

namespace {

void savedFile(const std::string&) { pb_page_saved(); }

void waitingForContent(bool waiting) { pb_page_waiting(waiting ? 1 : 0); }

}  // namespace

WebRunner::WebRunner() = default;

WebRunner::~WebRunner() {
    eng::FileUtils::setWriteListener(nullptr);
    delete app_;
}

bool WebRunner::start(const Options& options) {
    auto* files = eng::FileUtils::getInstance();
    files->setWritablePath(options.dataDir);
    files->setSearchPaths({options.assetsDir});
    eng::FileUtils::setWriteListener(savedFile);
    if (options.now) eng::Clock::setFixedStart(*options.now);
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

    loop_ = std::make_unique<eng::FrameLoop>();
    eng::FrameLoop::Options window;  // the canvas' CSS size decides; these only seed it
    if (!loop_->open(window)) {
        eng::log("web: no canvas to draw on");
        return false;
    }
    app_ = new GameApp();
    return app_->launch();
}

void WebRunner::tick(double nowMs) {
    if (!loop_ || loop_->isStopped()) return;
    for (int i = clock_.advance(nowMs / 1000.0); i > 0; --i) {
        loop_->step();
        ++frames_;
    }
    busyMs_ += emscripten_get_now() - nowMs;
    if (!firstFrameTold_ && frames_ > 0) {
        firstFrameTold_ = true;
        pb_page_first_frame();
    }
    auto* app = eng::Application::getInstance();
    if (musicWaiting_ && app && !app->isInBackground()) {
        musicWaiting_ = false;
        eng::AudioEngine::getInstance()->playMissingMusic();
    }
}

void WebRunner::back() { eng::Director::getInstance()->dispatchBackKey(); }

void WebRunner::musicArrived() { musicWaiting_ = true; }

void WebRunner::designToPage(float x, float y, double& pageX, double& pageY) const {
    eng::Director* d = eng::Director::getInstance();
    eng::Vec2 px = d->convertDesignToFrame(eng::Vec2(x, y));
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const eng::Size& frame = d->getFrameSize();
    pageX = frame.width > 0 ? px.x * cssWidth / frame.width : px.x;
    pageY = frame.height > 0 ? px.y * cssHeight / frame.height : px.y;
}
