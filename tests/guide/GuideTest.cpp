/*
 * Plays the tutorials on the game's own pages and checks which step they reach, which taps they
 * let through and what they write to the save. Tests act through taps, button presses and posted
 * step messages, then run frames and read the step back from RunState, which the guides share. The
 * level and the save must be set before a page or guide is created. A tour that spans two pages is
 * carried by RunState and the save, not by its layer, so those tests drop one guide and create
 * another.
 */
#include "tests/map/MapFixture.h"

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "game/level/GameLayer.h"
#include "game/daily/DailyQuestLayer.h"
#include "game/daily/LuckySpinLayer.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/guide/BuffGuideLayer.h"
#include "game/guide/ItemsGuideLayer.h"
#include "game/guide/LuckySpinGuideLayer.h"
#include "game/guide/NewPlayerDialogBox.h"
#include "game/guide/NewPlayerGuideLayer.h"
#include "game/guide/TenLvGuideLayer.h"
#include "game/level/GameOverLayer.h"
#include "game/level/PauseLayer.h"
#include "game/map/GameFrontLayer.h"
#include "game/map/StartLayer.h"
#include "game/map/TenLvLayer.h"
#include "game/map/TenLvPrepareLayer.h"
#include "game/core/RunState.h"
#include "engine/base/Clock.h"
#include "game/rules/guide/TutorialRules.h"
#include "game/rules/map/TenLvRules.h"
#include "game/rules/daily/LuckySpinRules.h"

namespace {

using V = eng::Vec2;

// The shipped levels and configuration on a running scene with a fresh save.
class GuideTest : public MapFixture {
protected:
    // Frames in one second, so waits can be written as multiples of it.
    static constexpr int kSecond = 60;

