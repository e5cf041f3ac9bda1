// Start-up and page-change work, as shares of their budgets: start-up (everything but the logo
// the game shows on purpose) under 0.3 s, a page change building its page under 50 ms. Uses the
// build's asset folder beside the bench programs when there is one. The page change runs with
// the texture cache keeping no dropped pictures (every page decodes its pictures again) and with
// its default budget. The dense cases run the same at 1080 × 2340, where the dense picture set
// loads (four times the pixels to decode).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/scene/Director.h"
#include "engine/render/TextureCache.h"
#include "GameBench.h"
#include "game/app/GameApp.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kStartUpBudget = 0.3;
constexpr double kPageBudget = 0.050;

const eng::Size kDesignWindow(640, 960), kDenseWindow(1080, 2340);

void startUp(benchmark::State& state, eng::Size window) {
    gamebench::useAssetsAndFreshData("startup");
    double seconds = 0;
    for (auto _ : state) {
        eng::Director::getInstance()->setFrameSize(window);
        const auto t0 = Clock::now();
        {
            GameApp app;
            app.launch();
            auto* scene = static_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
            scene->loadLvData();
            scene->enterGame(nullptr);
            eng::Director::getInstance()->mainLoop();
            seconds += std::chrono::duration<double>(Clock::now() - t0).count();
            state.PauseTiming();
            gamebench::endGame();
            state.ResumeTiming();
        }
    }
    state.counters["share_of_0.3s"] =
        benchmark::Counter(seconds / kStartUpBudget, benchmark::Counter::kAvgIterations);
}
void BM_StartUp(benchmark::State& state) { startUp(state, kDesignWindow); }
void BM_DenseStartUp(benchmark::State& state) { startUp(state, kDenseWindow); }
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseStartUp)->Unit(benchmark::kMillisecond);

void pageChange(benchmark::State& state, eng::Size window) {
    gamebench::useAssetsAndFreshData("startup");
    eng::Director::getInstance()->setFrameSize(window);
    eng::TextureCache::getInstance()->setKeptBudget(static_cast<std::size_t>(state.range(0)) << 20);
    GameScene::setStart({1, 1, false, {}});
    GameApp app;
    app.launch();
    auto* scene = static_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    double seconds = 0;
    int page = 1;
    for (auto _ : state) {
        page = page % 5 + 1;
        const auto t0 = Clock::now();
        gamebench::showPage(scene, page);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["share_of_50ms"] = benchmark::Counter(seconds / kPageBudget, benchmark::Counter::kAvgIterations);
    gamebench::endGame();
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::TextureCache::getInstance()->setKeptBudget(eng::TextureCache::kDefaultKeptBudget);
}
void BM_PageChange(benchmark::State& state) { pageChange(state, kDesignWindow); }
void BM_DensePageChange(benchmark::State& state) { pageChange(state, kDenseWindow); }
BENCHMARK(BM_PageChange)
    ->ArgName("keptMB")
    ->Arg(0)
    ->Arg(int64_t(eng::TextureCache::kDefaultKeptBudget >> 20))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DensePageChange)
    ->ArgName("keptMB")
    ->Arg(0)
    ->Arg(int64_t(eng::TextureCache::kDefaultKeptBudget >> 20))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
