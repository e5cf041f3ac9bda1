// One frame of 300 animated sprites: action and scheduler update plus draw submission to the
// null renderer, reported as a share of the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Fills the scene with a fixed, repeatable mix. Textures cycle by 3 and z-orders by 4, so
// neighbours in creation order differ in both. Even sprites get two endless actions and odd ones
// three, which makes 750 for 300 sprites.
void populate(Scene* scene, int count) {
    Image img;
    img.resize(80, 80);
    Texture2D* textures[3] = {Texture2D::createWithImage(img), Texture2D::createWithImage(img),
                              Texture2D::createWithImage(img)};
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::createWithTexture(textures[i % 3]);
        // The remainders keep x in 40..599 and y in 40..919. Sprite 20 lands at 40 + 740 % 560 =
        // 220 and 40 + 1060 % 880 = 220.
        s->setPosition(float(40 + (i * 37) % 560), float(40 + (i * 53) % 880));
        // Runs from 128 to 255, the most a uint8_t holds.
        s->setOpacity(uint8_t(128 + i % 128));
        s->runAction(RepeatForever::create(RotateBy::create(1.f + float(i % 5), 360.f)));
        s->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(20, 0)),
                                                            MoveBy::create(0.5f, Vec2(-20, 0)))));
        if (i % 2) s->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, 1.2f),
                                                                       ScaleTo::create(0.3f, 1.f))));
        scene->addChild(s, i % 4);
    }
}

void BM_Frame300Sprites(benchmark::State& state) {
    Director* d = Director::getInstance();
    NullRenderer renderer;
    d->setRenderer(&renderer);
    Scene* scene = Scene::create();
    populate(scene, 300);
    d->runWithScene(scene);
    // One untimed frame first, so that work done only on the first frame stays out of the mean.
    d->mainLoop();

    double totalMs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        d->mainLoop();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    double perFrame = totalMs / double(state.iterations());
    state.counters["ms_per_frame"] = perFrame;
    // A mean of 0.5 ms gives 100 x 0.5 / 16.67, about 3 percent.
    state.counters["budget_share_pct"] = 100.0 * perFrame / kFrameBudgetMs;
    // The statistics belong to the local renderer and are read before it is detached from the
    // director, which outlives this function.
    state.counters["batches"] = renderer.stats().batches;
    state.counters["triangles"] = renderer.stats().triangles;
    d->setRenderer(nullptr);
    Director::purge();
}
BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