    // The level page of `level`, on the frame its tutorial starts (4.5 s after the page opens).
    GameLayer* openLevel(int level) {
        // create() takes no arguments, so the page learns its level from RunState, which must be
        // set before it.
        RunState::current().level = level;
        RunState::current().tenLevel = false;
        GameLayer* page = GameLayer::create();
        scene_->addChild(page);
        // Runs one frame at a time and stops on the frame that shows step 1, so tests can count
        // time from there. After 600 frames it gives up without failing, which is why callers
        // check step() or the guide themselves.
        for (int i = 0; i < 10 * kSecond && step() != 1; ++i) frames(1);
        return page;
    }
    static int step() { return RunState::current().guideStep; }
    // The world map, where the tours of the side menu's features start.
    GameFrontLayer* openMap() {
        checkedInToday();
        auto* map = GameFrontLayer::create();
        scene_->addChild(map);
        frames(2);
        return map;
    }
    // Taps where the tutorial wants the next tap, as the bot does.
    bool tapTarget() {
        // There is no target while no tutorial is waiting for a tap, and the caller then has to
        // run frames itself. After a tap one frame is run, so that step() shows its effect.
        auto at = ScreenProbe::guideTarget();
        if (!at) return false;
        tap(*at);
        frames(1);
        return true;
    }
    // The bot's pace: wait a second, tap what the tutorial lights; until `done` or `limit` taps.
    template <class F>
    void follow(F done, int limit = 60) {
        // Each pass runs 61 frames whether or not it taps, so the default limit of 60 is about a
        // minute of play. Passes without a target count too. Reaching the limit is no failure
        // here, so callers check afterwards where the tour stopped.
        for (int i = 0; i < limit && !done(); ++i) {
            frames(kSecond);
            if (!tapTarget()) frames(1);
        }
    }
    static V centre(const eng::Rect& r) { return {r.getMidX(), r.getMidY()}; }
};

// Uses only the static path function, so it needs no scene or fixture.
TEST(NewPlayerGuidePath, CellsAlongThePolylineEachOnceInPathOrder) {
    struct Case {
        const char* what;
        std::vector<V> points;
        std::vector<V> cells;
    };
    // Points are the polyline's corners and cells are what it covers. In "one bend" the leg from
    // (1,2) to (1,4) adds (1,3), and the corner (1,2), shared by both legs, is listed once. Paths
    // of five points or of one give an empty list, while six points work.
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

// Checks both gates of the first tutorial: the speech box's delay before it takes a tap, and the
// holes that let a tap reach the board.
TEST_F(GuideTest, LevelOneLetsOnlyTheLitTileThroughAndTheSpeechWaitsItsSecond) {
    GameLayer* page = openLevel(1);
    auto* guide = find<NewPlayerGuideLayer>();
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(step(), 1);
    NewPlayerDialogBox* box = guide->speechBox();
    ASSERT_NE(box, nullptr);

    // Within its first second the speech box does not take a tap.
    frames(10);
    // Aims at the middle of the box, 10 units above its lower edge. The point is converted because
    // tap() works in screen coordinates, not the box's own.
    tap(box->getBox()->convertToWorldSpace(V(box->getBox()->getContentSize().width / 2, 10)));
    frames(1);
    EXPECT_EQ(step(), 1);
    // With the 11 frames already run this makes 71, past the box's first second, so the same kind
    // of tap now counts.
    frames(kSecond);
    ASSERT_TRUE(tapTarget());
    ASSERT_EQ(step(), 2);
    // Step 2 shows path 1, with one hole for each cell the path covers.
    EXPECT_EQ(guide->holeCount(), int(NewPlayerGuideLayer::cellsAlong(guide->path(1)).size()));

    // Any tile but the lit one is swallowed: the board never sees it.
    const std::vector<V> path = guide->path(1);
    const Json::Value state = page->boardState();
    for (const Json::Value& t : state["tiles"]) {
        const V cell(t["cell"][0].asFloat(), t["cell"][1].asFloat());
        // The path's first cell is the lit one and is left for the tap after the loop. Cell
        // numbers are whole, so comparing them as floats is exact.
        if (cell == path.front()) continue;
        tap(*ScreenProbe::cellCentre(int(cell.x), int(cell.y)));
        frames(1);
        // An empty selection means that no tile is picked. The check is fatal because a tap that
        // got through would change the board for the remaining tiles.
        ASSERT_EQ(page->selection(), "") << "tile (" << cell.x << "," << cell.y << ") got through";
        ASSERT_EQ(step(), 2);
    }
    ASSERT_TRUE(tapTarget());
    EXPECT_EQ(step(), 3);
    EXPECT_NE(page->selection(), "");
}

// The counterpart of the five-point case above: the missing cells cost the path its holes, but its
// drawing must not depend on them.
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
    // Ends when the guide has removed itself. If the taps run out first, the next line reports the
    // step it was stuck at.
    follow([this] { return find<NewPlayerGuideLayer>() == nullptr; });
    EXPECT_EQ(find<NewPlayerGuideLayer>(), nullptr) << "stuck at step " << step();

    // A second visit of level 1, left alone until the clock runs out.
    scene_->removeAllChildren();
    frames(1);
    openLevel(1);
    ASSERT_NE(find<NewPlayerGuideLayer>(), nullptr);
    // `i` counts frames, so this waits up to 200 seconds of play without a tap and stops early
    // once the guide is gone.
    for (int i = 0; i < 200 * kSecond && find<NewPlayerGuideLayer>(); i += kSecond) frames(kSecond);
    EXPECT_EQ(find<NewPlayerGuideLayer>(), nullptr);
}

TEST_F(GuideTest, LevelOnesClosingSpeechIsReadAndDismissedBeforeTheResult) {
    GameLayer* page = openLevel(1);
    auto* guide = find<NewPlayerGuideLayer>();
    ASSERT_NE(guide, nullptr);
    // Steps 2 to 11 are the five demonstrations, two steps each, so 12 is the closing speech.
    follow([] { return step() == 12; });
    ASSERT_EQ(step(), 12);
    // The five demonstrations leave the board unfinished: the last speech stays until tapped.
    frames(5 * kSecond);
    // Compares with the pointer taken at the start: it must be the same guide still waiting, not a
    // new one.
    ASSERT_EQ(find<NewPlayerGuideLayer>(), guide);
    EXPECT_EQ(find<GameOverLayer>(), nullptr);
    EXPECT_NE(guide->speechBox()->text().find("You did it"), std::string::npos);
    ASSERT_TRUE(tapTarget());
    frames(1);
    EXPECT_EQ(find<NewPlayerGuideLayer>(), nullptr);
    // Then the player's own pair ends the level with a win.
    EXPECT_EQ(page->boardState()["tiles"].size(), 2u);
    // Dismissing the speech must not end the level by itself, as two tiles are still on the board.
    EXPECT_EQ(find<GameOverLayer>(), nullptr);
    auto pair = ScreenProbe::linkablePair();
    ASSERT_TRUE(pair);
    tap(pair->first);
    // The first tile's tap is handled in a frame of its own before the second one. The three
    // seconds after that leave time for the pair to clear and the result to open.
    frames(1);
    tap(pair->second);
    frames(3 * kSecond);
    GameOverLayer* result = find<GameOverLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_GE(result->getStar(), 1);
}

// The speech box, its mascot included, as it stands on the screen.
eng::Rect speechOnScreen(NewPlayerDialogBox* box) {
    // Walks the box's node tree and joins the screen rectangles of its visible nodes. A hidden
    // node cuts off its whole subtree, while a visible one without size adds nothing itself but
    // its children are still visited.
    eng::Rect r;
    bool any = false;
    // A std::function, because the lambda has to call itself by name for the children.
    const std::function<void(eng::Node*)> add = [&](eng::Node* n) {
        if (!n->isVisible()) return;
        if (n != box->getBox()->getParent()) {
            const eng::Size s = n->getContentSize();
            const eng::Rect b = n->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
            if (b.size.width > 0 && b.size.height > 0) {
                // The first rectangle replaces the default one. Joining with the default instead
                // would stretch the result towards its origin.
                if (!any) r = b;
                const float x0 = std::min(r.getMinX(), b.getMinX()), y0 = std::min(r.getMinY(), b.getMinY());
                r = eng::Rect(x0, y0, std::max(r.getMaxX(), b.getMaxX()) - x0, std::max(r.getMaxY(), b.getMaxY()) - y0);
                any = true;
            }
        }
        for (eng::Node* c : n->getChildren()) add(c);
    };
    add(box->getBox());
    return r;
}
// The comparisons are strict, so rectangles that only share an edge do not overlap: x from 0 to 10
// and x from 10 to 20 are clear of each other.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
}
// For failure messages: position, then size, with fractions cut off, as in "(10,20 72x80)".
std::string str(const eng::Rect& r) {
    return "(" + std::to_string(int(r.origin.x)) + "," + std::to_string(int(r.origin.y)) + " " +
           std::to_string(int(r.size.width)) + "x" + std::to_string(int(r.size.height)) + ")";
}
// The cells' rectangle on the screen.
eng::Rect cellsRect(const std::vector<V>& cells, float w, float h) {
    // Joins one w by h rectangle around each cell's centre, so a single cell gives exactly w by h.
    // The level page must be open and each cell on its board, because the looked-up centre is used
    // without a check. An empty list gives the default rectangle.
    eng::Rect r;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const V c = *ScreenProbe::cellCentre(int(cells[i].x), int(cells[i].y));
        const eng::Rect b(c.x - w / 2, c.y - h / 2, w, h);
        if (i == 0) r = b;
        const float x0 = std::min(r.getMinX(), b.getMinX()), y0 = std::min(r.getMinY(), b.getMinY());
        r = eng::Rect(x0, y0, std::max(r.getMaxX(), b.getMaxX()) - x0, std::max(r.getMaxY(), b.getMaxY()) - y0);
    }
    return r;
}

