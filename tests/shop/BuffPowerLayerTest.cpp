/*
 * Drives the power-scroll dialog through button presses and checks what each press does to the
 * save, the posted messages and the screen. A test edits the save, puts the dialog on the scene
 * directly or through the map's button, runs 40 frames so that the panel has dropped in, then
 * presses by screen name and tag: 1 uses a scroll, 0 closes. Two messages are counted by name from
 * SetUp on, which lets a test tell a refused use from an accepted one.
 */
#include "tests/map/MapFixture.h"

#include "engine/anim/Armature.h"
#include "engine/nodes/LayerColor.h"
#include "game/map/GameFrontLayer.h"
#include "game/shop/BuffPowerLayer.h"
#include "game/ui/AlertMsgLayer.h"
#include "game/ui/BaseButton.h"
#include "engine/base/Clock.h"
#include "game/rules/map/PowerRules.h"

namespace {

class BuffPowerLayerTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // Indexing the map creates a missing count as 0, so a message that was never posted simply
        // reads as 0 in the checks.
        for (const char* name : {Msg::UseScrollPowerMsg, Msg::RefreshItemsMsg})
            eng::NotificationCenter::getInstance()->addObserver(
                observer_.get(), [this, name](eng::Ref*) { ++posted_[name]; }, name);
    }
    void TearDown() override {
        // The callbacks hold a pointer to this fixture, so they are taken off first; a later post
        // would otherwise run them on a destroyed object.
        eng::NotificationCenter::getInstance()->removeAllObservers(observer_.get());
        MapFixture::TearDown();
    }
    // The map with its power-scroll item showing, and the offer it opens.
    BuffPowerLayer* openFromTheMap() {
        checkedInToday();
        auto* map = GameFrontLayer::create();
        scene_->addChild(map);
        frames(2);
        // Runs the map's alert check by hand so that item 14 can be pressed. The result is null
        // when the press fails or brings up no dialog, so callers check it.
        map->scheduCheckIsAlert(0);
        if (!press("GameFrontLayer", 14)) return nullptr;
        BuffPowerLayer* offer = find<BuffPowerLayer>();
        if (offer) { EXPECT_EQ(offer->getZOrder(), 10); }
        frames(40);  // the panel has dropped in
        return offer;
    }
    bool alertShown() const {
        for (eng::Node* child : scene_->getChildren())
            if (dynamic_cast<AlertMsgLayer*>(child)) return true;
        return false;
    }
    eng::RefPtr<eng::Node> observer_{eng::Node::create()};
    std::map<std::string, int> posted_;
};

// Pins the waiting time to the second. The save keeps the time of the last use, so 1799 seconds
// ago must be refused and 1800 seconds ago accepted.
TEST_F(BuffPowerLayerTest, ASecondScrollIsRefusedAt1799SecondsAndTakenAt1800) {
    editSave([](Json::Value& s) {
        s["items"]["scroll_power"] = 2;
        s["items"]["scroll_power_cd"] = Json::Int64(kNow - 1799);
    });
    // The map offers the scroll only when none runs: open it as a player would once it ran out.
    BuffPowerLayer* offer = BuffPowerLayer::create();
    scene_->addChild(offer);
    frames(40);
    EXPECT_EQ(offer->countText(), "2");
    // The whole save is compared as text, so a refusal that changed anything at all would show,
    // not just a changed scroll count.
    const std::string before = GlobalData::Instance()->getSaveText();
    ASSERT_TRUE(press("BuffPowerLayer", 1));
    EXPECT_EQ(find<BuffPowerLayer>(), nullptr);  // refused: the offer closes
    EXPECT_TRUE(alertShown());
    EXPECT_EQ(GlobalData::Instance()->getSaveText(), before);
    EXPECT_EQ(posted_[Msg::UseScrollPowerMsg], 0);

    frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) + 2);  // the toast has gone
    editSave([](Json::Value& s) { s["items"]["scroll_power_cd"] = Json::Int64(kNow - 1800); });
    offer = openFromTheMap();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(press("BuffPowerLayer", 1));
    EXPECT_EQ(item("scroll_power"), 1);
    EXPECT_EQ(save()["items"]["scroll_power_cd"].asInt64(), eng::Clock::now());
    EXPECT_TRUE(PowerRules::isScrollPower(GlobalData::Instance()->saveDocument(), eng::Clock::now()));
    EXPECT_EQ(posted_[Msg::UseScrollPowerMsg], 1);
    EXPECT_EQ(offer->countText(), "1");
    // The use plays over the dialog, which then closes by itself.
    EXPECT_TRUE(offer->isPlayingUse());
    EXPECT_NE(find<eng::Armature>(offer), nullptr);
    // The count stays at 1, which is the 2 scrolls of the start less the one accepted use.
    ASSERT_TRUE(press("BuffPowerLayer", 1));  // pressed again while it plays: nothing more
    EXPECT_EQ(item("scroll_power"), 1);
    frames(240);
    EXPECT_EQ(find<BuffPowerLayer>(), nullptr);
}

TEST_F(BuffPowerLayerTest, WithoutAScrollTheUseButtonIsDimmedUntilOneArrives) {
    BuffPowerLayer* offer = BuffPowerLayer::create();
    scene_->addChild(offer);
    frames(40);
    EXPECT_EQ(offer->countText(), "0");
    ASSERT_NE(offer->useButton(), nullptr);
    EXPECT_FALSE(offer->useButton()->isTouchEnabled());
    // The edit is followed by RefreshItemsMsg, the cue on which the open dialog is expected to
    // read its count again and enable the button.
    editSave([](Json::Value& s) { s["items"]["scroll_power"] = 1; });
    eng::NotificationCenter::getInstance()->postNotification(Msg::RefreshItemsMsg);
    frames(1);
    EXPECT_EQ(offer->countText(), "1");
    EXPECT_TRUE(offer->useButton()->isTouchEnabled());
    ASSERT_TRUE(press("BuffPowerLayer", 0));
    EXPECT_EQ(find<BuffPowerLayer>(), nullptr);
}

TEST_F(BuffPowerLayerTest, TheUsePlaysAtTheCentreOfAWideScreen) {
    auto* director = eng::Director::getInstance();
    director->setFrameSize(eng::Size(800, 600));
    editSave([](Json::Value& s) { s["items"]["scroll_power"] = 1; });
    BuffPowerLayer* offer = BuffPowerLayer::create();
    scene_->addChild(offer);
    frames(40);
    ASSERT_TRUE(press("BuffPowerLayer", 1));
    auto* ani = find<eng::Armature>(offer);
    ASSERT_NE(ani, nullptr);
    // The node's position is relative to its parent, so it is turned into world coordinates before
    // it is compared with the visible area, whose origin need not be zero.
    const eng::Vec2 at = ani->getParent()->convertToWorldSpace(ani->getPosition());
    const eng::Vec2 centre = director->getVisibleOrigin() + eng::Vec2(director->getVisibleSize().width / 2,
                                                                        director->getVisibleSize().height / 2);
    EXPECT_NEAR(at.x, centre.x, 0.5f);
    EXPECT_NEAR(at.y, centre.y, 0.5f);
    auto* cover = dynamic_cast<eng::LayerColor*>(ani->getParent());
    ASSERT_NE(cover, nullptr);
    EXPECT_NEAR(cover->convertToWorldSpace(eng::Vec2(0, 0)).x, director->getVisibleOrigin().x, 0.5f);
    EXPECT_FLOAT_EQ(cover->getContentSize().width, director->getVisibleSize().width);
}

}  // namespace
