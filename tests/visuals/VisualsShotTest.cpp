/*
 * Renders a table, an armature and a particle system together through the software renderer, then
 * compares single pixels of the captured image with expected colours. Each object has its own area
 * of the 640 x 960 picture and a flat colour on black, so a probe can tell drawn, clipped and
 * moved content apart. The scene has to run for 30 frames before the capture, because the armature
 * probes expect a finished turn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Fixtures.h"
#include "Stage.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/nodes/LayerColor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TableView.h"

using namespace eng;

namespace {

// Rows alternating red and green, 100 high, in a 300 x 250 window at (40, 600).
class Stripes : public TableViewDataSource {
public:
    Size cellSizeForTable(TableView*) override { return Size(300, 100); }
    unsigned numberOfCellsInTableView(TableView*) override { return 10; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) cell = TableViewCell::create();
        // A dequeued cell still carries the stripe of its former row, so it is emptied before the
        // new colour goes in.
        cell->removeAllChildren();
        cell->addChild(LayerColor::create(idx % 2 ? Color4B{0, 255, 0, 255} : Color4B{255, 0, 0, 255}, 300, 100));
        return cell;
    }
};

Color4B at(const Image& img, float x, float y) {  // design point, y up
    // Image rows count from the top, so y is flipped: in a 960 high image, y 620 reads row 960 - 1
    // - 620 = 339.
    return img.pixel(static_cast<int>(x), img.height - 1 - static_cast<int>(y));
}

}  // namespace

TEST(VisualsShot, ListsClipAndArmaturesAndSparklesDraw) {
    Stage stage;
    std::unique_ptr<SdlRenderer> r = SdlRenderer::createSoftware(640, 960);
    ASSERT_TRUE(r);
    r->setClearColor({0, 0, 0, 255});
    // Replaces the recording renderer that Stage installed, which keeps vertices but produces no
    // pixels.
    Director::getInstance()->setRenderer(r.get());

    Stripes stripes;
    TableView* table = TableView::create(&stripes, Size(300, 250));
    table->setPosition(Vec2(40, 600));
    table->setContentOffset(Vec2(0, -150));  // rows 1 (green, 600..650 on screen) to 3
    stage.scene->addChild(table);

    writePng("shot/bone.png", 40, 100, {0, 0, 255, 255});
    // The pivot is the middle of the bone's lower edge, so the 40 x 100 picture stands on the
    // armature's position and swings about that point. Placed at (200, 300), it covers y 300 to
    // 400 at first and x 200 to 300 after the 90 degree turn.
    std::string exportPath = writeFixture("shot/ani_shot.ExportJson", R"({
      "size": [200, 200],
      "bones": [{"name": "arm", "image": "bone.png", "pivot": [0.5, 0.0]}],
      "movements": [{"name": "turn", "duration": 30,
                     "bones": {"arm": [{"frame": 0}, {"frame": 30, "rotation": 90}]}}]})");
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(exportPath));
    Armature* arm = Armature::create("ani_shot");
    arm->setPosition(Vec2(200, 300));
    arm->getAnimation()->play("turn");
    stage.scene->addChild(arm);

    writePng("shot/spark.png", 8, 8, {255, 255, 255, 255});
    ParticleConfig c;
    c.maxParticles = 40;
    c.life = 2.f;
    // Without speed the particles stay at the emitter, and equal start and end colours make the
    // probe independent of their age.
    c.speed = 0.f;
    c.startSize = 30.f;
    c.startColor = {1, 1, 0, 1};
    c.endColor = {1, 1, 0, 1};
    c.texturePath = fixtureDir() + "shot/spark.png";
    ParticleSystem* sparks = ParticleSystem::createWithConfig(c);
    sparks->setPosition(Vec2(500, 300));
    stage.scene->addChild(sparks);

    stage.frames(30);  // the arm has turned to lie along +x
    // The request comes before the frame it is meant for; the next frame is then drawn and read
    // back.
    r->requestCapture();
    stage.frames(1);
    const Image& shot = r->capture();
    ASSERT_EQ(shot.width, 640);
    // Saved ahead of the probes, so the picture is there to look at when one of them fails.
    std::filesystem::path out = std::filesystem::path(PAIRBURST_BINARY_DIR) / "visuals-shot.png";
    ASSERT_TRUE(shot.savePng(out.string()));

    struct Probe {
        const char* what;
        float x, y;
        Color4B want;
    } probes[] = {
        {"row 1 at the window's bottom", 100, 620, {0, 255, 0, 255}},
        {"row 2 above it", 100, 700, {255, 0, 0, 255}},
        {"row 3 at the window's top", 100, 840, {0, 255, 0, 255}},
        {"row 4 clipped above the window", 100, 870, {0, 0, 0, 255}},
        {"row 0 clipped below the window", 100, 580, {0, 0, 0, 255}},
        {"rows clipped right of the window", 360, 700, {0, 0, 0, 255}},
        {"the arm turned clockwise lies to the right", 280, 300, {0, 0, 255, 255}},
        {"nothing where it stood upright", 200, 380, {0, 0, 0, 255}},
        {"the sparkle", 500, 300, {255, 255, 0, 255}},
    };
    for (const Probe& p : probes) {
        Color4B got = at(shot, p.x, p.y);
        EXPECT_EQ(got, p.want) << p.what << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // r is declared after stage and so is destroyed first; the director must let go of it before
    // stage's destructor runs.
    Director::getInstance()->setRenderer(nullptr);
    ArmatureDataManager::getInstance()->removeAll();
    TextureCache::getInstance()->removeAllTextures();
}
