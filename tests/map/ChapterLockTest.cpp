/*
 * Plays the chapter lock behind level 20 on the map, from a save that each test writes before the
 * map opens. The lock ignores touches until level 20 is won, then invites the player; a tap opens
 * a dialog that takes stars (button 1) or gems (button 2). Paying marks the lock open in the save,
 * and level 21 can be pressed some seconds later. Cells are found by walking the node tree.
 */
#include "tests/map/MapFixture.h"

#include "game/ui/AlertMsgLayer.h"

#include "engine/anim/Armature.h"
#include "game/map/GameFrontLayer.h"
#include "game/map/GameLevelBar.h"
#include "game/shop/ShopMainLayer.h"
#include "game/map/UnlockChapterLayer.h"
#include "game/ui/BaseButton.h"
#include "game/core/RunState.h"
#include "game/rules/map/LevelRecords.h"

namespace {

// The lock after level 20 asks for 42 stars or 20 gems.
class ChapterLockTest : public MapFixture {
protected:
    // Levels 1..19 won with `stars` each, level 20 with `last`, level 21 reached when 20 is won.
    void played(int stars, int last) {
        // The dialog goes by totalStar, not by the levels' own stars, so both are kept in step
        // here: played(2, 2) gives 19 × 2 + 2 = 40, two short of 42. An entry with 0 stars stands
        // for a level reached but not won.
        editSave([&](Json::Value& s) {
            for (int lv = 1; lv <= 19; ++lv) s["level"][std::to_string(lv)]["star"] = stars;
            s["level"]["20"]["star"] = last;
            if (last > 0) s["level"]["21"]["star"] = 0;
            s["totalStar"] = 19 * stars + last;
        });
    }
    GameFrontLayer* open() {
        checkedInToday();
        auto* map = GameFrontLayer::create();
        scene_->addChild(map);
        frames(2);
        return map;
    }
    // The bar of cell `index` among those the table has built.
    GameLevelBar* bar(GameFrontLayer* map, int level) {
        // The search goes by level number. An open level is recognised by its button's ID, a
        // closed one by its button's tag together with closedLevel(). Null comes back when no
        // built cell shows the level.
        GameLevelBar* found = nullptr;
        visit(map, [&](eng::Node* n) {
            auto* b = dynamic_cast<GameLevelBar*>(n);
            if (!b || !b->background()) return;
            for (eng::Node* c : b->background()->getChildren())
                if (auto* btn = dynamic_cast<BaseButton*>(c); btn && (btn->getID() == level || (btn->getTag() == GameLevelBar::kTagClosedLevel && b->closedLevel() == level)))
                    found = b;
        });
        return found;
    }
    // Walks depth first, handing over a parent before its children.
    template <class F>
    static void visit(eng::Node* n, F&& f) {
        f(n);
        for (eng::Node* c : n->getChildren()) visit(c, f);
    }
    void tapLock(GameFrontLayer* map) {
        // Needs the cell of level 20 to be built and still locked, as lockButton() is null once
        // the lock is open.
        BaseButton* lock = bar(map, 20)->lockButton();
        const eng::Size s = lock->getContentSize();
        tap(lock->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2)));
        frames(1);
    }
    // A level button that a tap would reach now, in any cell.
    bool pressable(const std::string&, int level) {
        // A button counts when it takes touches, is visible and has a GameLevelBar as its
        // grandparent, the chain being bar, background, button.
        bool found = false;
        visit(scene_, [&](eng::Node* n) {
            auto* b = dynamic_cast<BaseButton*>(n);
            if (b && b->getID() == level && b->hasTouchEvent() && b->checkVisible() && dynamic_cast<GameLevelBar*>(b->getParent()->getParent()))
                found = true;
        });
        return found;
    }
};

