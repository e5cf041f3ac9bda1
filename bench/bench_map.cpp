// Building the title page and the world map on a page change, each as a share of the 50 ms a
// page change may take. The map is the heavy one: its decorations and level cells. The second
// argument is the texture cache's budget for dropped pictures in MB: 0 decodes every picture of
// the page again after the cover drops them, as the cache did before it kept any.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/scene/Director.h"
#include "engine/render/TextureCache.h"
#include "GameBench.h"
#include "game/app/GameApp.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kPageBudget = 0.050;

void BM_BuildPage(benchmark::State& state) {
    gamebench::useAssetsAndFreshData("map");
    eng::TextureCache::getInstance()->setKeptBudget(static_cast<std::size_t>(state.range(1)) << 20);
    GameScene::setStart({1, 1, false});
    GameApp app;
    app.launch();
    auto* scene = static_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    const int page = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        // Start from an empty content node each time, so only the page itself is measured.
        state.PauseTiming();
        gamebench::showPage(scene, 5);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        gamebench::showPage(scene, page);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["share_of_50ms"] = benchmark::Counter(seconds / kPageBudget, benchmark::Counter::kAvgIterations);
    gamebench::endGame();
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::TextureCache::getInstance()->setKeptBudget(eng::TextureCache::kDefaultKeptBudget);
}
BENCHMARK(BM_BuildPage)
    ->ArgNames({"page", "keptMB"})
    ->ArgsProduct({{1, 2}, {0, int64_t(eng::TextureCache::kDefaultKeptBudget >> 20)}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
