// Frames as shares of the 16.7 ms frame budget. First 300 animated sprites (action and scheduler
// update plus draw submission to the null renderer). Then the game's own screens, each drawn by
// the null renderer and by the SDL renderer on an offscreen target (OpenGL through EGL where the
// offscreen video driver gives it, else the software renderer), and by the software renderer
// itself: a plain level, level 1 with its tutorial overlay (the dim layer with holes), the world
// map, the pause dialog over a level, the lucky spin turning, and level 1 with its tutorial hidden.
// The report judges the budgets: the tutorial frame at most 1.3 times the plain level frame (and,
// for the tutorial's own cost, the same board without it), and every frame under 5 % of the
// budget with the OpenGL renderer (the software renderer's frames are reported, not judged).
#include <benchmark/benchmark.h>

#include <json/json.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameBench.h"
#include "JudgedRuns.h"
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameApp.h"
#include "game/core/ScreenProbe.h"
#include "game/daily/LuckySpinLayer.h"
#include "game/guide/GuideLayer.h"

using namespace eng;

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

void populate(Scene* scene, int count) {
    Image img;
    img.resize(80, 80);
    Texture2D* textures[3] = {Texture2D::createWithImage(img), Texture2D::createWithImage(img),
                              Texture2D::createWithImage(img)};
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::createWithTexture(textures[i % 3]);
        s->setPosition(float(40 + (i * 37) % 560), float(40 + (i * 53) % 880));
        s->setOpacity(uint8_t(128 + i % 128));
        s->runAction(RepeatForever::create(RotateBy::create(1.f + float(i % 5), 360.f)));
        s->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(20, 0)), MoveBy::create(0.5f, Vec2(-20, 0)))));
        if (i % 2)
            s->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.3f, 1.f))));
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

// ---- the game's screens ----

// The last case is level 1 at the same moment with its tutorial hidden: the same board, so the
// tutorial's own cost shows apart from what differs between levels 1 and 3.
enum Screen { PlainLevel, TutorialLevel, WorldMap, DialogOverLevel, SpinTurning, TutorialHidden, kScreens };
const char* const kScreenNames[kScreens] = {"plain level (3)",           "level 1 with its tutorial",
                                            "world map",                 "pause dialog over a level",
                                            "lucky spin turning",        "level 1, tutorial hidden"};
enum Back { Null, Offscreen, Software, kBacks };

constexpr int kWidth = 640, kHeight = 960;

// The pixel renderers live for the process: the offscreen GL driver does not come back cleanly
// once torn down.
SdlRenderer* pixelRenderer(Back back) {
    static SdlRenderer* offscreen = SdlRenderer::createOffscreen(kWidth, kHeight).release();
    static SdlRenderer* software = SdlRenderer::createSoftware(kWidth, kHeight).release();
    return back == Offscreen ? offscreen : back == Software ? software : nullptr;
}

std::string backName(Back back) {
    if (back == Null) return "null";
    SdlRenderer* r = pixelRenderer(back);
    if (!r) return "none";
    if (back == Offscreen && r->kind() != SdlRenderer::Kind::OffscreenGL) return "software (no offscreen GL)";
    const std::string device = r->deviceName();
    return device.empty() ? r->backendName() : r->backendName() + "/" + device.substr(0, device.find(' '));
}

// Mesa's llvmpipe and softpipe are GL drivers that rasterise on the CPU.
bool cpuRasteriser(const std::string& name) {
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
}

void tapAt(Vec2 p) {
    auto& touches = Director::getInstance()->getTouchDispatcher();
    touches.touchBegan(0, p);
    touches.touchEnded(0, p);
}

bool press(const std::string& className, int id) {
    std::string error;
    auto p = ScreenProbe::findPressPoint(Director::getInstance()->getRunningScene(), className, id, error);
    if (!p) {
        std::fprintf(stderr, "bench_frame: press %s %d: %s\n", className.c_str(), id, error.c_str());
        return false;
    }
    tapAt(*p);
    return true;
}

// Frames as the desktop runs them, with the design size handed to a pixel renderer each frame.
void frames(SdlRenderer* pixels, int count) {
    Director* d = Director::getInstance();
    for (int i = 0; i < count; ++i) {
        if (pixels) pixels->setDesignSize(d->getWinSize());
        d->mainLoop();
    }
}

// Up to the tutorial's first tap, made as the bot makes it (what the tutorial lights is tapped
// once a second), and 45 frames on, when the step it opens has lit its holes; false when the
// tutorial never asks for a tap.
bool toFirstGuideStep(SdlRenderer* pixels) {
    for (int i = 0; i < 1200; ++i) {
        if (i % 60 == 59 && ScreenProbe::guideActive())
            if (auto target = ScreenProbe::guideTarget()) {
                tapAt(*target);
                frames(pixels, 45);
                return ScreenProbe::guideActive();
            }
        frames(pixels, 1);
    }
    return false;
}