TEST_F(ChapterLockTest, ClosedUntilTheLastLevelOfTheChapterIsWon) {
    // 19 × 3 = 57 stars are well above 42, so it is the unwon level 20 that keeps the lock shut.
    played(3, 0);
    GameFrontLayer* map = open();
    GameLevelBar* first = bar(map, 20);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->lockAnimation(), nullptr);
    EXPECT_FALSE(first->lockButton()->hasTouchEvent());
    EXPECT_FALSE(first->lockAnimation()->getAnimation()->isPlaying());
    EXPECT_FALSE(pressable("GameLevelBar", 21));
}

TEST_F(ChapterLockTest, InvitingOnceWonWhileTheNextLevelStaysClosed) {
    played(2, 2);  // 40 stars
    GameFrontLayer* map = open();
    GameLevelBar* first = bar(map, 20);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->lockButton()->hasTouchEvent());
    EXPECT_NE(first->lockAnimation()->getChildByTag(GameLevelBar::kTagFinger), nullptr);
    GameLevelBar* next = bar(map, 21);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->closedLevel(), 21);
    EXPECT_FALSE(pressable("GameLevelBar", 21));
    // Nor does the map open the start dialog for it by itself.
    RunState::current().level = 21;
    map->scheduStartGame(0);
    EXPECT_EQ(map->getChildByTag(GameFrontLayer::kTagStartLayer), nullptr);
}

TEST_F(ChapterLockTest, OpenedByStarsOnlyWithEnoughAndTheNextButtonAppears) {
    played(2, 2);  // 40 of 42
    GameFrontLayer* map = open();
    tapLock(map);
    ASSERT_NE(find<UnlockChapterLayer>(map), nullptr);
    frames(40);
    ASSERT_TRUE(press("UnlockChapterLayer", 1));
    EXPECT_NE(find<UnlockChapterLayer>(map), nullptr);
    EXPECT_EQ(LevelRecords::getLvLock(GlobalData::Instance()->saveDocument(), 20), 0);
    frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) + 2);  // the toast goes
    editSave([](Json::Value& s) { s["totalStar"] = 42; });  // exactly enough
    ASSERT_TRUE(press("UnlockChapterLayer", 1));
    frames(1);
    EXPECT_EQ(find<UnlockChapterLayer>(map), nullptr);
    EXPECT_EQ(LevelRecords::getLvLock(GlobalData::Instance()->saveDocument(), 20), 1);
    EXPECT_EQ(bar(map, 20)->lockButton(), nullptr);
    // The lock is already open in the save; the three seconds are for the map to catch up and let
    // level 21 be pressed.
    frames(3 * 60);
    EXPECT_TRUE(pressable("GameLevelBar", 21));
}

TEST_F(ChapterLockTest, OpenedByGemsOnlyWithEnough) {
    played(1, 1);
    // 20 stars in total rule out paying with stars, and 19 gems are one short of the price.
    editSave([](Json::Value& s) { s["items"]["gems"] = 19; });
    GameFrontLayer* map = open();
    tapLock(map);
    frames(40);
    ASSERT_TRUE(press("UnlockChapterLayer", 2));
    EXPECT_NE(find<UnlockChapterLayer>(map), nullptr);
    EXPECT_EQ(item("gems"), 19);
    // The shop opens on its gems tab above the dialog, which waits beneath it.
    ShopMainLayer* shop = ShopMainLayer::findOpen();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getItemsName(), "gems");
    frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) + 2);  // the toast goes
    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kExit));
    // 25 gems less the price of 20 leave the 5 checked below.
    editSave([](Json::Value& s) { s["items"]["gems"] = 25; });
    ASSERT_TRUE(press("UnlockChapterLayer", 2));
    EXPECT_EQ(item("gems"), 5);
    EXPECT_EQ(LevelRecords::getLvLock(GlobalData::Instance()->saveDocument(), 20), 1);
    frames(3 * 60);
    EXPECT_TRUE(pressable("GameLevelBar", 21));
}

}  // namespace