TEST_F(GuideTest, TheLevelTutorialsSpeechKeepsClearOfWhatItExplains) {
    // Level 2: clear of the board's tiles and of the lit button, and of the reward at the end.
    GameLayer* page = openLevel(2);
    auto* items = find<ItemsGuideLayer>();
    ASSERT_NE(items, nullptr);
    // Repeats at the bot's pace until step 9, where the reward appears. Tiles and speech are
    // measured anew in each pass, since the items used on the way clear tiles and the box may
    // move.
    for (int i = 0; i < 60 && step() < 9; ++i) {
        frames(kSecond);
        std::vector<V> cells;
        const Json::Value state = page->boardState();
        for (const Json::Value& t : state["tiles"]) cells.emplace_back(t["cell"][0].asFloat(), t["cell"][1].asFloat());
        const eng::Rect board = cellsRect(cells, 72, 80);
        const eng::Rect box = speechOnScreen(items->speechBox());
        EXPECT_FALSE(overlap(box, board)) << "step " << step() << ": speech " << str(box) << " over the tiles " << str(board);
        // The lit control's hole is only measured while the guide allows it; in other steps there
        // is nothing to keep clear of.
        if (items->isAllowed(3)) {
            EXPECT_FALSE(overlap(box, items->holeRect(3))) << "step " << step() << ": speech over the lit control";
        }
        if (!tapTarget()) frames(1);
    }
    ASSERT_EQ(step(), 9);
    frames(2 * kSecond);
    auto* reveal = find<ShowItemsGiftLayer>();
    ASSERT_NE(reveal, nullptr);
    // nodeBox() can come back empty, so it is checked before the panel's rectangle is used.
    const auto panel = GuideLayer::nodeBox(reveal->getPanel());
    ASSERT_TRUE(panel);
    EXPECT_FALSE(overlap(speechOnScreen(items->speechBox()), *panel)) << "the reward covers the last speech";
    scene_->removeAllChildren();
    frames(1);

    // Level 1: clear of the path being shown, at every step of the tour.
    openLevel(1);
    auto* guide = find<NewPlayerGuideLayer>();
    ASSERT_NE(guide, nullptr);
    for (int i = 0; i < 40 && find<NewPlayerGuideLayer>(); ++i) {
        frames(kSecond);
        const int s = step();
        // Only the demonstration steps have a path. Halving the step gives its number: 2 and 3
        // give path 1, 10 and 11 give path 5.
        if (s >= 2 && s <= 11) {
            const eng::Rect path = cellsRect(NewPlayerGuideLayer::cellsAlong(guide->path(s / 2)), 72, 80);
            const eng::Rect box = speechOnScreen(guide->speechBox());
            EXPECT_FALSE(overlap(box, path)) << "step " << s << ": speech " << str(box) << " over path " << str(path);
        }
        if (!tapTarget()) frames(1);
    }
}

