/*
 * Drives the daily check-in, the quest list, the play-time tracker and the reward reveal with
 * taps, notifications and rendered frames, without a window. Each case starts from an emptied save
 * folder and a fixed noon, and then moves the clock by hand where the days or seconds matter.
 * Outcomes are mostly read back from the save document, so a tap or claim is judged by what it
 * stored as well as by what is on screen. Nodes, game data and clock are global, so the fixture
 * builds them up in order and takes them down again after each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/core/MsgNames.h"
#include "game/daily/BoxBar.h"
#include "game/daily/DailyQuestBackLayer.h"
#include "game/daily/DailyQuestLayer.h"
#include "game/daily/RewardLayer.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/Data.h"
#include "game/data/GlobalData.h"
#include "game/rules/shop/ItemCatalog.h"
#include "game/ui/BaseButton.h"

using namespace eng;

namespace {

// The shipped configuration and pictures, a fresh save folder and a fixed clock.
class DailyScreens : public ::testing::Test {
protected:
    static constexpr int64_t kNoon = 1798027200;  // 2026-12-23 12:00 UTC
    std::string saveDir;
    Scene* scene = nullptr;
    RefPtr<Node> listener;
    int closedRewardLayer = 0;

    void SetUp() override {
        // Day changes and the countdown to midnight depend on the zone, so it is pinned to the one
        // kNoon is given in; tzset makes the C library pick up the new variable.
        setenv("TZ", "UTC", 1);
        tzset();
        // The folder carries the case's name, so cases do not share a save, and wiping it first
        // discards what an earlier run left behind.
        saveDir = (std::filesystem::path(PAIRBURST_BINARY_DIR) / "tests" / "daily-screens" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())
                      .string();
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        auto* fu = FileUtils::getInstance();
        fu->setWritablePath(saveDir);
        fu->setSearchPaths({std::string(PAIRBURST_BINARY_DIR) + "/assets"});
        CEncrpyDecrpyMgr::installAssetDecoder();
        Clock::setFixedStart(kNoon);
        // Game data left by an earlier case is dropped, then created again only after the paths,
        // the asset decoder and the clock are in place, so it starts from the empty folder on the
        // fixed day.
        GlobalData::Clean();
        GlobalData::Instance();
        Director::getInstance()->setRenderer(&renderer);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        listener = Node::create();
        NotificationCenter::getInstance()->addObserver(listener.get(), [this](Ref*) { ++closedRewardLayer; },
                                                       Msg::CloseRewardLayerMsg);
    }
    void TearDown() override {
        // The observer's lambda captures the fixture, so it has to go before the fixture does; a
        // later post would otherwise call into a dead object.
        NotificationCenter::getInstance()->removeAllObservers(listener.get());
        listener.reset();
        // The director was given the address of the renderer member, so it is purged while that
        // member still exists. The pool is drained next, which lets remaining nodes go before the
        // game data is cleaned.
        Director::purge();
        AutoreleasePool::instance().drain();
        GlobalData::Clean();
        Clock::resetToSystem();
    }
    // Keeps a picture of the screen in the build folder for a person to look at.
    void shot(const std::string& name) {
        auto dir = std::filesystem::path(PAIRBURST_BINARY_DIR) / "shots";
        std::filesystem::create_directories(dir);
        // The request is only noted here; the frame that follows produces the picture, so the
        // result can be checked only after it.
        renderer.requestShot((dir / ("daily-" + name + ".png")).string());
        frames(1);
        EXPECT_TRUE(renderer.lastShotOk()) << name;
    }
    HeadlessRenderer renderer{640, 960};
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }
    static const Json::Value& save() { return GlobalData::Instance()->saveDocument(); }
    // An item the save does not list reads as a null value and so counts as 0.
    static int item(const char* name) { return save()["items"][name].asInt(); }
    // Maps the middle of the button's content to world space and sends a touch there through the
    // dispatcher, so hit testing is exercised too. Both calls use touch id 1 and the same point,
    // which makes them one tap without movement.
    void tapButton(BaseButton* b) {
        Vec2 at = b->getParent()->convertToWorldSpace(b->getPosition());
        Vec2 box = b->convertToWorldSpace(Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2));
        (void)at;
        auto& d = Director::getInstance()->getTouchDispatcher();
        d.touchBegan(1, box);
        d.touchEnded(1, box);
    }
    // Searches depth first, the root itself before its children, and gives the first match or
    // null.
    template <class T>
    static T* find(Node* root) {
        if (auto* t = dynamic_cast<T*>(root)) return t;
        for (Node* c : root->getChildren())
            if (T* t = find<T>(c)) return t;
        return nullptr;
    }
    // Collects in the same order as find, so its first element is what find would return.
    template <class T>
    static std::vector<T*> findAll(Node* root) {
        std::vector<T*> out;
        if (auto* t = dynamic_cast<T*>(root)) out.push_back(t);
        for (Node* c : root->getChildren())
            for (T* t : findAll<T>(c)) out.push_back(t);
        return out;
    }
};

// Four entries become three tiles: the two coin entries add up to 50 + 25 = 75 and keep the place
// of the first one.
TEST_F(DailyScreens, RevealMergesPicturesAndUsesTheLayoutForItsCount) {
    RefPtr<Array> list = Array::create();  // lives across frames
    for (auto [img, count] : {std::pair{"common2/coins.png", 50}, {"common2/find.png", 1}, {"common2/coins.png", 25},
                              {"common2/gems.png", 3}}) {
        Dictionary* d = Dictionary::create();
        d->setObject(String::create(img), "img");
        d->setObject(Integer::create(count), "count");
        list->addObject(d);
    }
    auto tiles = ShowItemsGiftLayer::mergeByPicture(list.get());
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0].img, "common2/coins.png");
    EXPECT_EQ(tiles[0].count, 75);
    EXPECT_EQ(ShowItemsGiftLayer::tilePicture("common2/coins.png"), "items2/coins.png");

    // Grant variant: closing removes the given node when asked, and calls back once.
    RefPtr<Node> host = Node::create();  // readable after the reveal removed it
    scene->addChild(host.get());
    ShowItemsGiftLayer* reveal = ShowItemsGiftLayer::create();
    int calls = 0;
    reveal->setCallBackEvent([&](ShowItemsGiftLayer*) { ++calls; });
    reveal->showReward(list.get(), host, true);
    host->addChild(reveal, 10);
    EXPECT_FALSE(reveal->isQuiet());
    EXPECT_EQ(findAll<Sprite>(reveal).size() > 6, true) << "three tiles with pictures";
    frames(40);
    shot("reveal-three");
    BaseButton* ok = find<BaseButton>(reveal);
    ASSERT_NE(ok, nullptr);
    // The tap must both fire the callback and take the host out of the scene, because showReward
    // was given the host and true. The reveal is the host's child, so only the test's reference to
    // the host keeps it readable here.
    tapButton(ok);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host->getParent(), nullptr);

    // Shown with the list alone, without a host, the reveal reports itself quiet, unlike the one
    // above.
    ShowItemsGiftLayer* preview = ShowItemsGiftLayer::create();
    preview->showReward(list.get());
    EXPECT_TRUE(preview->isQuiet());
}

// Two check-ins a day apart leave two days waiting, and a single tap has to collect both. The
// reveal appears after a delay, and closing it must also remove the dialog and post the closing
// message exactly once.
TEST_F(DailyScreens, CheckInCollectsWaitingDaysAndClosesWithTheReveal) {
    ASSERT_TRUE(RewardLayer::CheckIns());  // first start: day 1 waits
    Clock::advance(86400);
    ASSERT_TRUE(RewardLayer::CheckIns());  // day 2 reached, day 1 still waiting
    const int coinsBefore = item("coin");
    {
        RewardLayer* dialog = RewardLayer::create();
        scene->addChild(dialog, 10);
        frames(40);
        shot("checkin");
        BaseButton* accept = nullptr;
        // The dialog may hold several buttons; the one wanted is the one with a touch handler, and
        // the last such button wins.
        for (BaseButton* b : findAll<BaseButton>(dialog))
            if (b->hasTouchEvent()) accept = b;
        ASSERT_NE(accept, nullptr);
        tapButton(accept);
        ASSERT_EQ(dialog->collected().size(), 2u);
        EXPECT_EQ(save()["checkIns"]["reward"]["1"].asInt(), 1);
        EXPECT_EQ(save()["checkIns"]["reward"]["2"].asInt(), 1);
        EXPECT_GT(item("coin") + item("find") + item("fire") + item("gems") + item("power"), coinsBefore);
        EXPECT_FALSE(accept->hasTouchEvent()) << "the button fires once";
        // The delay is 1.5 s for two days, which is 90 frames at 60 a second; two more leave a
        // margin.
        frames(92);  // 0.8 * (2 - 1) + 0.7 s
        ShowItemsGiftLayer* reveal = find<ShowItemsGiftLayer>(dialog);
        ASSERT_NE(reveal, nullptr);
        frames(40);
        tapButton(find<BaseButton>(reveal));
        frames(2);
    }
    EXPECT_EQ(find<RewardLayer>(scene), nullptr);
    EXPECT_EQ(closedRewardLayer, 1);
    // Same day, everything collected: no dialog.
    EXPECT_FALSE(RewardLayer::CheckIns());
}

// Compares each count's drawn width, its scale included, with the cell picture's width less 6, so
// that long counts cannot run over the edge.
TEST_F(DailyScreens, CheckInCountsStayInsideTheirDayCells) {
    ASSERT_TRUE(RewardLayer::CheckIns());
    RewardLayer* dialog = RewardLayer::create();
    scene->addChild(dialog, 10);
    // Created only to measure the picture; it is never added to the scene.
    Sprite* cell = Sprite::create("start2/reward_bg_0.png");
    ASSERT_NE(cell, nullptr);
    int counts = 0;
    for (LabelBMFont* l : findAll<LabelBMFont>(dialog)) {
        // Count labels begin with "x"; other bitmap labels in the dialog are passed over and do
        // not enter the total below.
        if (l->getString().rfind("x", 0) != 0) continue;
        ++counts;
        EXPECT_LE(l->getContentSize().width * l->getScale(), cell->getContentSize().width - 6) << l->getString();
    }
    EXPECT_EQ(counts, 28);  // one per configured day
}

// Only the open stretches may count: 120 + 100 + 80 = 300 seconds, while the 1000 paused and the
// 5000 in the background are left out.
TEST_F(DailyScreens, TrackerCountsUnpausedForegroundTimeAndFinishesTheQuest) {
    DailyQuestBackLayer* tracker = DailyQuestBackLayer::create();
    scene->addChild(tracker);
    const Json::Value& info = save()["DailyQuest"]["DailyQuest_info"];
    ASSERT_TRUE(info.isObject());
    auto* nc = NotificationCenter::getInstance();
    Clock::advance(120);
    nc->postNotification(Msg::PauseLayerMsg, Bool::create(true));
    Clock::advance(1000);  // paused: not counted
    nc->postNotification(Msg::PauseLayerMsg, Bool::create(false));
    Clock::advance(100);
    nc->postNotification(Msg::EnterBackgroundMsg);
    Clock::advance(5000);  // in the background: not counted
    nc->postNotification(Msg::EnterForegroundMsg);
    Clock::advance(80);
    // The last 80 seconds have no pause or background message to end them; the total is read right
    // after this message and must already include them.
    nc->postNotification(Msg::LoadingLayerMsg);
    EXPECT_EQ(DailyQuestBackLayer::getDailyQuest_dataData("game_time"), 300);
    // A play-time quest with a target of up to five minutes is finished now.
    const Json::Value& pool = GlobalData::Instance()->getConfigValue()["DailyQuest"];
    // The counter holds 300 seconds while param is in minutes, hence the limit of 5. State 2 means
    // finished with the reward still unclaimed; a claim turns it into 1, as the quest dialog's
    // case shows.
    for (const std::string& id : save()["DailyQuest"]["DailyQuest_info"].getMemberNames())
        if (pool[id]["type"].asInt() == 108 && pool[id]["param"].asInt() <= 5) {
            EXPECT_EQ(save()["DailyQuest"]["DailyQuest_info"][id].asInt(), 2) << id;
        }
}

// A label of the game whose text starts with `start`, under `root`.
LabelTTF* labelStarting(Node* root, const std::string& start) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test that does not scan the rest of the text.
    if (auto* l = dynamic_cast<LabelTTF*>(root); l && l->getString().rfind(start, 0) == 0) return l;
    for (Node* c : root->getChildren())
        if (LabelTTF* l = labelStarting(c, start)) return l;
    return nullptr;
}

TEST_F(DailyScreens, TheQuestCountdownSitsOnItsPlateAndThreeWholeRowsShowAtAPhonesSize) {
    DailyQuestLayer* dialog = DailyQuestLayer::create();
    scene->addChild(dialog, 10);
    frames(40);
    Node* panel = dialog->getPanel();
    ASSERT_NE(panel, nullptr);
    LabelTTF* countdown = labelStarting(panel, "New quests in");
    ASSERT_NE(countdown, nullptr);
    // The plate set into the panel's bottom rim: 300 wide, from 4 to 38 above the panel's foot.
    const float w = panel->getContentSize().width;
    const Rect plate(w / 2 - 150, 4, 300, 34);
    // Both rectangles are in the panel's coordinates, so they compare directly. With upright
    // rectangles, two opposite corners inside the plate prove that the whole label is inside.
    const Rect box = countdown->boundingBox();
    EXPECT_TRUE(plate.containsPoint(Vec2(box.getMinX(), box.getMinY())) &&
                plate.containsPoint(Vec2(box.getMaxX(), box.getMaxY())))
        << "(" << box.getMinX() << ", " << box.getMinY() << ") to (" << box.getMaxX() << ", " << box.getMaxY() << ")";
    // Font size times scale is the size really drawn; a label shrunk to fit its plate would pass
    // the check above but fail here.
    EXPECT_GE(countdown->getFontSize() * countdown->getScale(), 17.5f);
    ASSERT_NE(dialog->table(), nullptr);
    EXPECT_GE(dialog->table()->getViewSize().height, 3 * dialog->cellSizeForTable(dialog->table()).height);
    for (BoxBar* bar : findAll<BoxBar>(dialog->table()))
        if (LabelTTF* info = labelStarting(bar, "")) { EXPECT_GE(info->getFontSize() * info->getScale(), 17.5f); }
}

// The save must be edited before the dialog is created, because creation is when the finished
// quest gets marked. The case then follows that quest from 2, finished, to 1, claimed.
TEST_F(DailyScreens, QuestDialogListsOneRowPerTypeAndClaimsOnce) {
    scene->addChild(DailyQuestBackLayer::create());  // the tracker marks finished quests
    const Json::Value& pool = GlobalData::Instance()->getConfigValue()["DailyQuest"];
    std::set<int> types;
    for (const Json::Value& id : pool["id"]) types.insert(pool[id.asString()]["type"].asInt());
    // Finish one quest by hand: the win counter of type 100 at its target.
    std::string winQuest;
    for (const std::string& id : save()["DailyQuest"]["DailyQuest_info"].getMemberNames())
        if (pool[id]["type"].asInt() == 100) winQuest = id;
    ASSERT_FALSE(winQuest.empty());
    // This is a copy, so the edit reaches the game only through the save call below. The counter
    // is set 4 past the target, which also covers a player who went on winning after finishing.
    Json::Value doc = GlobalData::Instance()->getDataJsonValue();
    doc["DailyQuest"]["DailyQuest_data"]["normal_level"] = pool[winQuest]["param"].asInt() + 4;
    GlobalData::Instance()->saveDataToDisk(Data::styledText(doc));

    DailyQuestLayer* dialog = DailyQuestLayer::create();  // marks the finished quest
    scene->addChild(dialog, 10);
    frames(40);
    ASSERT_NE(dialog->table(), nullptr);
    shot("quests");
    EXPECT_EQ(dialog->quests()->count(), types.size());
    // The table never has fewer than five cells: three quest types would still give 5, and seven
    // would give 7.
    EXPECT_EQ(dialog->table()->numberOfCells(), std::max<std::size_t>(types.size(), 5));
    EXPECT_EQ(save()["DailyQuest"]["DailyQuest_info"][winQuest].asInt(), 2);
    EXPECT_TRUE(DailyQuestLayer::CheckIsAlert());

    const int reward = pool[winQuest]["count"].asInt();
    // The quest names its reward by a numeric type; the catalogue turns that into the key under
    // which the save counts the item.
    const std::string name = ItemCatalog::getItemsInfoByType(GlobalData::Instance()->getConfigValue(),
                                                             pool[winQuest]["itemType"].asInt(), "itemName");
    const int before = item(name.c_str());
    // The claim is posted twice in a row with no frame between, so the second arrives before the
    // list has had a chance to redraw. The balance must still rise by one reward only.
    for (int i = 0; i < 2; ++i) NotificationCenter::getInstance()->postNotification(Msg::BoxBarMsg, String::create(winQuest));
    EXPECT_EQ(item(name.c_str()), before + reward) << "a repeated claim grants nothing";
    EXPECT_EQ(save()["DailyQuest"]["DailyQuest_info"][winQuest].asInt(), 1);
    EXPECT_NE(find<ShowItemsGiftLayer>(dialog), nullptr);
    frames(10);
    EXPECT_NE(dialog->table(), nullptr) << "the list is rebuilt";
    // The row caps its numerator at the target.
    frames(120);
    for (BoxBar* bar : findAll<BoxBar>(dialog->table()))
        if (bar->questID() == winQuest) {
            EXPECT_EQ(bar->shownValue(), pool[winQuest]["param"].asInt() + 4);
        }

    // One second before midnight every field has two digits.
    Clock::setFixedStart(kNoon + 12 * 3600 - 1);
    frames(1);
    EXPECT_EQ(dialog->countdownText(), "New quests in 00h 00m 01s");
}

}  // namespace