void hideGuides(Node* node) {
    for (Node* child : node->getChildren()) {
        if (dynamic_cast<GuideLayer*>(child)) child->setVisible(false);
        else hideGuides(child);
    }
}

// Brings the game to the screen; false when it cannot be reached.
bool reach(Screen screen, SdlRenderer* pixels, GameApp& app) {
    gamebench::useAssetsAndFreshData("frame");
    // Game time runs by frames, as in a replayed run, so each case reaches the same moment.
    Clock::setFixedStart(1798000000);
    GameScene::Start start;
    start.seed = 5;
    start.level = screen == TutorialLevel || screen == TutorialHidden ? 1 : 3;
    GameScene::setStart(start);
    Director* d = Director::getInstance();
    d->setFrameSize(Size(float(kWidth), float(kHeight)));
    if (!app.launch()) return false;
    auto* scene = static_cast<GameScene*>(d->getRunningScene());
    switch (screen) {
        case PlainLevel:
            frames(pixels, 300);
            return true;
        // Through the first speech to the step that lights the first pair.
        case TutorialLevel:
            return toFirstGuideStep(pixels);
        case TutorialHidden:
            if (!toFirstGuideStep(pixels)) return false;
            hideGuides(d->getRunningScene());
            return true;
        case WorldMap:
            // The map as the player sees it after the first day's gifts are taken.
            gamebench::showPage(scene, 2);
            frames(pixels, 60);
            if (!press("RewardLayer", 0)) return false;
            frames(pixels, 120);
            if (!press("ShowItemsGiftLayer", 0)) return false;
            frames(pixels, 120);
            return true;
        case DialogOverLevel:
            frames(pixels, 300);
            if (!press("GameUILayer", 0)) return false;
            frames(pixels, 60);
            return true;
        case SpinTurning: {
            gamebench::showPage(scene, 2);
            frames(pixels, 60);
            Json::Value save = GlobalData::Instance()->getDataJsonValue();
            save["items"]["coin"] = 100000;
            GlobalData::Instance()->storeSave(save);
            LuckySpinLayer* spin = LuckySpinLayer::create();
            if (!spin) return false;
            d->getRunningScene()->addChild(spin, 100);
            frames(pixels, 30);
            if (!press("LuckySpinLayer", 1)) return false;
            frames(pixels, 30);  // past the start delay: the wheel turns for 9.6 s
            return !spin->isReady();
        }
        case kScreens:
            break;
    }
    return false;
}

// Optional pictures of what each case draws, for a person to check: PAIRBURST_BENCH_SHOTS=DIR.
void maybeShot(SdlRenderer* pixels, Screen screen, Back back) {
    const char* dir = std::getenv("PAIRBURST_BENCH_SHOTS");
    if (!dir || !*dir || !pixels) return;
    pixels->setDesignSize(Director::getInstance()->getWinSize());
    pixels->requestCapture();
    Director::getInstance()->mainLoop();
    pixels->saveCapture(std::string(dir) + "/frame-" + std::to_string(int(screen)) + "-" +
                        std::to_string(int(back)) + ".png");
}

void BM_GameFrame(benchmark::State& state) {
    const auto screen = Screen(state.range(0));
    const auto back = Back(state.range(1));
    NullRenderer null;
    SdlRenderer* pixels = pixelRenderer(back);
    if (back != Null && !pixels) {
        state.SkipWithError("no such renderer here");
        return;
    }
    Renderer* renderer = pixels ? static_cast<Renderer*>(pixels) : &null;
    Director* d = Director::getInstance();
    d->setRenderer(renderer);
    GameApp app;
    if (!reach(screen, pixels, app)) {
        state.SkipWithError("the screen could not be reached");
        d->setRenderer(nullptr);
        gamebench::endGame();
        return;
    }
    maybeShot(pixels, screen, back);
    double totalMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (pixels) pixels->setDesignSize(d->getWinSize());
        d->mainLoop();
        // A GL frame is counted once its pixels are done, not when its commands are queued.
        if (pixels) pixels->finishFrame();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double perFrame = totalMs / double(state.iterations());
    state.counters["ms_per_frame"] = perFrame;
    state.counters["budget_share_pct"] = 100.0 * perFrame / kFrameBudgetMs;
    state.counters["batches"] = renderer->stats().batches;
    state.counters["clips"] = renderer->stats().clips;
    state.counters["clip_targets"] = renderer->stats().clipTargets;
    state.SetLabel(backName(back));
    d->setRenderer(nullptr);
    gamebench::endGame();
    Clock::resetToSystem();
    TextureCache::getInstance()->removeAllTextures();
}
void gameFrames(benchmark::internal::Benchmark* bm) {
    bm->ArgNames({"screen", "renderer"});
    for (int s = 0; s < kScreens; ++s)
        for (int b = 0; b < kBacks; ++b) bm->Args({s, b});
}
// 120 frames a case: all within the lucky spin's 9.6 s turn (576 frames), and the software
// renderer is slow enough that more frames would tell no more.
BENCHMARK(BM_GameFrame)->Apply(gameFrames)->Iterations(120)->Unit(benchmark::kMicrosecond);