TEST_F(GuideTest, ThePauseDialogAnswersOverTheLevelTutorialsWhichTakeNoTouchMeanwhile) {
    struct Case {
        int level;
        int button;  // the pause dialog's home (0) or resume (1)
    };
    for (const Case c : {Case{1, 1}, Case{1, 0}, Case{2, 1}, Case{2, 0}}) {
        SCOPED_TRACE(std::to_string(c.level) + " button " + std::to_string(c.button));
        int toMap = 0;
        // Serves only as the observer's identity. It has no parent, so the RefPtr is what keeps it
        // alive once frames run and the pool is emptied.
        eng::RefPtr<eng::Node> ear(eng::Node::create());
        // Counts only page changes with the value 3, the one the home button is expected to send.
        eng::NotificationCenter::getInstance()->addObserver(
            ear.get(), [&toMap](eng::Ref* page) { toMap += eng::toInt(page) == 3; }, Msg::ChangeLayerMsg);
        openLevel(c.level);
        ASSERT_EQ(step(), 1);
        // The speech box takes taps now: a tap meant for the dialog must not move the tour on.
        frames(kSecond + 10);
        ASSERT_TRUE(ScreenProbe::guideTarget());
        // Opens the pause dialog by message, as the assertion after the next frames confirms, so
        // no tap has to get past the tutorial first.
        eng::NotificationCenter::getInstance()->postNotification(Msg::GameStatusMsg, eng::Integer::create(2));
        frames(10);
        ASSERT_NE(find<PauseLayer>(), nullptr);
        EXPECT_FALSE(ScreenProbe::guideTarget()) << "the bot would tap the tutorial behind the dialog";
        ASSERT_TRUE(press("PauseLayer", c.button));
        frames(2);
        // The press landed on the dialog alone; had the speech box taken it too, the tour would
        // stand at step 2.
        EXPECT_EQ(step(), 1);
        if (c.button == 1) {
            EXPECT_EQ(find<PauseLayer>(), nullptr);
            // Resumed, the tour goes on from where it stood.
            ASSERT_TRUE(tapTarget());
            EXPECT_EQ(step(), 2);
        } else {
            EXPECT_EQ(toMap, 1);
        }
        // The observer holds a reference to `toMap`, which ends with this pass of the loop, so it
        // must be removed before then.
        eng::NotificationCenter::getInstance()->removeAllObservers(ear.get());
        // Done after both buttons, so that the next case does not begin with a paused director.
        eng::Director::getInstance()->resume();
        scene_->removeAllChildren();
        frames(1);
    }
}

