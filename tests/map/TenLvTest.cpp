/*
 * Follows the ten-level challenge from its rules through the entry dialog, the level page and the
 * reward bag back to the map. A start spends one scroll and writes a "tenLevel" entry with the
 * time, the chosen file and the first open level; the page and the map button then work from that
 * entry until the time runs out or the bag is paid. Tests either go through the entry dialog or
 * write the entry with running(), and must do so before they create the page. Page 5 is the
 * challenge and page 3 the map in the posted IDs.
 */
#include "tests/map/MapFixture.h"

#include "engine/base/Log.h"
#include "engine/nodes/LabelTTF.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/map/GameFrontLayer.h"
#include "game/map/ScrollTenLvLayer.h"
#include "game/map/StartLayer.h"
#include "game/map/TenLvBar.h"
#include "game/map/TenLvLayer.h"
#include "game/map/TenLvPrepareLayer.h"
#include "game/rules/map/TenLvRules.h"
#include "game/shop/ShopMainLayer.h"
#include "game/ui/AlertMsgLayer.h"
#include "game/ui/BaseButton.h"
#include "game/core/RunState.h"
#include "tests/data/Bytes.h"

namespace {

// The challenge's screens over the shipped configuration ("scroll_tenLv": 20 gems for one
// scroll; three challenge files; rewards 500 coins, 20 gems, a challenge scroll and a pass scroll).
class TenLvTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The list outlives a test, so lines from an earlier one have to be removed here.
        logLines().clear();
        // The sink captures nothing and reaches the list through a static function, so it holds no
        // pointer to the fixture.
        eng::setLogSink([](const char* line) { logLines().push_back(line); });
        editSave([](Json::Value& s) { s["guide"]["TenLvGuide"] = 2; });
    }
    void TearDown() override {
        // The sink goes before the base takes the game down, so lines logged during that are not
        // collected.
        eng::setLogSink(nullptr);
        MapFixture::TearDown();
    }

    // The shipped configuration changed by `change`, read as the game reads its own.
    template <class F>
    void useConfig(F change) {
        // Works on a copy and writes it, compressed like the shipped file, into the test's own
        // folder.
        Json::Value config = GlobalData::Instance()->getConfigValue();
        change(config);
        const auto over = dir_ / "assets";
        std::filesystem::create_directories(over / "game");
        writeBytes((over / "game" / "config.json").string(), compressed(Data::styledText(config)));
        auto* files = eng::FileUtils::getInstance();
        // The changed folder comes first and wins for config.json; files it does not hold are
        // still found in the shipped assets.
        files->setSearchPaths({over.string() + "/", (std::filesystem::path(PAIRBURST_BINARY_DIR) / "assets").string() + "/"});
        // The configuration is held in memory once read, so the instance must be dropped and
        // loaded again for the new file to count.
        GlobalData::Clean();
        GlobalData* data = GlobalData::Instance();
        data->setGameDataFileName("game/ovix_CN.json");
        ASSERT_TRUE(data->readGameJsonData());
    }
    // A challenge started `age` seconds ago on file `file` with levels 1 .. won won (3 stars each)
    // and the next one open.
    void running(int64_t age, int won = 0, const std::string& file = "game/tenLv_1.json") {
        editSave([&](Json::Value& s) {
            // Replaces the whole entry, so nothing of an earlier challenge remains. With won = 2
            // it holds "1" and "2" at 3 stars and "3" at 0. A negative age puts the stamp into the
            // future.
            Json::Value ten(Json::objectValue);
            ten["timeStamp"] = Json::Int64(eng::Clock::now() - age);
            ten["file_name"] = file;
            for (int lv = 1; lv <= won; ++lv) ten[std::to_string(lv)]["star"] = 3;
            ten[std::to_string(won + 1)]["star"] = 0;
            s["tenLevel"] = ten;
        });
    }
    TenLvPrepareLayer* entry() {
        auto* d = TenLvPrepareLayer::create();
        scene_->addChild(d, 10);
        frames(40);
        return d;
    }
    TenLvLayer* page() {
        auto* p = TenLvLayer::create();
        scene_->addChild(p);
        // Kept to two frames, so that a test can still compare the countdown with the second it
        // was set up for.
        frames(2);
        return p;
    }
    // A label showing exactly `text` somewhere under `root`.
    static bool shows(eng::Node* root, const std::string& text) {
        // The text must match completely, and only LabelTTF nodes are looked at; bitmap font
        // labels are passed over.
        if (auto* l = dynamic_cast<eng::LabelTTF*>(root); l && l->getString() == text) return true;
        for (eng::Node* c : root->getChildren())
            if (shows(c, text)) return true;
        return false;
    }
    // Looks for the text anywhere in the scene, so it can also match a label outside the toast.
    bool toast(const std::string& key) { return shows(scene_, MapText::get(key)); }
    static std::vector<std::string>& logLines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static bool logged(const std::string& part) {
        for (const auto& l : logLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Null when the save holds no challenge; reading it does not create the entry.
    static const Json::Value& ten() { return save()["tenLevel"]; }
};

TEST(TenLvRules, WindowCountsDownADayAndShutsAtItsEndOrForAStampAhead) {
    const int64_t now = 1798000000;
    struct Case {
        const char* what;
        Json::Value stamp;  // null: no stamp
        std::optional<int> left;
        const char* text;
    };
    // The time left is 86400 s minus the age of the stamp. At an age of 86399 one second is left,
    // at 86400 the window is shut, so zero is never returned. A stamp even 30 s ahead counts as
    // shut rather than as more than a day.
    const Case cases[] = {
        {"just started", Json::Int64(now), 86400, "24:00:00"},
        {"five seconds left", Json::Int64(now - 86395), 5, "00:00:05"},
        {"one second left", Json::Int64(now - 86399), 1, "00:00:01"},
        {"exactly a day", Json::Int64(now - 86400), std::nullopt, ""},
        {"a stamp in the future", Json::Int64(now + 30), std::nullopt, ""},
        // Met during a run; the next start takes it as now (GlobalData), opening a fresh day.
        {"a stamp in the year 9999", Json::Int64(253402300799), std::nullopt, ""},
        {"no stamp", Json::Value(), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json::Value save(Json::objectValue);
        // Without a stamp the whole "tenLevel" object is left out, so the rule must also cope with
        // a missing parent.
        if (!c.stamp.isNull()) save["tenLevel"]["timeStamp"] = c.stamp;
        const auto left = TenLvRules::secondsLeft(save, now);
        EXPECT_EQ(left, c.left);
        if (left) {
            EXPECT_EQ(TenLvRules::formatLeft(*left), c.text);
        }
    }
    // 3661 s is one hour, one minute and one second; each part is filled up to two digits.
    EXPECT_EQ(TenLvRules::formatLeft(3661), "01:01:01");
}

TEST(TenLvRules, FilesArePickedFromTheConfiguredListOnly) {
    Json::Value config;
    config["ten_lv"]["tenlv_file"].append("game/tenLv_2.json");
    // With a single file every number must lead to it, up to the largest signed 32-bit value.
    for (long r : {0L, 1L, 7L, 2147483647L}) EXPECT_EQ(TenLvRules::pickFile(config, r), "game/tenLv_2.json");
    config["ten_lv"]["tenlv_file"].append("game/tenLv_3.json");
    // With two files the number 5 picks the second one, in line with 5 modulo 2 being index 1.
    EXPECT_EQ(TenLvRules::pickFile(config, 5), "game/tenLv_3.json");
    EXPECT_TRUE(TenLvRules::isChallengeFile(config, "game/tenLv_3.json"));
    // Names must match exactly: the game's regular level file is no challenge, and a single
    // trailing space is enough to fail.
    for (const char* other : {"", "game/ovix_CN.json", "/etc/passwd", "game/tenLv_3.json "})
        EXPECT_FALSE(TenLvRules::isChallengeFile(config, other)) << other;
    // A missing or wrongly typed list gives an empty name, not an exception.
    EXPECT_EQ(TenLvRules::pickFile(Json::Value(), 3), "");
    Json::Value wrong;
    wrong["ten_lv"]["tenlv_file"] = "game/tenLv_1.json";  // not a list
    EXPECT_EQ(TenLvRules::pickFile(wrong, 3), "");
}

TEST_F(TenLvTest, OneScrollStartsAFreshChallengeAndTheAnimationOpensItsPage) {
    editSave([](Json::Value& s) {
        s["items"]["scroll_tenLv"] = 1;
        // The start must replace the old entry, not add to it, or this level would already count
        // as won.
        s["tenLevel"]["7"]["star"] = 3;  // what a finished challenge left behind
    });
    int guide = -1;
    eng::NotificationCenter::getInstance()->addObserver(listener_, [&](eng::Ref* o) { guide = eng::toInt(o); },
                                                        Msg::TenLvGuideBtnMsg);
    TenLvPrepareLayer* d = entry();
    ASSERT_TRUE(press("TenLvPrepareLayer", 1));
    EXPECT_EQ(guide, 5);
    EXPECT_TRUE(d->isStarting());
    EXPECT_EQ(item("scroll_tenLv"), 0);
    // The names come sorted, and comparing the full list shows that the old level 7 is gone.
    EXPECT_EQ(ten().getMemberNames(), (std::vector<std::string>{"1", "file_name", "timeStamp"}));
    EXPECT_EQ(ten()["1"].getMemberNames(), std::vector<std::string>{"star"});
    EXPECT_EQ(ten()["1"]["star"].asInt(), 0);
    EXPECT_NEAR(static_cast<double>(ten()["timeStamp"].asInt64()), static_cast<double>(eng::Clock::now()), 1.0);
    const std::string file = ten()["file_name"].asString();
    // Which file is chosen can differ from run to run, so the test asks for membership in the
    // list, not for a name.
    EXPECT_TRUE(TenLvRules::isChallengeFile(GlobalData::Instance()->getConfigValue(), file)) << file;
    EXPECT_EQ(GlobalData::Instance()->getTenLvFileName(), file);
    // The button takes no second start.
    std::string error;
    EXPECT_FALSE(ScreenProbe::findPressPoint(scene_, "TenLvPrepareLayer", 1, error));
    // The scroll is spent and the challenge saved at once, but the page opens only after the
    // animation, within the four seconds run below.
    EXPECT_TRUE(pages.empty());
    frames(240);
    EXPECT_EQ(pages, std::vector<int>{5});
}

TEST_F(TenLvTest, WithoutAScrollTheScrollDialogSellsOneAndTheNextStartWorks) {
    editSave([](Json::Value& s) {
        s["items"]["scroll_tenLv"] = 0;
        s["items"]["gems"] = 20;  // exactly the price
    });
    TenLvPrepareLayer* d = entry();
    // Without a scroll the press starts nothing; it shows a toast and opens the scroll dialog
    // inside the entry dialog.
    ASSERT_TRUE(press("TenLvPrepareLayer", 1));
    EXPECT_TRUE(toast("alert5"));
    auto* shop = find<ScrollTenLvLayer>(d);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(ten().isNull());
    frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) + 2);  // the toast holds every touch while it shows
    EXPECT_EQ(shop->ownedText(), "");  // nothing owned, no badge
    ASSERT_TRUE(press("ScrollTenLvLayer", 1));
    // 20 gems buy one scroll and leave none, which sets up the refused purchase further down.
    EXPECT_EQ(item("gems"), 0);
    EXPECT_EQ(item("scroll_tenLv"), 1);
    EXPECT_EQ(shop->ownedText(), "1");
    auto* reveal = find<ShowItemsGiftLayer>(shop);
    ASSERT_NE(reveal, nullptr);
    ASSERT_EQ(reveal->tiles().size(), 1u);
    EXPECT_EQ(reveal->tiles()[0].img, "common2/scroll_tenLv.png");
    EXPECT_EQ(reveal->tiles()[0].count, 1);
    // The reveal gets time to settle before it is tapped away.
    frames(40);
    ASSERT_TRUE(press("ShowItemsGiftLayer", 0));
    EXPECT_NE(find<ScrollTenLvLayer>(d), nullptr);  // the dialog stays for another purchase
    // Short of gems now: the shop opens on its gems tab and nothing is bought.
    ASSERT_TRUE(press("ScrollTenLvLayer", 1));
    EXPECT_EQ(item("scroll_tenLv"), 1);
    EXPECT_TRUE(toast("alert2CH"));
    ShopMainLayer* opened = ShopMainLayer::findOpen();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getItemsName(), "gems");
    // Removed directly, since the shop would otherwise stay open above the dialog that is pressed
    // next.
    opened->removeFromParent();
    frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) + 2);  // the toast goes
    ASSERT_TRUE(press("ScrollTenLvLayer", 0));
    frames(1);
    EXPECT_EQ(find<ScrollTenLvLayer>(), nullptr);
    // The bought scroll now pays for the start that was refused at the beginning.
    ASSERT_TRUE(press("TenLvPrepareLayer", 1));
    EXPECT_EQ(item("scroll_tenLv"), 0);
    EXPECT_EQ(ten()["1"]["star"].asInt(), 0);
}

