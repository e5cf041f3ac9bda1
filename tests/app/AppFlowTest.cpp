/*
 * Runs the game scene frame by frame with empty pages and recorded host calls, and checks which
 * page, cover and icon are there at a given moment. SetUp registers a builder for each of the
 * pages 1 to 5 that tags the page with its id, so shownPage can tell from the tag what was built.
 * start() hands over the start options before the scene is created, changePage() posts the page
 * change message and frames() moves time on. The recorders append to calls, which the tests
 * compare with expected lists. TearDown resets the shared singletons, because they outlive a
 * single test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "game/app/GameScene.h"
#include "game/app/LoadingLayer.h"
#include "game/core/MsgNames.h"
#include "game/app/PageFactory.h"
#include "game/app/StateDump.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/HostMethodRegistry.h"
#include "game/data/GlobalData.h"
#include "game/rules/board/LevelSetup.h"
#include "game/core/RunState.h"

namespace {

// An empty node takes the place of a page, so page changes run without the pages' own content. The
// state dump reports this class name as the page.
class StubPage : public eng::Node {
public:
    ENG_CREATE_FUNC(StubPage)
};

struct HostCall {
    std::string name;
    HostArgs args;
    // Compares the name and then the arguments, so whole lists of calls can be compared in one
    // expectation, order included.
    bool operator==(const HostCall&) const = default;
};

class AppFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per test name, emptied first, so that no save from another test or an earlier
        // run is picked up.
        dir = std::filesystem::path(PAIRBURST_BINARY_DIR) / "tests" / "app-flow" / info->name();
        std::filesystem::remove_all(dir);
        eng::FileUtils::getInstance()->setWritablePath(dir.string());
        // The shipped level set: a level opens only when it is in the loaded set.
        eng::FileUtils::getInstance()->setSearchPaths({(std::filesystem::path(PAIRBURST_BINARY_DIR) / "assets").string()});
        for (int id = 1; id <= 5; ++id)
            PageFactory::setBuilder(id, [id] {
                // The id is captured by value, because the builder runs long after the loop has
                // ended.
                auto* p = StubPage::create();
                p->setTag(id);
                return p;
            });
        // The expected icon and native positions below are worked out from this screen size.
        screen(720, 1280);
        using namespace HostMethod;
        for (Id m : {GoogleShowIcon, GoogleHideIcon, GoogleShowNative, GoogleHideNative, GoogleShowBanner,
                     GoogleRemoveBanner})
            record(m);
    }
    void TearDown() override {
        // The scene has to go first: nodes that end() lets go of may still be held by the
        // autorelease pool, so the pool is drained before the director itself is purged.
        eng::Director::getInstance()->end();
        eng::AutoreleasePool::instance().drain();
        eng::Director::purge();
        PageFactory::clearBuilders();
        // The recorders hold a pointer to this fixture, so they must be gone before it is
        // destroyed.
        HostMethodRegistry::instance().clear();
        GlobalData::Clean();
        RunState::current() = {};
        GameScene::setStart({});
        eng::FileUtils::getInstance()->setSearchPaths({});
    }

    void screen(int w, int h) {
        HostMethodRegistry::instance().add("GetScreenWidth", "()I", [w](const HostArgs&) { return w; });
        HostMethodRegistry::instance().add("GetScreenHeight", "()I", [h](const HostArgs&) { return h; });
    }
    void record(HostMethod::Id m) {
        HostMethodRegistry::instance().add(m.name, m.signature, [this, m](const HostArgs& a) {
            calls.push_back({m.name, a});
            return 0;
        });
    }
    std::vector<HostCall> callsTo(const std::string& name) const {
        std::vector<HostCall> out;
        for (const auto& c : calls)
            if (c.name == name) out.push_back(c);
        return out;
    }

    // Without a level the scene begins with the logo; with one it opens the level page, id 4, at
    // once. The fixed seed keeps runs repeatable.
    GameScene* start(std::optional<int> level = std::nullopt) {
        GameScene::Start s;
        s.seed = 1;
        s.level = level;
        GameScene::setStart(s);
        auto* scene = GameScene::create();
        eng::Director::getInstance()->runWithScene(scene);
        return scene;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop();
    }
    // The message is handled during the post itself: the cover is already there when this returns,
    // before another frame runs.
    static void changePage(int id) {
        eng::NotificationCenter::getInstance()->postNotification(Msg::ChangeLayerMsg, eng::Integer::create(id));
    }
    // Tag of the one page in the content node; 0 when empty, -1 when there are several.
    static int shownPage(GameScene* scene) {
        const auto& pages = scene->getContentNode()->getChildren();
        if (pages.empty()) return 0;
        return pages.size() == 1 ? pages.front()->getTag() : -1;
    }
    // Children of the scene besides its lasting furniture (currency bar, touch sparkle).
    static std::size_t pageLayers(GameScene* scene) {
        std::size_t n = 0;
        for (eng::Node* c : scene->getChildren()) n += !GameScene::isFurniture(c);
        return n;
    }
    // Two page changes close together each bring a cover of their own, so the count can exceed
    // one.
    static int covers(GameScene* scene) {
        int n = 0;
        for (eng::Node* c : scene->getChildren()) n += dynamic_cast<LoadingLayer*>(c) != nullptr;
        return n;
    }

    std::filesystem::path dir;
    std::vector<HostCall> calls;
};

TEST_F(AppFlowTest, LogoForFiveSecondsThenTheTitlePageWithoutACover) {
    GameScene* scene = start();
    EXPECT_EQ(pageLayers(scene), 2u);  // content node and logo
    // 329 frames, at 60 a second, end just short of the title; the two frames further down step
    // over the moment it appears.
    frames(5 * 60 + 29);
    EXPECT_EQ(shownPage(scene), 0);
    // The data file and the first level are already set while the logo still shows.
    EXPECT_EQ(GlobalData::Instance()->getGameDataFileName(), "game/ovix_CN.json");
    EXPECT_EQ(RunState::current().level, 1);
    frames(2);
    EXPECT_EQ(shownPage(scene), 1);
    EXPECT_EQ(pageLayers(scene), 1u);  // the logo is gone
    EXPECT_EQ(covers(scene), 0);
    EXPECT_EQ(RunState::current().pageID, 0);  // the first title page leaves it alone
    // Placement 1 on a 720 x 1280 screen: side 133, x = 71, y = 71 + 640.
    EXPECT_EQ(callsTo("GoogleShowIcon"), (std::vector<HostCall>{{"GoogleShowIcon", {133, 133, 71, 711}}}));
    Json::Value dump = StateDump::build(331);
    EXPECT_EQ(dump["pageID"].asInt(), 0);
    EXPECT_EQ(dump["page"].asString(), "StubPage");
    EXPECT_TRUE(dump["overlays"].empty());
}

// The old page must stay until the cover hides it. On the 720 x 1280 screen the native rectangle
// is 648 wide, 648 * 0.834 = 540 high, (720 - 648) / 2 = 36 from the left and 1280 / 2 = 640 down.
TEST_F(AppFlowTest, PageIsBuiltUnderTheCoverAfterFourTenths) {
    GameScene* scene = start(1);
    // Drops the calls made by the start, so that the counts below belong to the page change alone.
    calls.clear();
    changePage(2);
    EXPECT_EQ(covers(scene), 1);
    EXPECT_EQ(callsTo("GoogleRemoveBanner").size(), 1u);
    EXPECT_EQ(callsTo("GoogleHideIcon").size(), 1u);
    // 90 % of the width, 0.834 of that high, centred, at half the height.
    EXPECT_EQ(callsTo("GoogleShowNative"), (std::vector<HostCall>{{"GoogleShowNative", {648, 540, 36, 640}}}));
    // 0.4 seconds are 24 frames: after 23 the level page is still there, after 25 the new one is.
    frames(23);
    EXPECT_EQ(shownPage(scene), 4);
    frames(2);
    EXPECT_EQ(shownPage(scene), 2);
    EXPECT_EQ(RunState::current().pageID, 2);
    EXPECT_EQ(StateDump::build(0)["overlays"][0].asString(), "LoadingLayer");
}

// The first change builds at frame 24 and the second, begun at frame 6, at frame 30. The checks
// fall at frames 26 and 32, so each page is seen in its turn.
TEST_F(AppFlowTest, TwoQuickChangesBuildTheirPagesInTurnAndTheLaterWins) {
    GameScene* scene = start(1);
    changePage(2);
    frames(6);
    changePage(5);
    EXPECT_EQ(covers(scene), 2);
    frames(20);
    EXPECT_EQ(shownPage(scene), 2);
    frames(6);
    EXPECT_EQ(shownPage(scene), 5);
    EXPECT_EQ(RunState::current().pageID, 5);
    frames(120);
    EXPECT_EQ(covers(scene), 0);
    EXPECT_EQ(shownPage(scene), 5);
}

TEST_F(AppFlowTest, HoldTimeComesFromTheHostAndIsAtLeastOneSecond) {
    struct Case {
        std::optional<int> nativeTime;  // empty: the host has no such method
        int holdFrames;
    };
    // A missing method, zero, a negative number and 1 all give one second, 60 frames; 3 gives 180.
    const Case cases[] = {{std::nullopt, 60}, {0, 60}, {-4, 60}, {1, 60}, {3, 180}};
    for (const Case& c : cases) {
        // Takes away the method of the round before, otherwise a case without one would still get
        // an answer.
        HostMethodRegistry::instance().remove("GetNativeTime", "()I");
        if (c.nativeTime)
            HostMethodRegistry::instance().add("GetNativeTime", "()I", [v = *c.nativeTime](const HostArgs&) { return v; });
        GameScene* scene = start(1);
        changePage(3);
        // fade in 0.3 s + 0.1 s, hold, fade out 0.3 s
        const int total = 18 + 6 + c.holdFrames + 18;
        // With a one second hold the total is 18 + 6 + 60 + 18 = 102, so the cover is looked for
        // at frame 99 and must be gone at 105. The three frames either way allow for rounding in
        // the timers.
        frames(total - 3);
        EXPECT_EQ(covers(scene), 1) << c.holdFrames;
        frames(6);
        EXPECT_EQ(covers(scene), 0) << c.holdFrames;
        eng::Director::getInstance()->end();
        eng::AutoreleasePool::instance().drain();
    }
}

// Page 9 has no builder. The old page is still removed, the page id still changes and the cover
// still leaves, so the game is not stuck behind it.
TEST_F(AppFlowTest, UnknownPageLeavesTheContentNodeEmpty) {
    GameScene* scene = start(1);
    changePage(9);
    frames(30);
    EXPECT_EQ(shownPage(scene), 0);
    EXPECT_EQ(RunState::current().pageID, 9);
    frames(120);
    EXPECT_EQ(covers(scene), 0);
    EXPECT_TRUE(StateDump::build(0)["page"].isNull());
}

TEST_F(AppFlowTest, IconPlacements) {
    GameScene* scene = start(1);
    struct Case {
        int placement;
        bool spinGuideDone;
        std::vector<HostCall> expected;
    };
    // Placement 0 hides the icon, 2 shows it only once the spin guide is done, and 7 makes no host
    // call at all.
    const Case cases[] = {
        {0, false, {{"GoogleHideIcon", {}}}},
        {1, false, {{"GoogleShowIcon", {133, 133, 71, 711}}}},
        {2, false, {}},
        {2, true, {{"GoogleShowIcon", {100, 100, 665, 950}}}},
        {3, false, {{"GoogleShowIcon", {108, 108, 59, 749}}}},
        {4, false, {{"GoogleShowIcon", {133, 133, 71, 71}}}},
        {7, false, {}},
    };
    for (const Case& c : cases) {
        // The save dictionary is edited in place and lives through all the cases, so the guide
        // entry is removed before each one.
        eng::Dictionary* save = GlobalData::Instance()->getDataJsonDic();
        save->removeObjectForKey("guide");
        if (c.spinGuideDone) {
            auto* guide = eng::Dictionary::create();
            guide->setObject(eng::Integer::create(2), "luckSpinGude");
            save->setObject(guide, "guide");
        }
        calls.clear();
        // Called directly instead of through a message, so calls holds just what this placement
        // caused.
        scene->waitShowOrHideIconMsg(eng::Integer::create(c.placement));
        EXPECT_EQ(calls, c.expected) << c.placement;
    }
}

}  // namespace

TEST_F(AppFlowTest, AStartLevelOutsideTheLoadedSetIsRefusedAndNothingOpens) {
    // Each case gives a part of the expected message, so the first can leave out the upper end of
    // the set. The smallest int is written as a subtraction because 2147483648 does not fit an
    // int.
    const struct {
        int level;
        bool ten;
        const char* why;
    } cases[] = {
        {99999, false, "level 99999 is not in the loaded level set (1-"},
        {0, false, "level 0 is not in the loaded level set"},
        {-2147483647 - 1, false, "is not in the loaded level set"},
        {11, true, "ten-level level 11 is not in the loaded level set (1-10)"},
    };
    for (const auto& c : cases) {
        std::string refused;
        GameScene::Start s;
        s.seed = 1;
        s.level = c.level;
        s.tenLevel = c.ten;
        // Refers to this round's string; the next setStart replaces the callback before another
        // scene is created.
        s.refused = [&refused](const std::string& why) { refused = why; };
        GameScene::setStart(s);
        GameScene* scene = GameScene::create();
        eng::Director::getInstance()->runWithScene(scene);
        EXPECT_NE(refused.find(c.why), std::string::npos) << c.level << ": " << refused;
        EXPECT_EQ(shownPage(scene), 0) << c.level;  // no level page; the logo shows instead
        // A refused ten-level start must not leave the ten-level flag set.
        EXPECT_FALSE(RunState::current().tenLevel) << c.level;
        eng::Director::getInstance()->end();
        eng::AutoreleasePool::instance().drain();
        GlobalData::Clean();
    }
    // The last level of each set still opens.
    std::string refused;
    GameScene::Start s;
    s.seed = 1;
    s.level = 10;
    s.tenLevel = true;
    s.refused = [&refused](const std::string& why) { refused = why; };
    GameScene::setStart(s);
    GameScene* scene = GameScene::create();
    eng::Director::getInstance()->runWithScene(scene);
    EXPECT_EQ(refused, "");
    EXPECT_EQ(shownPage(scene), 4);
}

TEST_F(AppFlowTest, ALevelPageForAMissingLevelGoesBackToTheMapAndSavesNothing) {
    PageFactory::setBuilder(4, nullptr);  // the real level page
    GameScene* scene = start();
    // 360 frames are well past the title's appearance at about frame 330.
    frames(6 * 60);  // the logo, the level set read, the title
    GlobalData* data = GlobalData::Instance();
    // A copy, so later changes to the save cannot alter what is compared against.
    const Json::Value before = data->saveDocument();
    const int count = LevelSetup::levelCount(data->getCurLevelDocValue(RunState::current().tenLevel));
    ASSERT_GT(count, 0);
    // The first level past the end and one far beyond it.
    for (int level : {count + 1, 99999}) {
        RunState::current().level = level;
        changePage(4);
        // The level page is built after 24 frames; ten seconds leave ample time for the way back
        // to page 3, the map, and for a wrong result to reach the save.
        frames(10 * 60);  // built under the cover, then straight back; no result ever comes
        EXPECT_EQ(shownPage(scene), 3) << level;
        EXPECT_EQ(data->saveDocument()["level"], before["level"]) << level;
        EXPECT_EQ(data->saveDocument()["items"]["coin"], before["items"]["coin"]) << level;
        EXPECT_EQ(data->saveDocument()["totalStar"], before["totalStar"]) << level;
    }
}