TEST_F(GuideTest, LevelTwoTopsUpOnlyMissingItemsThenTeachesThemAndPaysOneOfEach) {
    // The counts must be in the save before the level opens, because the guide tops them up on
    // opening. Two items are owned and two are at zero, which covers both outcomes.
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
    // Use and reward cancel out, so the counts equal those after the top-up: find 3 - 1 + 1 = 3,
    // fire 1 - 1 + 1 = 1.
    EXPECT_EQ(item("find"), 3);
    EXPECT_EQ(item("fire"), 1);
    EXPECT_EQ(item("refresh"), 1);
    EXPECT_EQ(item("bomb"), 2);
    // Closing the reveal hands the board back.
    ASSERT_TRUE(press("ShowItemsGiftLayer", 0));
    frames(2);
    EXPECT_EQ(find<ItemsGuideLayer>(), nullptr);
    EXPECT_TRUE(TutorialRules::isUseItemsGuide(GlobalData::Instance()->saveDocument(), false));
}

TEST_F(GuideTest, ABuffGuideGivesABuffOnlyWhenNoneIsOwnedAndIsNotShownAgain) {
    // With none owned the guide gives one, so 0 becomes 1; with three owned the count stays 3.
    for (int owned : {0, 3}) {
        SCOPED_TRACE(owned);
        editSave([owned](Json::Value& s) {
            s["buffSwitch"]["buff_addTime"] = 1;
            s["items"]["buff_addTime"] = owned;
            s["items"]["power"] = 5;
            // The first pass records the guide as done. Without this removal the second pass would
            // get no guide.
            s["guide"].removeMember("buff_addTime");
            s["level"]["5"]["star"] = 0;
        });
        RunState::current().level = 5;
        auto* dialog = StartLayer::create();
        scene_->addChild(dialog, 5, GameFrontLayer::kTagStartLayer);
        frames(2);
        // The start dialog brings the guide up by itself, and puts it on the scene under its own
        // tag, not inside the dialog.
        auto* guide = dynamic_cast<BuffGuideLayer*>(scene_->getChildByTag(BuffGuideLayer::kTag));
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(item("buff_addTime"), owned == 0 ? 1 : owned);
        frames(2 * kSecond);
        // Taps anywhere but the lit buff do nothing.
        ASSERT_TRUE(tapTarget());
        ASSERT_EQ(step(), 2);
        frames(kSecond + 10);
        const eng::Rect hole = guide->holeRect(1);
        // A point level with the lit buff but 60 units beyond its right edge, so clearly outside
        // the hole.
        tap(V(hole.getMaxX() + 60, hole.getMidY()));
        frames(1);
        EXPECT_EQ(step(), 2);
        tap(centre(hole));
        frames(20);
        EXPECT_EQ(scene_->getChildByTag(BuffGuideLayer::kTag), nullptr);
        EXPECT_EQ(save()["guide"]["buff_addTime"].asInt(), 1);
        EXPECT_TRUE(TutorialRules::isGuideBuff(GlobalData::Instance()->saveDocument(), "buff_addTime"));
        dialog->removeFromParent();
        frames(1);
        // Opens a second start dialog with nothing in the save reset, which shows that the
        // recorded mark alone keeps the guide away. The first dialog was removed before, so the
        // tag finds only this one.
        scene_->addChild(StartLayer::create(), 5, GameFrontLayer::kTagStartLayer);
        frames(2);
        EXPECT_EQ(scene_->getChildByTag(BuffGuideLayer::kTag), nullptr);
        scene_->getChildByTag(GameFrontLayer::kTagStartLayer)->removeFromParent();
        frames(1);
    }
}

