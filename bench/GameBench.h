#pragma once
// Set-up shared by the benches that run the whole game: the built assets next to the program,
// a fresh writable folder and the silent audio device; one page change; the teardown.

#include <filesystem>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/app/GameScene.h"
#include "game/app/LoadingLayer.h"
#include "game/data/GlobalData.h"
#include "game/core/RunState.h"

namespace gamebench {

inline void useAssetsAndFreshData(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    eng::FileUtils::getInstance()->setSearchPaths({(exe.parent_path() / ".." / "assets").string()});
    const fs::path data = fs::temp_directory_path() / ("pairburst-bench-" + name);
    fs::remove_all(data, ec);
    eng::FileUtils::getInstance()->setWritablePath(data.string());
    eng::AudioEngine::useDummyDevice();
}

// Asks for a page behind the cover and runs the frame that builds it.
inline void showPage(GameScene* scene, int page) {
    auto* cover = LoadingLayer::create();
    cover->setLoadingPageID(page, scene->getContentNode());
    cover->changeLayer();
    eng::Director::getInstance()->mainLoop();
}

inline void endGame() {
    eng::Director::getInstance()->end();
    eng::AutoreleasePool::instance().drain();
    eng::Director::purge();
    eng::NotificationCenter::purge();
    GlobalData::Clean();
    RunState::current() = {};
    eng::UserDefault::purge();
}

}  // namespace gamebench
