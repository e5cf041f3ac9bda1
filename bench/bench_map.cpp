// Building the title page and the world map on a page change, each as a share of the 50 ms a
// page change may take. The map is the heavy one: its decorations and level cells.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/app/GameApp.h"
#include "game/app/GameScene.h"
#include "game/app/LoadingLayer.h"
#include "game/data/GlobalData.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kPageBudget = 0.050;

void BM_BuildPage(benchmark::State& state) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    eng::FileUtils::getInstance()->setSearchPaths({(exe.parent_path() / ".." / "assets").string()});
    const fs::path data = fs::temp_directory_path() / "pairburst-bench-map";
    fs::remove_all(data, ec);
    eng::FileUtils::getInstance()->setWritablePath(data.string());
    eng::AudioEngine::useDummyDevice();
    GameScene::setStart({1, 1, false});
    GameApp app;
    app.launch();
    auto* scene = static_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    const int page = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        // Start from an empty content node each time, so only the page itself is measured.
        state.PauseTiming();
        auto* back = LoadingLayer::create();
        back->setLoadingPageID(5, scene->getContentNode());
        back->changeLayer();
        eng::Director::getInstance()->mainLoop();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        auto* cover = LoadingLayer::create();
        cover->setLoadingPageID(page, scene->getContentNode());
        cover->changeLayer();
        eng::Director::getInstance()->mainLoop();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["share_of_50ms"] = benchmark::Counter(seconds / kPageBudget, benchmark::Counter::kAvgIterations);
    eng::Director::getInstance()->end();
    eng::AutoreleasePool::instance().drain();
    eng::Director::purge();
    eng::NotificationCenter::purge();
    GlobalData::Clean();
    eng::UserDefault::purge();
}
BENCHMARK(BM_BuildPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