TEST_F(GuideTest, TheLuckySpinGuideFollowsItsStepMessagesAndRecordsItselfDone) {
    editSave([](Json::Value& s) { s["items"]["power"] = 5; });
    RunState::current().level = 3;
    openMap();
    scene_->addChild(StartLayer::create(), 5, GameFrontLayer::kTagStartLayer);
    auto* guide = LuckySpinGuideLayer::create();
    scene_->addChild(guide, 20, LuckySpinGuideLayer::kTag);
    EXPECT_TRUE(RunState::current().luckySpinGuideOpen);
    frames(kSecond);
    ASSERT_EQ(step(), 1);
    const eng::Rect first = guide->spotlight();
    // A spotlight with width 0 stands for none, so this makes sure there is one to compare with
    // later.
    ASSERT_GT(first.size.width, 0.f);
    // A step message 4 while the speech is still up moves the spotlight at once, to the spin
    // button of the wheel the map has just opened.
    scene_->addChild(LuckySpinLayer::create(), 10);
    eng::NotificationCenter::getInstance()->postNotification(Msg::LuckySpinGuideBtnMsg, eng::Integer::create(4));
    EXPECT_EQ(step(), 4);
    const eng::Rect moved = guide->spotlight();
    EXPECT_FALSE(moved.origin == first.origin && moved.size == first.size);
    EXPECT_TRUE(guide->passes(centre(moved)));
    // Just 40 units past the spotlight's corner a touch is already held back.
    EXPECT_FALSE(guide->passes(V(moved.getMaxX() + 40, moved.getMaxY() + 40)));
    // Message 5 ends the tour: the layer removes itself, the open flag is cleared and the value 2
    // is saved as its done mark.
    eng::NotificationCenter::getInstance()->postNotification(Msg::LuckySpinGuideBtnMsg, eng::Integer::create(5));
    frames(2);
    EXPECT_EQ(scene_->getChildByTag(LuckySpinGuideLayer::kTag), nullptr);
    EXPECT_FALSE(RunState::current().luckySpinGuideOpen);
    EXPECT_EQ(save()["guide"]["luckSpinGude"].asInt(), 2);
}

// The tour has one half on the map and one on the ten-level page, each with its own layer. The
// guideTenLv flag tells the second layer that a tour is under way.
TEST_F(GuideTest, TheTenLevelGuideHandsOverAcrossThePageChangeAndOnlyThen) {
    // Without a tour under way the ten-level page shows no guide.
    RunState::current().guideTenLv = false;
    auto* idle = TenLvGuideLayer::create();
    scene_->addChild(idle, 20, TenLvGuideLayer::kTag);
    // With the flag off, continuing makes the layer remove itself instead of showing a step.
    idle->continueGuide();
    frames(1);
    EXPECT_EQ(scene_->getChildByTag(TenLvGuideLayer::kTag), nullptr);

    openMap();
    auto* first = TenLvGuideLayer::create();
    scene_->addChild(first, 20, TenLvGuideLayer::kTag);
    frames(kSecond);
    ASSERT_EQ(step(), 1);
    // Plays the map's half by its messages. After 5 the layer is gone but the flag stays set,
    // which is the handover itself.
    for (int s : {3, 4, 5})
        eng::NotificationCenter::getInstance()->postNotification(Msg::TenLvGuideBtnMsg, eng::Integer::create(s));
    frames(2);
    EXPECT_EQ(scene_->getChildByTag(TenLvGuideLayer::kTag), nullptr);
    EXPECT_TRUE(RunState::current().guideTenLv);
    // Reaching the entry's start button opens the challenge for good; the tour's end is due.
    EXPECT_EQ(save()["guide"]["TenLvGuide"].asInt(), 2);
    EXPECT_TRUE(TenLvGuideLayer::isTourDue());

    auto* second = TenLvGuideLayer::create();
    scene_->addChild(second, 20, TenLvGuideLayer::kTag);
    // A new layer starts straight at step 6, so the position comes from the shared state and not
    // from the first layer.
    second->continueGuide();
    EXPECT_EQ(step(), 6);
    ASSERT_TRUE(second->speechBox()->isTouchable());
    ASSERT_TRUE(tapTarget());
    frames(1);
    EXPECT_EQ(scene_->getChildByTag(TenLvGuideLayer::kTag), nullptr);
    EXPECT_FALSE(RunState::current().guideTenLv);
    EXPECT_EQ(save()["guide"]["TenLvGuide"].asInt(), 2);
}

