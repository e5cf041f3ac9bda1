// One frame of the busiest visuals a page shows: a scrolling 100-row table view, twelve
// skeletal animations of eight bones and three sparkles of 60 particles, updated and drawn on
// the null renderer, reported as a share of the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"

using namespace eng;

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

class Rows : public TableViewDataSource {
public:
    explicit Rows(Texture2D* t) : texture(t) {}
    Size cellSizeForTable(TableView*) override { return Size(640, 160); }
    unsigned numberOfCellsInTableView(TableView*) override { return 100; }
    // A dequeued cell still holds its six sprites and goes back as it is: the rows all look alike,
    // so the index is ignored and only a new cell needs filling. The sprites stand 100 apart from
    // x = 60 to 560, at half the row height.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            for (int i = 0; i < 6; ++i) {
                Sprite* s = Sprite::createWithTexture(texture);
                s->setPosition(Vec2(60.f + 100.f * i, 80.f));
                cell->addChild(s);
            }
        }
        return cell;
    }
    Texture2D* texture;
};

// Writes a skeleton and its picture to the temp directory and returns the skeleton's path, which
// the caller registers and later deletes. b0 is the root and b1 to b7 hang directly from it. The
// JSON gives the skeleton no name; the caller creates it as "bench", the file name without its
// extension.
std::string writeExport() {
    std::string bones, track;
    for (int i = 0; i < 8; ++i) {
        std::string n = "b" + std::to_string(i);
        bones += std::string(i ? "," : "") + "{\"name\":\"" + n + "\"" + (i ? ",\"parent\":\"b0\"" : "") +
                 ",\"image\":\"bench_bone.png\",\"x\":" + std::to_string(i * 5) + "}";
        // Rotation is 0 at frame 0 and again at frame 60, the movement's duration, so the loop
        // closes without a jump in angle.
        track += std::string(i ? "," : "") + "\"" + n +
                 "\":[{\"frame\":0,\"rotation\":0,\"easing\":\"inOutQuad\"},{\"frame\":30,\"rotation\":90,"
                 "\"scaleX\":1.2,\"opacity\":100},{\"frame\":60,\"rotation\":0}]";
    }
    std::string json = "{\"size\":[200,200],\"bones\":[" + bones + "],\"movements\":[{\"name\":\"bench_0\","
                       "\"duration\":60,\"loop\":true,\"bones\":{" + track + "}}]}";
    Image bone;
    bone.resize(24, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 24; ++x) bone.setPixel(x, y, {200, 120, 40, 255});
    bone.savePng((std::filesystem::temp_directory_path() / "bench_bone.png").string());
    std::string path = (std::filesystem::temp_directory_path() / "bench.ExportJson").string();
    std::ofstream(path) << json;
    return path;
}

// The benchmark library may call this several times while it settles on an iteration count, so
// each call builds its whole setup and takes it down again.
void BM_FrameVisuals(benchmark::State& state) {
    Director* d = Director::getInstance();
    NullRenderer renderer;
    d->setRenderer(&renderer);
    Image img;
    img.resize(64, 64);
    Texture2D* texture = Texture2D::createWithImage(img);
    // Keeps the texture past the frames run below, since rows holds only a plain pointer to it;
    // the release() at the end pairs with this.
    texture->retain();
    std::string path = writeExport();
    ArmatureDataManager::getInstance()->addArmatureFileInfo(path);

    Scene* scene = Scene::create();
    Rows rows(texture);
    TableView* table = TableView::create(&rows, Size(640, 960));
    scene->addChild(table);
    for (int i = 0; i < 12; ++i) {
        Armature* a = Armature::create("bench");
        // Four columns by three rows: i = 5 gives column 1, row 1, so (240, 450).
        a->setPosition(Vec2(80.f + 160.f * (i % 4), 200.f + 250.f * (i / 4)));
        a->getAnimation()->play("bench_0");
        scene->addChild(a);
    }
    for (int i = 0; i < 3; ++i) {
        ParticleConfig c;
        c.maxParticles = 60;
        c.life = 1.f;
        c.angleVar = 180.f;
        c.speed = 100.f;
        c.startSize = 16.f;
        ParticleSystem* p = ParticleSystem::createWithConfig(c);
        p->setTexture(texture);
        p->setPosition(Vec2(160.f + 160.f * i, 480.f));
        scene->addChild(p);
    }
    d->runWithScene(scene);
    // 90 frames are 1.5 s at 60 a second, longer than the 1 s life set above, so the first
    // particles have expired before timing starts.
    for (int i = 0; i < 90; ++i) d->mainLoop();  // particles reach their steady count

    double totalMs = 0;
    float y = table->minContainerOffset().y;
    for (auto _ : state) {
        // Scrolls 13 per frame and jumps back to the minimum once past 0, so the run can be any
        // length. A row is 160 high, so a new one comes up about every 12 frames and cell reuse is
        // part of the measured cost.
        y += 13.f;
        if (y > 0.f) y = table->minContainerOffset().y;
        auto t0 = std::chrono::steady_clock::now();
        table->setContentOffset(Vec2(0, y));
        d->mainLoop();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    double perFrame = totalMs / double(state.iterations());
    state.counters["ms_per_frame"] = perFrame;
    state.counters["budget_share_pct"] = 100.0 * perFrame / kFrameBudgetMs;
    state.counters["triangles"] = renderer.stats().triangles;
    // The director is detached from the renderer and purged while renderer and rows, both locals
    // it reaches by address, still exist.
    d->setRenderer(nullptr);
    Director::purge();
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(path);
    std::filesystem::remove(path);
    std::filesystem::remove(std::filesystem::temp_directory_path() / "bench_bone.png");
    texture->release();
}

}  // namespace

BENCHMARK(BM_FrameVisuals)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
