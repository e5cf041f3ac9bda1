/*
 * Takes pictures of the purchase dialogs and the time-up offer at several screen shapes. SetUp
 * opens a frame loop at the shape under test and builds a level page with a background and some
 * currency; the single test then shows one dialog after another, letting each settle for some
 * frames before its picture. A test fails when a picture could not be taken; how it looks is left
 * to the person who opens it.
 */
#include "tests/level/LevelFixture.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"
#include "engine/platform/FrameLoop.h"
#include "game/level/GameUILayer.h"
#include "game/level/MagicTimeLayer.h"
#include "game/shop/BuffPowerLayer.h"
#include "game/shop/ItemBuyLayer.h"
#include "game/shop/ScrollPassLvLayer.h"

namespace {

struct Shape {
    int width, height;
};

// Pictures of the purchase dialogs and the time-up offer at three screen shapes, for review
// (build/tests/level-views/shots/purchase); each must draw.
class PurchaseScreensTest : public LevelTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        // The loop is opened before the base fixture and before the visible size is read, so that
        // the layout below is worked out for this shape. If it fails, the assertion ends SetUp and
        // the test body does not run.
        ASSERT_TRUE(loop.open({true, GetParam().width, GetParam().height, "purchase"}));
        LevelTest::SetUp();
        shots = std::filesystem::path(PAIRBURST_BINARY_DIR) / "tests" / "level-views" / "shots" / "purchase";
        std::filesystem::create_directories(shots);
        const eng::Size vs = eng::Director::getInstance()->getVisibleSize();
        const eng::Vec2 vo = eng::Director::getInstance()->getVisibleOrigin();
        if (eng::Sprite* bg = eng::Sprite::create("gameui2/game_bg_1.jpg")) {
            bg->setPosition(vo.x + vs.width / 2, vo.y + vs.height / 2);
            const eng::Size bs = bg->getContentSize();
            // The larger ratio makes the picture cover the whole screen, cropping one direction. A
            // 100 x 200 picture on a 200 x 300 screen gets max(2, 1.5) = 2 and becomes 200 x 400.
            bg->setScale(std::max(vs.width / bs.width, vs.height / bs.height));
            page->addChild(bg, -1);
        }
        hud = GameUILayer::create();
        page->addChild(hud);
        changeSave([](Json::Value& v) {
            v["items"]["coin"] = 1500;
            v["items"]["gems"] = 45;
            v["items"]["scroll_power"] = 3;
        });
    }
    // Files are named after the picture and the shape, such as item-buy-640x960.png, so the shapes
    // do not overwrite each other.
    void shoot(const std::string& name, int framesBefore) {
        loop.runFrames(static_cast<uint64_t>(framesBefore));
        const std::string file = name + "-" + std::to_string(GetParam().width) + "x" +
                                 std::to_string(GetParam().height) + ".png";
        // The request is only a note for the next frame; the step after it draws that frame, and
        // the result can be read only then.
        loop.requestShot((shots / file).string());
        loop.step();
        EXPECT_TRUE(loop.lastShotOk()) << file;
    }
    eng::FrameLoop loop;
    std::filesystem::path shots;
    GameUILayer* hud = nullptr;
};

TEST_P(PurchaseScreensTest, EachDialog) {
    ItemBuyLayer* buy = ItemBuyLayer::create();
    buy->showInfo("refresh");
    hud->addChild(buy, 20);
    shoot("item-buy", 40);
    buy->buyItems(2);
    shoot("item-buy-flying", 20);
    buy->removeFromParent();

    status(0);
    hud->timeOver();
    post(Msg::IsHaveLinkSpriteMsg, eng::Bool::create(true));
    shoot("time-up-text", 30);
    // Counted from the picture before it: 200 more frames, by which time the text has given way to
    // the offer.
    shoot("time-up-offer", 3 * 60 + 20);

    ScrollPassLvLayer* scroll = ScrollPassLvLayer::create();
    scene->addChild(scroll, 0, ScrollPassLvLayer::kTag);
    shoot("scroll-pass", 40);
    scroll->removeFromParent();

    hud->removeFromParent();
    BuffPowerLayer* power = BuffPowerLayer::create();
    page->addChild(power, 10);
    shoot("power-scroll", 40);
    BaseButton* use = findButton(power, 1);
    ASSERT_NE(use, nullptr);
    tap(use);
    shoot("power-scroll-used", 20);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PurchaseScreensTest,
                         ::testing::Values(Shape{640, 960}, Shape{460, 980}, Shape{800, 600}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             // The shape becomes part of the test's name, which may hold only
                             // letters, digits and underscores, hence the x between the numbers.
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