TEST_F(GuideTest, TheTenLevelTourSurvivesARestartAndNeverLocksTheChallenge) {
    checkedInToday();
    editSave([](Json::Value& s) {
        // Puts the tour in its unfinished state and gives the one scroll that starting the
        // challenge will spend.
        s["guide"]["TenLvGuide"] = 1;
        s["items"]["scroll_tenLv"] = 1;
    });
    GlobalData* data = GlobalData::Instance();
    openMap();
    auto* first = TenLvGuideLayer::create();
    scene_->addChild(first, 20, TenLvGuideLayer::kTag);
    frames(kSecond);
    // Message 5 is not posted here; the rest of the way goes through the entry page's real start
    // button.
    for (int s : {3, 4})
        eng::NotificationCenter::getInstance()->postNotification(Msg::TenLvGuideBtnMsg, eng::Integer::create(s));
    auto* entry = TenLvPrepareLayer::create();
    scene_->addChild(entry, 10);
    frames(kSecond);
    ASSERT_TRUE(press("TenLvPrepareLayer", 1));  // spends the scroll, starts the challenge
    frames(2);
    ASSERT_EQ(item("scroll_tenLv"), 0);
    ASSERT_TRUE(TenLvRules::isUsingScrollTenLv(data->saveDocument(), eng::Clock::now()));

    // Killed here: what lived in memory is gone, the save is what is left.
    scene_->removeAllChildren();
    frames(1);
    // RunState outlives the scene, so the restart has to be imitated by clearing the flag by hand.
    // What the tour still knows must then come from the save.
    RunState::current().guideTenLv = false;
    ASSERT_TRUE(TenLvGuideLayer::isTourDue()) << "the tour's last part is lost with the memory";
    // Once the challenge's day is over the map still opens the challenge's entry.
    editSave([](Json::Value& s) { s["tenLevel"]["timeStamp"] = Json::Int64(kNow - 2 * 86400); });
    ASSERT_FALSE(TenLvRules::isUsingScrollTenLv(data->saveDocument(), eng::Clock::now()));
    auto* map = GameFrontLayer::create();
    scene_->addChild(map);
    frames(2);
    // The tour is still unfinished at this point, yet the map's button must open the entry.
    ASSERT_TRUE(press("GameFrontLayer", 3));
    EXPECT_NE(find<TenLvPrepareLayer>(map), nullptr) << "the challenge is locked";
    scene_->removeAllChildren();
    frames(1);

    // A new challenge's page finishes the tour, which then stays done.
    editSave([](Json::Value& s) { s["tenLevel"]["timeStamp"] = Json::Int64(kNow - 60); });
    auto* second = TenLvGuideLayer::create();
    scene_->addChild(second, 20, TenLvGuideLayer::kTag);
    second->continueGuide();
    ASSERT_EQ(step(), 6);
    ASSERT_TRUE(tapTarget());
    frames(1);
    EXPECT_EQ(scene_->getChildByTag(TenLvGuideLayer::kTag), nullptr);
    EXPECT_FALSE(TenLvGuideLayer::isTourDue());
    EXPECT_EQ(save()["guide"]["TenLvGuide"].asInt(), 2);
}