// After the usual table: milliseconds per frame of every screen with every renderer, and the
// budgets with their verdicts. With --benchmark_repetitions the means are judged.
class FrameReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (!benchreport::judged(r)) continue;
            if (r.run_name.function_name != "BM_GameFrame") continue;
            int screen = -1, back = -1;
            if (std::sscanf(r.run_name.args.c_str(), "screen:%d/renderer:%d", &screen, &back) != 2 || screen < 0 ||
                screen >= kScreens || back < 0 || back >= kBacks)
                continue;
            if (r.error_occurred) {
                skipped_.push_back(std::string(kScreenNames[screen]) + " / " + backName(Back(back)) + ": " +
                                   r.error_message);
                continue;
            }
            auto c = r.counters.find("ms_per_frame");
            if (c != r.counters.end()) ms_[{screen, back}] = double(c->second);
            if (auto t = r.counters.find("clip_targets"); t != r.counters.end())
                clipTargets_[{screen, back}] = double(t->second);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const std::string& s : skipped_) std::printf("skipped %s\n", s.c_str());
        if (ms_.empty()) return;
        const std::string offscreen = backName(Offscreen);
        const bool gl =
            pixelRenderer(Offscreen) && pixelRenderer(Offscreen)->kind() == SdlRenderer::Kind::OffscreenGL;
        std::printf("\nframe, ms (share of 16.7 ms)     null               %-18s software\n",
                    offscreen.c_str());
        for (int s = 0; s < kScreens; ++s) {
            std::printf("  %-28s", kScreenNames[s]);
            for (int b = 0; b < kBacks; ++b) {
                auto it = ms_.find({s, b});
                if (it == ms_.end())
                    std::printf(" %18s", "-");
                else
                    std::printf(" %7.3f (%5.1f %%)  ", it->second, 100 * it->second / kFrameBudgetMs);
            }
            auto t = clipTargets_.find({s, Offscreen});
            if (t != clipTargets_.end() && t->second > 0)
                std::printf("  %g clip(s) through targets", t->second);
            std::printf("\n");
        }
        auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
        for (int b : {Offscreen, Software}) {
            auto tutorial = ms_.find({TutorialLevel, b});
            if (tutorial == ms_.end()) continue;
            // Against level 3, as a player meets them; and against the same board without the
            // overlay, which is the tutorial's own cost.
            const std::pair<Screen, const char*> against[] = {{PlainLevel, "plain level (3)"},
                                                              {TutorialHidden, "level 1 without it"}};
            for (const auto& [other, name] : against) {
                auto it = ms_.find({other, b});
                if (it == ms_.end() || it->second <= 0) continue;
                const double ratio = tutorial->second / it->second;
                std::printf("  tutorial / %s, %s: %.2f (budget <= 1.3: %s)\n", name, backName(Back(b)).c_str(),
                            ratio, verdict(ratio <= 1.3));
            }
        }
        if (!gl) {
            std::printf("  no offscreen GL here: the 5 %% budget is the GL renderer's and is not judged\n");
            return;
        }
        if (cpuRasteriser(offscreen))
            std::printf("  the offscreen GL here is %s, which rasterises on the CPU: no GPU's frames\n",
                        offscreen.c_str());
        for (int s = 0; s < kScreens; ++s) {
            auto it = ms_.find({s, Offscreen});
            if (it == ms_.end()) continue;
            const double share = 100 * it->second / kFrameBudgetMs;
            std::printf("  %s, %s: %.2f %% of the 16.7 ms frame (budget < 5 %%: %s)\n", kScreenNames[s],
                        offscreen.c_str(), share, verdict(share < 5));
        }
    }

  private:
    std::map<std::pair<int, int>, double> ms_;
    std::map<std::pair<int, int>, double> clipTargets_;
    std::vector<std::string> skipped_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