TEST_F(TenLvTest, AChallengeThatCannotBePlayedKeepsTheScroll) {
    struct Case {
        const char* what;
        Json::Value files;  // null: the key is missing
    };
    Json::Value missing(Json::arrayValue);
    missing.append("game/no_such_challenge.json");
    const Case cases[] = {
        {"no list", Json::Value()},
        {"an empty list", Json::Value(Json::arrayValue)},
        {"an unreadable file", missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the configuration of the case before, but each case sets or removes the same
        // key, so they do not add up.
        useConfig([&](Json::Value& config) {
            if (c.files.isNull())
                config["ten_lv"].removeMember("tenlv_file");
            else
                config["ten_lv"]["tenlv_file"] = c.files;
        });
        // Puts the scroll back and clears the entry, so each case can show that the refused start
        // changed neither.
        editSave([](Json::Value& s) {
            s["items"]["scroll_tenLv"] = 1;
            s.removeMember("tenLevel");
        });
        pages.clear();
        TenLvPrepareLayer* d = entry();
        ASSERT_TRUE(press("TenLvPrepareLayer", 1));
        EXPECT_TRUE(toast("tenLvText2"));
        EXPECT_FALSE(d->isStarting());
        EXPECT_EQ(item("scroll_tenLv"), 1);
        EXPECT_TRUE(ten().isNull());
        // As long as a successful start is given to open its page, so a late page change would be
        // noticed too.
        frames(240);
        EXPECT_TRUE(pages.empty());
        d->removeFromParent();
        frames(2);
    }
}

TEST_F(TenLvTest, TheMapButtonLeadsToTheEntryOrTheRunningChallengeAndShowsItsTime) {
    // Without this the map would deal with the daily check-in on arrival instead of going straight
    // on.
    checkedInToday();
    editSave([](Json::Value& s) { s["items"]["scroll_tenLv"] = 1; });
    auto* map = GameFrontLayer::create();
    scene_->addChild(map);
    frames(2);
    EXPECT_TRUE(map->tenLvDotShown());  // a scroll waits to be used
    ASSERT_TRUE(press("GameFrontLayer", 3));
    EXPECT_NE(find<TenLvPrepareLayer>(map), nullptr);
    EXPECT_TRUE(pages.empty());
    find<TenLvPrepareLayer>(map)->removeFromParent();
    // A day less 100 s is 86300 s, shown as 23:58:20.
    running(100);
    // Both checks are called directly, so the new state shows without waiting for their next turn.
    map->scheduTenLvCD(0);
    map->scheduCheckIsAlert(0);
    EXPECT_EQ(map->tenLvTimeText(), "23:58:20");
    // The scroll is still owned; the dot goes because a challenge is already running.
    EXPECT_FALSE(map->tenLvDotShown());
    ASSERT_TRUE(press("GameFrontLayer", 3));
    EXPECT_EQ(pages, std::vector<int>{5});
    EXPECT_EQ(find<TenLvPrepareLayer>(map), nullptr);
    // Before the challenge opens for good, the button only tells when it opens.
    editSave([](Json::Value& s) {
        s["guide"]["TenLvGuide"] = 1;
        s.removeMember("tenLevel");
    });
    pages.clear();
    frames(90);
    ASSERT_TRUE(press("GameFrontLayer", 3));
    EXPECT_TRUE(toast("alert13"));
    EXPECT_EQ(find<TenLvPrepareLayer>(map), nullptr);
    EXPECT_TRUE(pages.empty());
}

TEST_F(TenLvTest, ThePageShowsTheChallengeWithTheTimeLeftAndItsOpenLevel) {
    // Of 86400 s, 86395 are gone, which leaves the five seconds expected below; with two levels
    // won the third is open.
    running(86395, 2);
    TenLvLayer* p = page();
    ASSERT_TRUE(p->hasChallenge());
    EXPECT_EQ(p->cells().size(), 2u);
    EXPECT_EQ(p->frontierLevel(), 3);
    EXPECT_EQ(p->timeText(), "00:00:05");
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(find<StartLayer>(), nullptr);  // nothing was just played
    ASSERT_TRUE(press("TenLvBar", 3));
    frames(1);
    auto* start = find<StartLayer>(p);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(RunState::current().tenLevel);
    // The flag true selects the challenge's level 3, which is kept apart from the regular level of
    // the same number.
    EXPECT_EQ(start->levelTime(), GlobalData::Instance()->getLevelInfo(3, true)->intForKey("time"));
    // Locked levels take no tap.
    std::string error;
    EXPECT_FALSE(ScreenProbe::findPressPoint(scene_, "TenLvBar", 4, error));
}

// The first button with the ID under `root`.
BaseButton* buttonWithId(eng::Node* root, int id) {
    // Buttons of different kinds can share an ID, so the result depends on the order of the
    // children; the first one depth first is taken.
    if (auto* b = dynamic_cast<BaseButton*>(root); b && b->getID() == id) return b;
    for (eng::Node* c : root->getChildren())
        if (BaseButton* b = buttonWithId(c, id)) return b;
    return nullptr;
}

TEST_F(TenLvTest, TheClosingTimePlateHoldsItsDigitsAndLeavesANewChallengesFirstLevelFree) {
    // With nothing won the first screen shows level 1, the one the time plate could cover.
    running(1, 0);
    TenLvLayer* p = page();
    ASSERT_TRUE(p->hasChallenge());
    EXPECT_EQ(p->timeText(), "23:59:59");
    BaseButton* first = buttonWithId(p, 1);
    ASSERT_NE(first, nullptr);
    const eng::Size fs = first->getContentSize();
    const eng::Rect level1 = first->nodeToWorldTransform().apply(eng::Rect(0, 0, fs.width, fs.height));
    auto* d = eng::Director::getInstance();
    const eng::Rect visible(d->getVisibleOrigin().x, d->getVisibleOrigin().y, d->getVisibleSize().width,
                            d->getVisibleSize().height);
    ASSERT_TRUE(visible.intersectsRect(level1));  // the first screen shows level 1
    const eng::Rect plateAndDigits = p->timeBox();
    // The box spans plate and digits together, so digits reaching over the level would fail here
    // as well.
    EXPECT_FALSE(plateAndDigits.intersectsRect(level1))
        << "plate " << plateAndDigits.getMinX() << ".." << plateAndDigits.getMaxX() << ", level 1 "
        << level1.getMinX() << ".." << level1.getMaxX();
    // The digits lie on the plate: the box of both is the plate's own.
    const eng::Node* plate = reinterpret_cast<const eng::Node*>(p->timePlate());
    ASSERT_NE(plate, nullptr);
    const eng::Size ps = plate->getContentSize();
    const eng::Rect plateOnly = plate->nodeToWorldTransform().apply(eng::Rect(0, 0, ps.width, ps.height));
    EXPECT_FLOAT_EQ(plateAndDigits.getMinX(), plateOnly.getMinX());
    EXPECT_FLOAT_EQ(plateAndDigits.getMaxX(), plateOnly.getMaxX());
    EXPECT_FLOAT_EQ(plateAndDigits.getMinY(), plateOnly.getMinY());
    EXPECT_FLOAT_EQ(plateAndDigits.getMaxY(), plateOnly.getMaxY());
}

TEST_F(TenLvTest, WhenTheWindowRunsOutAMessageBoxLeadsBackToTheMap) {
    // Both ends of the window: exactly a day old, and a stamp one minute ahead.
    for (int64_t age : {int64_t{86400}, int64_t{-60}}) {
        SCOPED_TRACE(age);
        pages.clear();
        running(age, 1);
        // A level just played would normally open the next start dialog; the shut window has to
        // come before that.
        RunState::current().effectLv = 2;  // back from level 2 as the day ran out
        RunState::current().level = 2;
        TenLvLayer* p = page();
        auto* box = find<AlertMsgLayer>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(shows(box, MapText::get("tenLvText1")));
        EXPECT_EQ(p->timeText(), "00:00:00");
        frames(60);
        // The same box after another second shows that no new one was opened over it.
        EXPECT_EQ(find<AlertMsgLayer>(), box);  // shown once; the countdown stopped
        EXPECT_EQ(find<StartLayer>(), nullptr);  // and no level of the closed challenge starts
        EXPECT_TRUE(pages.empty());
        ASSERT_TRUE(press("AlertMsgLayer", 0));
        EXPECT_EQ(pages, std::vector<int>{3});
        EXPECT_EQ(RunState::current().effectLv, 0);  // the map opens no regular level's dialog
        p->removeFromParent();
        frames(2);
    }
}

TEST_F(TenLvTest, AfterAPlayedLevelTheNextStartDialogOpensUnlessTheLastLevelIsWon) {
    struct Case {
        const char* what;
        int won, played, current;
        bool opens;
    };
    // A dialog opens when a level was just played and there is one left to play. Losing level 10
    // offers it again; winning it leaves only the bag.
    const Case cases[] = {
        {"level 3 won, level 4 next", 3, 3, 4, true},
        {"nothing played", 3, 0, 4, false},
        {"level 10 lost", 9, 10, 10, true},
        {"level 10 won", 10, 10, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        running(60, c.won);
        RunState::current().effectLv = c.played;
        RunState::current().level = c.current;
        // Cleared first, so that finding it set afterwards shows that this arrival did it.
        RunState::current().tenLevel = false;
        TenLvLayer* p = page();
        frames(40);
        // Looks only at the page's direct children by tag, so a dialog placed elsewhere is not
        // counted.
        auto* start = dynamic_cast<StartLayer*>(p->getChildByTag(TenLvLayer::kTagStartLayer));
        EXPECT_EQ(start != nullptr, c.opens);
        if (start) {
            EXPECT_TRUE(RunState::current().tenLevel);
        }
        p->removeFromParent();
        frames(2);
    }
}

TEST_F(TenLvTest, BeforeLevelTenTheBagOnlyShowsItsRewards) {
    running(60, 9);
    TenLvLayer* p = page();
    const std::string before = GlobalData::Instance()->getSaveText();
    // The bag sits on the last cell; with level 10 open the column shows it.
    ASSERT_TRUE(press("TenLvBar", 0));
    auto* preview = find<ShowItemsGiftLayer>(p);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isQuiet());
    // One tile for each reward: coins, gems and the two scrolls.
    EXPECT_EQ(preview->tiles().size(), 4u);
    EXPECT_EQ(GlobalData::Instance()->getSaveText(), before);
}

TEST_F(TenLvTest, AfterLevelTenTheBagPaysOnceAndEndsTheChallenge) {
    running(60, 10);
    // Mostly non-zero amounts show that rewards are added to what is there: 7 + 500 coins, 1 + 20
    // gems and 2 + 1 pass scrolls.
    editSave([](Json::Value& s) {
        s["items"]["coin"] = 7;
        s["items"]["gems"] = 1;
        s["items"]["scroll_tenLv"] = 0;
        s["items"]["scroll_passLv"] = 2;
    });
    TenLvLayer* p = page();
    EXPECT_EQ(p->frontierLevel(), 10);  // the column opens on the bag
    ASSERT_TRUE(press("TenLvBar", 1));
    std::string error;
    EXPECT_FALSE(ScreenProbe::findPressPoint(scene_, "TenLvBar", 1, error));  // no second opening
    // Right after the tap the bag is only opening; the payment comes later, within the 400 frames
    // run next.
    EXPECT_FALSE(p->isRewardPaid());
    frames(400);
    ASSERT_TRUE(p->isRewardPaid());
    EXPECT_EQ(item("coin"), 507);
    EXPECT_EQ(item("gems"), 21);
    EXPECT_EQ(item("scroll_tenLv"), 1);
    EXPECT_EQ(item("scroll_passLv"), 3);
    // Payment removes the whole entry, so the challenge cannot be entered again and its bag cannot
    // pay twice.
    EXPECT_FALSE(save().isMember("tenLevel"));
    auto* reveal = find<ShowItemsGiftLayer>(p);
    ASSERT_NE(reveal, nullptr);
    EXPECT_FALSE(reveal->isQuiet());
    EXPECT_TRUE(pages.empty());
    // A stray second opening pays nothing more.
    eng::NotificationCenter::getInstance()->postNotification(Msg::TenBarMsg, eng::Integer::create(2));
    EXPECT_EQ(item("coin"), 507);
    frames(40);
    ASSERT_TRUE(press("ShowItemsGiftLayer", 0));
    EXPECT_EQ(pages, std::vector<int>{3});
    // Back on the map: no challenge time, and the won scroll calls from the ten-level button.
    p->removeFromParent();
    checkedInToday();
    auto* map = GameFrontLayer::create();
    scene_->addChild(map);
    frames(2);
    EXPECT_EQ(map->tenLvTimeText(), "");
    // The reward included a challenge scroll, so the dot shows again now that no challenge runs.
    EXPECT_TRUE(map->tenLvDotShown());
}

TEST_F(TenLvTest, ThePageReadsTheLevelsOfTheChallengeTheSaveNames) {
    GlobalData* data = GlobalData::Instance();
    // Loads another challenge first, so the page must notice the difference and read the file
    // named in the save.
    ASSERT_TRUE(data->readTenLvGameData("", "game/tenLv_1.json"));
    running(60, 0, "game/tenLv_2.json");
    TenLvLayer* p = page();
    ASSERT_TRUE(p->hasChallenge());
    EXPECT_EQ(data->getTenLvFileName(), "game/tenLv_2.json");
    Json::Value second = Data::readJsonCompressData("", "game/tenLv_2.json");
    // Compares the whole content, since the right name alone would not prove that the levels were
    // replaced.
    EXPECT_EQ(data->getTenLvJsonValue(), second);
    EXPECT_TRUE(pages.empty());
}

TEST_F(TenLvTest, ASaveNamingAnyOtherFileHoldsNoChallenge) {
    // A real file that is not in the list, a path leading out of the folder, and no name.
    for (const char* file : {"game/ovix_CN.json", "../data.json", ""}) {
        SCOPED_TRACE(file);
        pages.clear();
        logLines().clear();
        running(60, 2, file);
        TenLvLayer* p = page();
        EXPECT_FALSE(p->hasChallenge());
        // The page sends the player back to the map on arrival and builds no cells.
        EXPECT_EQ(pages, std::vector<int>{3});
        EXPECT_TRUE(p->cells().empty());
        // For a name that is not empty the entry is also removed from the save and a line is
        // logged.
        if (*file) {
            EXPECT_FALSE(save().isMember("tenLevel"));
            EXPECT_TRUE(logged("no challenge file"));
        }
        // A countdown still running on the refused challenge would have time to show its message
        // box here.
        frames(60);
        EXPECT_EQ(find<AlertMsgLayer>(), nullptr);  // no window to run out
        p->removeFromParent();
        frames(2);
    }
}

}  // namespace
