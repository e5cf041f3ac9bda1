// Building the title page and the world map on a page change, each as a share of the 50 ms a
// page change may take. The map is the heavy one: its decorations and level cells. The second
// argument is the texture cache's budget for dropped pictures in MB: 0 decodes every picture of
// the page again after the cover drops them, as the cache did before it kept any.
//
// Then the first map build of a run, cold: a fresh process shows the logo for its 5 s and the
// title, and the player taps start. What the logo prepares is the difference between decoding
// every picture of the map then, and finding them decoded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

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
    GameScene::setStart({1, 1, false, {}});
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

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A fresh start up to the title, as a player sees it; `prepare` false throws away what the logo
// prepared, as if it had prepared nothing. The first map build is timed, on the clock and as
// processor time of this thread (which other programs on a busy machine do not stretch).
void BM_FirstMapBuildCold(benchmark::State& state) {
    const bool prepare = state.range(0) != 0;
    double seconds = 0, cpuSeconds = 0, kept = 0;
    std::size_t decodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gamebench::useAssetsAndFreshData("first-map");
        auto* textures = eng::TextureCache::getInstance();
        textures->removeAllTextures();
        GameScene::setStart({});
        {
            GameApp app;
            app.launch();
            auto* scene = static_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
            // The 5 s logo, the level document, half a second, the title.
            for (int frame = 0; frame < 5 * 60 + 45; ++frame) eng::Director::getInstance()->mainLoop();
            kept += double(textures->keptBytes()) / double(1 << 20);
            if (!prepare) textures->removeKeptImages();
            const std::size_t before = textures->decodes();
            state.ResumeTiming();
            const auto t0 = Clock::now();
            const double c0 = threadSeconds();
            gamebench::showPage(scene, 2);
            cpuSeconds += threadSeconds() - c0;
            seconds += std::chrono::duration<double>(Clock::now() - t0).count();
            state.PauseTiming();
            decodes += textures->decodes() - before;
            gamebench::endGame();
        }
        state.ResumeTiming();
    }
    state.counters["share_of_50ms"] =
        benchmark::Counter(seconds / kPageBudget, benchmark::Counter::kAvgIterations);
    state.counters["cpu_share_of_50ms"] =
        benchmark::Counter(cpuSeconds / kPageBudget, benchmark::Counter::kAvgIterations);
    state.counters["decodes"] = benchmark::Counter(double(decodes), benchmark::Counter::kAvgIterations);
    state.counters["kept_MB_after_logo"] = benchmark::Counter(kept, benchmark::Counter::kAvgIterations);
    eng::TextureCache::getInstance()->removeAllTextures();
}
BENCHMARK(BM_FirstMapBuildCold)
    ->ArgName("logoPrepares")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
