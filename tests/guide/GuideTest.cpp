#include "tests/map/MapFixture.h"

#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "game/level/GameLayer.h"
#include "game/daily/LuckySpinLayer.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/guide/BuffGuideLayer.h"
#include "game/guide/ItemsGuideLayer.h"
#include "game/guide/LuckySpinGuideLayer.h"
#include "game/guide/NewPlayerDialogBox.h"
#include "game/guide/NewPlayerGuideLayer.h"
#include "game/guide/TenLvGuideLayer.h"
#include "game/map/GameFrontLayer.h"
#include "game/map/StartLayer.h"

namespace {

using V = eng::Vec2;

// The shipped levels and configuration on a running scene with a fresh save.
class GuideTest : public MapFixture {
protected:
    static constexpr int kSecond = 60;

    // The level page of `level`, on the frame its tutorial starts (4.5 s after the page opens).
    GameLayer* openLevel(int level) {
        GlobalData::Instance()->setLv(level);
        GlobalData::Instance()->setIsTenLv(false);
        GameLayer* page = GameLayer::create();
        scene_->addChild(page);
        for (int i = 0; i < 10 * kSecond && step() != 1; ++i) frames(1);
        return page;
    }
    static int step() { return GlobalData::Instance()->getGuideStep(); }
    // Taps where the tutorial wants the next tap, as the bot does.
    bool tapTarget() {
        auto at = ScreenProbe::guideTarget();
        if (!at) return false;
        tap(*at);
        frames(1);
        return true;
    }
    // The bot's pace: wait a second, tap what the tutorial lights; until `done` or `limit` taps.
    template <class F>
    void follow(F done, int limit = 60) {
        for (int i = 0; i < limit && !done(); ++i) {
            frames(kSecond);
            if (!tapTarget()) frames(1);
        }
    }
    static V centre(const eng::Rect& r) { return {r.getMidX(), r.getMidY()}; }
};

TEST(NewPlayerGuidePath, CellsAlongThePolylineEachOnceInPathOrder) {
    struct Case {
        const char* what;
        std::vector<V> points;
        std::vector<V> cells;
    };
    const Case cases[] = {
        {"neighbours", {{1, 1}, {2, 1}}, {{1, 1}, {2, 1}}},
        {"one bend", {{2, 2}, {1, 2}, {1, 4}}, {{2, 2}, {1, 2}, {1, 3}, {1, 4}}},
        {"two bends", {{5, 2}, {5, 3}, {3, 3}, {3, 2}}, {{5, 2}, {5, 3}, {4, 3}, {3, 3}, {3, 2}}},
        {"six points", {{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 1}}, {{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 2}, {3, 1}}},
        {"five points open nothing", {{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}}, {}},
        {"one point opens nothing", {{1, 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NewPlayerGuideLayer::cellsAlong(c.points), c.cells);
    }
}

TEST_F(GuideTest, LevelOneLetsOnlyTheLitTileThroughAndTheSpeechWaitsItsSecond) {
    GameLayer* page = openLevel(1);
    auto* guide = find<NewPlayerGuideLayer>();
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(step(), 1);
    NewPlayerDialogBox* box = guide->speechBox();
    ASSERT_NE(box, nullptr);

    // Within its first second the speech box does not take a tap.
    frames(10);
    tap(box->getBox()->convertToWorldSpace(V(box->getBox()->getContentSize().width / 2, 10)));
    frames(1);
    EXPECT_EQ(step(), 1);
    frames(kSecond);
    ASSERT_TRUE(tapTarget());
    ASSERT_EQ(step(), 2);
    EXPECT_EQ(guide->holeCount(), int(NewPlayerGuideLayer::cellsAlong(guide->path(1)).size()));

    // Any tile but the lit one is swallowed: the board never sees it.
    const std::vector<V> path = guide->path(1);
    for (const Json::Value& t : page->boardState()["tiles"]) {
        const V cell(t["cell"][0].asFloat(), t["cell"][1].asFloat());
        if (cell == path.front()) continue;
        tap(*ScreenProbe::cellCentre(int(cell.x), int(cell.y)));
        frames(1);
        ASSERT_EQ(page->selection(), "") << "tile (" << cell.x << "," << cell.y << ") got through";
        ASSERT_EQ(step(), 2);
    }
    ASSERT_TRUE(tapTarget());
    EXPECT_EQ(step(), 3);
    EXPECT_NE(page->selection(), "");
}

TEST_F(GuideTest, AFivePointPathDrawsItsLineAndFingerButOpensNoHoles) {
    openLevel(1);
    auto* guide = find<NewPlayerGuideLayer>();
    ASSERT_NE(guide, nullptr);
    guide->showPath({{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}});
    frames(2 * kSecond);
    EXPECT_EQ(guide->holeCount(), 0);
    EXPECT_EQ(guide->lines()->getChildren().size(), 5u + 4u);  // a dot per point, a piece per segment
    EXPECT_TRUE(guide->lines()->isVisible());
    EXPECT_TRUE(guide->finger()->isVisible());
}

TEST_F(GuideTest, TheBotWalksLevelOneThroughTheWholeTourAndLosingByTimeRemovesTheGuide) {
    openLevel(1);
    ASSERT_NE(find<NewPlayerGuideLayer>(), nullptr);
    follow([this] { return find<NewPlayerGuideLayer>() == nullptr; });
    EXPECT_EQ(find<NewPlayerGuideLayer>(), nullptr) << "stuck at step " << step();

    // A second visit of level 1, left alone until the clock runs out.
    scene_->removeAllChildren();
    frames(1);
    openLevel(1);
    ASSERT_NE(find<NewPlayerGuideLayer>(), nullptr);
    for (int i = 0; i < 200 * kSecond && find<NewPlayerGuideLayer>(); i += kSecond) frames(kSecond);
    EXPECT_EQ(find<NewPlayerGuideLayer>(), nullptr);
}

TEST_F(GuideTest, LevelTwoTopsUpOnlyMissingItemsThenTeachesThemAndPaysOneOfEach) {
    editSave([](Json::Value& s) {
        s["items"]["find"] = 3;
        s["items"]["fire"] = 0;
        s["items"]["refresh"] = 0;
        s["items"]["bomb"] = 2;
    });
    openLevel(2);
    ASSERT_NE(find<ItemsGuideLayer>(), nullptr);
    EXPECT_EQ(item("find"), 3);
    EXPECT_EQ(item("fire"), 1);
    EXPECT_EQ(item("refresh"), 1);
    EXPECT_EQ(item("bomb"), 2);

    // Each item is used once during the tour; the reward then adds one of each.
    follow([] { return step() == 9; });
    ASSERT_EQ(step(), 9);
    frames(2 * kSecond);
    ASSERT_NE(find<ShowItemsGiftLayer>(), nullptr);
    EXPECT_EQ(save()["guide"]["2"].asInt(), 1);
    EXPECT_EQ(item("find"), 3);
    EXPECT_EQ(item("fire"), 1);
    EXPECT_EQ(item("refresh"), 1);
    EXPECT_EQ(item("bomb"), 2);
    // Closing the reveal hands the board back.
    ASSERT_TRUE(press("ShowItemsGiftLayer", 0));
    frames(2);
    EXPECT_EQ(find<ItemsGuideLayer>(), nullptr);
    EXPECT_TRUE(GlobalData::Instance()->isUseItemsGuide());
}

TEST_F(GuideTest, ABuffGuideGivesABuffOnlyWhenNoneIsOwnedAndIsNotShownAgain) {
    for (int owned : {0, 3}) {
        SCOPED_TRACE(owned);
        editSave([owned](Json::Value& s) {
            s["buffSwitch"]["buff_addTime"] = 1;
            s["items"]["buff_addTime"] = owned;
            s["items"]["power"] = 5;
            s["guide"].removeMember("buff_addTime");
            s["level"]["5"]["star"] = 0;
        });
        GlobalData::Instance()->setLv(5);
        auto* dialog = StartLayer::create();
        scene_->addChild(dialog, 5, GameFrontLayer::kTagStartLayer);
        frames(2);
        auto* guide = dynamic_cast<BuffGuideLayer*>(scene_->getChildByTag(BuffGuideLayer::kTag));
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(item("buff_addTime"), owned == 0 ? 1 : owned);
        frames(2 * kSecond);
        // Taps anywhere but the lit buff do nothing.
        ASSERT_TRUE(tapTarget());
        ASSERT_EQ(step(), 2);
        frames(kSecond + 10);
        const eng::Rect hole = guide->holeRect(1);
        tap(V(hole.getMaxX() + 60, hole.getMidY()));
        frames(1);
        EXPECT_EQ(step(), 2);
        tap(centre(hole));
        frames(20);
        EXPECT_EQ(scene_->getChildByTag(BuffGuideLayer::kTag), nullptr);
        EXPECT_EQ(save()["guide"]["buff_addTime"].asInt(), 1);
        EXPECT_TRUE(GlobalData::Instance()->isGuideBuff("buff_addTime"));
        dialog->removeFromParent();
        frames(1);
        scene_->addChild(StartLayer::create(), 5, GameFrontLayer::kTagStartLayer);
        frames(2);
        EXPECT_EQ(scene_->getChildByTag(BuffGuideLayer::kTag), nullptr);
        scene_->getChildByTag(GameFrontLayer::kTagStartLayer)->removeFromParent();
        frames(1);
    }
}

TEST_F(GuideTest, TheLuckySpinGuideFollowsItsStepMessagesAndRecordsItselfDone) {
    auto* guide = LuckySpinGuideLayer::create();
    scene_->addChild(guide, 20, LuckySpinGuideLayer::kTag);
    EXPECT_TRUE(GlobalData::Instance()->getTmpOpenLuckSpinGude());
    frames(kSecond);
    ASSERT_EQ(step(), 1);
    const eng::Rect first = guide->spotlight();
    // A step message 4 while the speech is still up moves the spotlight at once.
    eng::NotificationCenter::getInstance()->postNotification(Msg::LuckySpinGuideBtnMsg, eng::Integer::create(4));
    EXPECT_EQ(step(), 4);
    const eng::Rect moved = guide->spotlight();
    EXPECT_FALSE(moved.origin == first.origin && moved.size == first.size);
    EXPECT_TRUE(guide->passes(centre(moved)));
    EXPECT_FALSE(guide->passes(V(moved.getMaxX() + 40, moved.getMaxY() + 40)));
    eng::NotificationCenter::getInstance()->postNotification(Msg::LuckySpinGuideBtnMsg, eng::Integer::create(5));
    frames(2);
    EXPECT_EQ(scene_->getChildByTag(LuckySpinGuideLayer::kTag), nullptr);
    EXPECT_FALSE(GlobalData::Instance()->getTmpOpenLuckSpinGude());
    EXPECT_EQ(save()["guide"]["luckSpinGude"].asInt(), 2);
}

TEST_F(GuideTest, TheTenLevelGuideHandsOverAcrossThePageChangeAndOnlyThen) {
    GlobalData* data = GlobalData::Instance();
    // Without a tour under way the ten-level page shows no guide.
    data->setIsGuideTenLv(false);
    auto* idle = TenLvGuideLayer::create();
    scene_->addChild(idle, 20, TenLvGuideLayer::kTag);
    idle->continueGuide();
    frames(1);
    EXPECT_EQ(scene_->getChildByTag(TenLvGuideLayer::kTag), nullptr);

    auto* first = TenLvGuideLayer::create();
    scene_->addChild(first, 20, TenLvGuideLayer::kTag);
    frames(kSecond);
    ASSERT_EQ(step(), 1);
    for (int s : {3, 4, 5})
        eng::NotificationCenter::getInstance()->postNotification(Msg::TenLvGuideBtnMsg, eng::Integer::create(s));
    frames(2);
    EXPECT_EQ(scene_->getChildByTag(TenLvGuideLayer::kTag), nullptr);
    EXPECT_TRUE(data->getIsGuideTenLv());
    EXPECT_NE(save()["guide"]["TenLvGuide"].asInt(), 2);

    auto* second = TenLvGuideLayer::create();
    scene_->addChild(second, 20, TenLvGuideLayer::kTag);
    second->continueGuide();
    EXPECT_EQ(step(), 6);
    ASSERT_TRUE(second->speechBox()->isTouchable());
    ASSERT_TRUE(tapTarget());
    frames(1);
    EXPECT_EQ(scene_->getChildByTag(TenLvGuideLayer::kTag), nullptr);
    EXPECT_FALSE(data->getIsGuideTenLv());
    EXPECT_EQ(save()["guide"]["TenLvGuide"].asInt(), 2);
}

}  // namespace