TEST_F(GuideTest, ASpotlightGuideNeverPointsAtNothingNorHoldsThePlayer) {
    checkedInToday();
    // Prepares a save in which the lucky spin tour is due, its free spins are stamped with today,
    // and a challenge begun an hour ago is still running.
    editSave([](Json::Value& s) {
        s["guide"]["TenLvGuide"] = 2;
        s["guide"]["luckSpinGude"] = 1;
        s["LuckySpin"]["free"] = 2;
        s["LuckySpin"]["timeStamp"] = Json::Int64(LuckySpinRules::dayStamp(kNow));
        Json::Value ten(Json::objectValue);
        ten["timeStamp"] = Json::Int64(kNow - 3600);
        ten["file_name"] = "game/tenLv_1.json";
        ten["1"]["star"] = 0;
        // Assigns the whole object, so nothing from an earlier challenge stays beside the new
        // members.
        s["tenLevel"] = ten;
        s["items"]["power"] = 5;
    });
    // Looks the guide up again on each call, because it may appear or remove itself between
    // frames.
    const auto tour = [this] { return dynamic_cast<LuckySpinGuideLayer*>(scene_->getChildByTag(LuckySpinGuideLayer::kTag)); };

    // A start dialog on the ten-level page, where the tour's way to the wheel is not: it does
    // not start, and the page's home button answers.
    int pages = 0;
    eng::RefPtr<eng::Node> ear(eng::Node::create());
    eng::NotificationCenter::getInstance()->addObserver(ear.get(), [&pages](eng::Ref*) { ++pages; }, Msg::ChangeLayerMsg);
    RunState::current().tenLevel = true;
    auto* page = TenLvLayer::create();
    scene_->addChild(page);
    frames(2);
    // Opens a level's start dialog from the ten-level page. On the world map the same dialog
    // brings up the tour, as the second half of this test shows.
    ASSERT_TRUE(press("TenLvBar", 1));
    frames(kSecond);
    ASSERT_NE(find<StartLayer>(), nullptr);
    EXPECT_EQ(tour(), nullptr);
    ASSERT_TRUE(press("StartLayer", 10));
    frames(kSecond);
    ASSERT_TRUE(press("TenLvLayer", 0));
    // One page change proves that the home button's press arrived and was not held back by a
    // guide.
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(save()["guide"]["luckSpinGude"].asInt(), 1) << "the tour is still to come";
    eng::NotificationCenter::getInstance()->removeAllObservers(ear.get());
    scene_->removeAllChildren();
    frames(1);

    // On the world map it runs; while its control is gone it stands aside and holds nothing.
    RunState::current().tenLevel = false;
    RunState::current().level = 3;
    auto* map = GameFrontLayer::create();
    scene_->addChild(map);
    frames(2);
    scene_->addChild(StartLayer::create(), 5, GameFrontLayer::kTagStartLayer);
    frames(kSecond);
    LuckySpinGuideLayer* guide = tour();
    ASSERT_NE(guide, nullptr);
    // Five passes are plenty for two taps, and a tour that is stuck fails soon at the next line.
    follow([] { return step() == 3; }, 5);  // the speech, then the start dialog's close button
    ASSERT_EQ(step(), 3);
    frames(2);
    eng::Node* spin = map->getMenuItem(5);
    // Ties the spotlight to the map's own button, the control that is hidden next.
    ASSERT_TRUE(guide->spotlight().containsPoint(centre(*GuideLayer::nodeBox(spin))));
    // Takes the lit control away while the step is waiting for it. The guide must notice within
    // one frame, drop its overlay and offer no target.
    spin->setVisible(false);
    frames(1);
    EXPECT_TRUE(guide->standsAside());
    EXPECT_FALSE(guide->isOverlayShown());
    EXPECT_EQ(guide->spotlight().size.width, 0.f) << "a spot lit over nothing";
    EXPECT_FALSE(ScreenProbe::guideTarget());
    // Presses another button of the map. The quest page opens only if the guide lets the touch
    // through.
    ASSERT_TRUE(press("GameFrontLayer", 2));
    ASSERT_NE(find<DailyQuestLayer>(), nullptr) << "the map is held by a tutorial pointing at nothing";
    find<DailyQuestLayer>()->removeFromParent();
    // With the control back, the guide takes up the same step again within one frame and lights
    // the same button.
    spin->setVisible(true);
    frames(1);
    EXPECT_FALSE(guide->standsAside());
    EXPECT_TRUE(guide->isOverlayShown());
    EXPECT_TRUE(guide->spotlight().containsPoint(centre(*GuideLayer::nodeBox(spin))));
}

}  // namespace
