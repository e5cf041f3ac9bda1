// Resident memory while a level plays, as a share of the 200 MB budget. The worst case the
// texture cache allows: every page is visited first, so the pictures it keeps after page changes
// are all held, then level 100 plays for 3000 frames with a bot tapping a linkable pair once a
// second. Memory is read from the kernel, peak and current, after the level has played. The
// argument is the cache's budget for dropped pictures in MB (0 keeps none). Run one case per
// process for a clean peak: --benchmark_filter=keptMB:80/
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/app/GameApp.h"
#include "game/app/GameScene.h"
#include "game/app/LoadingLayer.h"
#include "game/app/ScreenProbe.h"
#include "game/data/GlobalData.h"

namespace fs = std::filesystem;

namespace {

constexpr double kBudgetMB = 200.0;
constexpr int kLevel = 100;
constexpr int kFrames = 3000;
constexpr int kTapEvery = 60;

// A field of /proc/self/status ("VmRSS", "VmHWM") in MB; 0 when it cannot be read.
double statusMB(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double mb = 0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            mb = std::strtod(line + n + 1, nullptr) / 1024.0;
            break;
        }
    }
    std::fclose(f);
    return mb;
}

void showPage(GameScene* scene, int page) {
    auto* cover = LoadingLayer::create();
    cover->setLoadingPageID(page, scene->getContentNode());
    cover->changeLayer();
    eng::Director::getInstance()->mainLoop();
}

void tap(eng::Vec2 p) {
    auto& touches = eng::Director::getInstance()->getTouchDispatcher();
    touches.touchBegan(0, p);
    touches.touchEnded(0, p);
}

void BM_LevelMemory(benchmark::State& state) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    eng::FileUtils::getInstance()->setSearchPaths({(exe.parent_path() / ".." / "assets").string()});
    const fs::path data = fs::temp_directory_path() / "pairburst-bench-memory";
    eng::TextureCache::getInstance()->setKeptBudget(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        fs::remove_all(data, ec);
        eng::FileUtils::getInstance()->setWritablePath(data.string());
        eng::AudioEngine::useDummyDevice();
        GameScene::setStart({1, kLevel, false});
        GameApp app;
        app.launch();
        auto* scene = static_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
        for (int round = 0; round < 2; ++round)
            for (int page : {1, 2, 3, 5, 4}) showPage(scene, page);
        state.counters["kept_MB"] = double(eng::TextureCache::getInstance()->keptBytes()) / (1 << 20);
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame % kTapEvery == kTapEvery - 1)
                if (auto pair = ScreenProbe::linkablePair()) {
                    tap(pair->first);
                    tap(pair->second);
                }
            eng::Director::getInstance()->mainLoop();
        }
        const double peak = statusMB("VmHWM");
        state.counters["resident_MB"] = statusMB("VmRSS");
        state.counters["peak_MB"] = peak;
        state.counters["share_of_200MB"] = peak / kBudgetMB;
        eng::Director::getInstance()->end();
        eng::AutoreleasePool::instance().drain();
        eng::Director::purge();
        eng::NotificationCenter::purge();
        GlobalData::Clean();
        eng::UserDefault::purge();
        eng::TextureCache::getInstance()->removeAllTextures();
    }
    eng::TextureCache::getInstance()->setKeptBudget(eng::TextureCache::kDefaultKeptBudget);
}
BENCHMARK(BM_LevelMemory)
    ->ArgName("keptMB")
    ->Arg(0)
    ->Arg(int64_t(eng::TextureCache::kDefaultKeptBudget >> 20))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
