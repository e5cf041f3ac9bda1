/*
 * Draws the level's screens one after another in a single test and saves a picture of each: the
 * HUD in play, the pause dialog, a win and a loss. Each screen is removed before the next is
 * built, so the pictures do not overlap. The test checks only that the shots succeed; how they
 * look is left to a person.
 */
#include "LevelFixture.h"

#include "engine/nodes/Sprite.h"
#include "engine/platform/FrameLoop.h"
#include "game/level/GameOverLayer.h"
#include "game/level/GameUILayer.h"
#include "game/level/PauseLayer.h"

namespace {

// Pictures of the level's screens for review (build/tests/level-views/shots); each must draw.
class LevelScreensTest : public LevelTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(loop.open({true, 640, 960, "level"}));
        LevelTest::SetUp();
        shots = std::filesystem::path(PAIRBURST_BINARY_DIR) / "tests" / "level-views" / "shots";
        std::filesystem::create_directories(shots);
        if (eng::Sprite* bg = eng::Sprite::create("gameui2/game_bg_1.jpg")) {
            bg->setPosition(320, 480);
            page->addChild(bg, -1);
        }
    }
    // The request is served by the step that follows it, so the picture shows the frame after
    // framesBefore others have run.
    void shoot(const std::string& name, int framesBefore) {
        loop.runFrames(static_cast<uint64_t>(framesBefore));
        loop.requestShot((shots / name).string());
        loop.step();
        EXPECT_TRUE(loop.lastShotOk()) << name;
    }
    eng::FrameLoop loop;
    std::filesystem::path shots;
};

TEST_F(LevelScreensTest, HudPauseWinAndLoss) {
    changeSave([](Json::Value& v) {
        v["items"]["find"] = 3;
        v["items"]["bomb"] = 120;
    });
    GameUILayer* hud = GameUILayer::create();
    page->addChild(hud);
    status(0);
    // Removes three pairs of equal tiles, six messages in all, so that the HUD has some progress
    // to show.
    for (int i = 0; i < 3; ++i) {
        post(Msg::LinkSpriteRemoveMsg, removedTile(i, 200, 400));
        post(Msg::LinkSpriteRemoveMsg, removedTile(i, 260, 400));
    }
    shoot("hud.png", 7 * 60);

    status(2);
    shoot("pause.png", 30);
    // The pause dialog leaves the Director paused, and the result screens could not animate until
    // it is resumed.
    eng::Director::getInstance()->resume();
    hud->removeAllChildren();
    hud->removeFromParent();

    GameOverLayer* win = GameOverLayer::create();
    page->addChild(win, 10);
    win->showInfo(2400, 9, 3, 1);
    shoot("win.png", 8 * 60);
    win->removeFromParent();

    GameOverLayer* loss = GameOverLayer::create();
    page->addChild(loss, 10);
    loss->showInfo(60, 20, 0, 0);
    shoot("loss.png", 3 * 60);
}

}  // namespace
