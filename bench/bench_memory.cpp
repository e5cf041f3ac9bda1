// Resident memory while a level plays, as a share of the 200 MB budget. The worst case the
// texture cache allows: every page is visited first, so the pictures it keeps after page changes
// are all held, then level 100 plays for 3000 frames with a bot tapping a linkable pair once a
// second. Memory is read from the kernel, peak and current, after the level has played. The
// argument is the cache's budget for dropped pictures in MB (0 keeps none). Run one case per
// process for a clean peak: --benchmark_filter=BM_LevelMemory/keptMB:80/. The dense case plays
// the same at 1080 × 2340, where the dense picture set loads.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "GameBench.h"
#include "game/app/GameApp.h"
#include "game/core/ScreenProbe.h"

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

void tap(eng::Vec2 p) {
    auto& touches = eng::Director::getInstance()->getTouchDispatcher();
    touches.touchBegan(0, p);
    touches.touchEnded(0, p);
}

// The window decides the picture set: at 1080 × 2340 the dense set (four times the pixels).
void levelMemory(benchmark::State& state, eng::Size window) {
    eng::TextureCache::getInstance()->setKeptBudget(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        gamebench::useAssetsAndFreshData("memory");
        eng::Director::getInstance()->setFrameSize(window);
        GameScene::setStart({1, kLevel, false, {}});
        GameApp app;
        app.launch();
        auto* scene = static_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
        for (int round = 0; round < 2; ++round)
            for (int page : {1, 2, 3, 5, 4}) gamebench::showPage(scene, page);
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
        gamebench::endGame();
        eng::TextureCache::getInstance()->removeAllTextures();
    }
    eng::TextureCache::getInstance()->setKeptBudget(eng::TextureCache::kDefaultKeptBudget);
}

void BM_LevelMemory(benchmark::State& state) { levelMemory(state, eng::Size(640, 960)); }
void BM_DenseLevelMemory(benchmark::State& state) { levelMemory(state, eng::Size(1080, 2340)); }

BENCHMARK(BM_LevelMemory)
    ->ArgName("keptMB")
    ->Arg(0)
    ->Arg(int64_t(eng::TextureCache::kDefaultKeptBudget >> 20))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseLevelMemory)
    ->ArgName("keptMB")
    ->Arg(0)
    ->Arg(int64_t(eng::TextureCache::kDefaultKeptBudget >> 20))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
