/*
 * Drives the result screen by hand: a helper adds it to the page and passes in score, time and
 * stars, and the tests then read the save, the recorded host calls and the panel. Changes to the
 * save are checked at once, while the panel and the score count-up need frames to be played first.
 * Level and challenge mode come from the shared RunState, so a test sets them before it creates
 * the result. The button tests read the player's next destination back from that same RunState and
 * from the page-change message.
 */
#include "LevelFixture.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"
#include "game/level/GameOverLayer.h"
#include "game/ui/BaseButton.h"
#include "game/core/RunState.h"
#include "game/rules/map/LevelRecords.h"

namespace {

class ResultTest : public LevelTest {
protected:
    // The screen joins the page before showInfo runs, so its animations belong to the live scene
    // and advance with frames(). The level is not a parameter: it is whatever RunState holds at
    // that moment, 3 unless the test changed it.
    GameOverLayer* result(int score, int used, int star, int tenCombo = 0) {
        GameOverLayer* r = GameOverLayer::create();
        page->addChild(r, 10);
        r->showInfo(score, used, star, tenCombo);
        return r;
    }
    // A button stand-in for the result's handler.
    static BaseButton* button(int id) {
        BaseButton* b = BaseButton::create();
        b->setID(id);
        return b;
    }
    // Joins arguments 1 and 2 of each event call, giving for example "2Star@3" on level 3.
    // std::get throws if either is not a string, which fails the test.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const HostArgs& a : callsTo("umengOnEventValue"))
            out.push_back(std::get<std::string>(a[1]) + "@" + std::get<std::string>(a[2]));
        return out;
    }
};

TEST_F(ResultTest, WinIsSavedAsSoonAsTheResultArrives) {
    const int coins = save()["items"]["coin"].asInt();
    GameOverLayer* r = result(120, 14, 2, 1);
    // Nothing has been animated yet: closing the game now keeps the win.
    Json::Value v = save();
    EXPECT_EQ(v["level"]["3"]["star"], 2);
    EXPECT_EQ(v["level"]["3"]["bestScore"], 120);
    EXPECT_EQ(v["level"]["3"]["bestTime"], 14);
    // JsonCpp compares types as well as values, so a missing entry (null) would not equal 0. The
    // win must have created a record for the next level.
    EXPECT_EQ(v["level"]["4"]["star"], 0);
    EXPECT_EQ(v["items"]["coin"], coins + 25);
    const Json::Value& quest = v["DailyQuest"]["DailyQuest_data"];
    EXPECT_EQ(quest["any_level_scores"], 120);
    EXPECT_EQ(quest["ten_combo_times"], 1);
    EXPECT_EQ(quest["get_coins"], 25);
    EXPECT_EQ(quest["new_stars"], 2);
    EXPECT_EQ(quest["normal_level"], 1);
    EXPECT_TRUE(r->isNewRecord());
    // A first win sends two events, one for the result and one for the stars; the replay test
    // below expects just the "re" one.
    EXPECT_EQ(events(), (std::vector<std::string>{"re2Star@3", "2Star@3"}));
    auto lb = callsTo("GoogleUploadLB");
    ASSERT_EQ(lb.size(), 2u);
    EXPECT_EQ(lb[0], (HostArgs{120, 0}));
    EXPECT_EQ(lb[1], (HostArgs{2, 1}));
    EXPECT_EQ(payloads(Msg::RefreshItemsMsg).size(), 1u);
    // The file on disk has it too.
    GlobalData::Clean();
    EXPECT_EQ(LevelRecords::getLvStarCount(GlobalData::Instance()->saveDocument(), 3), 2);
}

TEST_F(ResultTest, ReplayForFewerStarsKeepsTheBestsAndPaysOneCoin) {
    result(300, 12, 3)->removeFromParent();
    // Read after the first win, so the difference checked below is the replay's coin alone.
    const int coins = save()["items"]["coin"].asInt();
    calls.clear();
    GameOverLayer* r = result(100, 9, 1);
    Json::Value v = save();
    EXPECT_EQ(v["level"]["3"]["star"], 3);
    EXPECT_EQ(v["level"]["3"]["bestScore"], 300);
    // Each best is kept on its own: stars and score stay from the first run (3 and 300), while the
    // time drops from 12 to 9 because less time is better.
    EXPECT_EQ(v["level"]["3"]["bestTime"], 9);
    EXPECT_EQ(v["items"]["coin"], coins + 1);
    EXPECT_EQ(v["totalScore"], 300);
    EXPECT_FALSE(r->isNewRecord());
    EXPECT_EQ(events(), std::vector<std::string>{"re1Star@3"});
}

TEST_F(ResultTest, LossesWriteNothingExceptALostChallenge) {
    const std::string before = GlobalData::Instance()->getSaveText();
    result(40, 20, 0)->removeFromParent();
    // Comparing the whole save text catches a change to any field, not just to the level's record.
    EXPECT_EQ(GlobalData::Instance()->getSaveText(), before);
    EXPECT_EQ(events(), std::vector<std::string>{"re0Star@3"});

    // Sets up a challenge with five levels won at three stars each, 5 * 3 = 15 in total, so that
    // losing the sixth has progress to wipe.
    changeSave([](Json::Value& v) {
        v["tenLevel"]["timeStamp"] = Json::Int64(1798000000);
        v["tenLevel"]["file_name"] = "ten_2";
        for (int i = 1; i <= 5; ++i) v["tenLevel"][std::to_string(i)]["star"] = 3;
        v["tenLevel"]["totalStar"] = 15;
    });
    RunState::current().tenLevel = true;
    RunState::current().level = 6;
    calls.clear();
    result(40, 20, 0);
    Json::Value ten = save()["tenLevel"];
    // getMemberNames returns sorted keys, so this list is exact: levels 2 to 5 and totalStar are
    // gone, and level 1 starts over with 0 stars. The time stamp survives the reset.
    EXPECT_EQ(ten.getMemberNames(), (std::vector<std::string>{"1", "file_name", "timeStamp"}));
    EXPECT_EQ(ten["1"]["star"], 0);
    EXPECT_EQ(ten["timeStamp"].asInt64(), 1798000000);
    // The event carries 456 for challenge level 6, not the plain level number.
    EXPECT_EQ(events(), std::vector<std::string>{"re0Star@456"});
    EXPECT_TRUE(callsTo("GoogleUploadLB").empty());
}

TEST_F(ResultTest, WinPanelCountsTheScoreUpAndStampsANewRecord) {
    struct Case {
        int score;
        int step;
    };
    // The step grows with the score: 2400 goes up by 20, which takes 120 steps, while 50 goes up
    // by 1 and takes 50.
    for (const Case& c : {Case{50, 1}, Case{2400, 20}}) {
        SCOPED_TRACE(c.score);
        GameOverLayer* r = result(c.score, 10, 1);
        // Success animation, panel, then two seconds before the count-up starts.
        int guard = 0;
        while (r->shownScore() == 0 && guard++ < 600) frames();
        EXPECT_EQ(r->countStep(), c.step);
        EXPECT_EQ(r->shownScore(), c.step);
        ASSERT_NE(r->panel(), nullptr);
        EXPECT_EQ(r->panel()->getTag(), GameOverLayer::kPanelTag);
        // After the first step at most 119 remain (2400 / 20 - 1), so 200 frames are enough at one
        // step a frame.
        frames(200);
        EXPECT_EQ(r->shownScore(), c.score);
        // New record: the stamp lands and the panel shakes back to where it stood.
        frames(60);
        EXPECT_FLOAT_EQ(r->panel()->getPositionX(), r->getScreenCenter().x);
        ASSERT_FALSE(r->rewards().empty());
        EXPECT_EQ(r->rewards()[0].img, "common2/coins.png");
        r->removeFromParent();
        // Drops the record just saved, so the next case also starts on a level without bests.
        changeSave([](Json::Value& v) { v["level"].removeMember("3"); });
    }
}

TEST_F(ResultTest, LossPanelPlacesTheNativeAdvertWhenOneIsReady) {
    for (bool ad : {false, true}) {
        SCOPED_TRACE(ad);
        calls.clear();
        // Registered again on each pass, because the recorded answer is fixed at registration.
        record(HostMethod::GoogleHasNative, ad ? 1 : 0);
        record(HostMethod::GetScreenWidth, 720);
        record(HostMethod::GetScreenHeight, 1280);
        GameOverLayer* r = result(10, 20, 0);
        frames(40);
        ASSERT_NE(r->panel(), nullptr);
        const eng::Vec2 c = r->getScreenCenter();
        if (ad) {
            auto native = callsTo("GoogleShowNativeWithControl");
            ASSERT_EQ(native.size(), 1u);
            // On a 720 by 1280 screen, 90 + 540 + 90 = 720 centres the advert, and 640 is half the
            // height.
            EXPECT_EQ(native[0], (HostArgs{540, 450, 90, 640, 3}));
            EXPECT_EQ(callsTo("GoogleRemoveBanner").size(), 1u);
            // Above the ad, which covers the screen from its middle down; on a 960-unit screen
            // the room up to the top edge is too low for the whole dialog, which shrinks to fit.
            float low = 1e9f, high = r->panel()->convertToWorldSpace(eng::Vec2(0, r->panel()->getContentSize().height)).y;
            // The buttons can reach past the panel's own frame, so their bounds widen the range
            // that has to fit.
            for (eng::Node* child : r->panel()->getChildren())
                if (dynamic_cast<BaseButton*>(child)) {
                    const eng::Size s = child->getContentSize();
                    // The world transform includes the panel's scale, so these bounds are the ones
                    // after shrinking.
                    const eng::Rect b = child->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
                    low = std::min(low, b.getMinY());
                    high = std::max(high, b.getMaxY());
                }
            const eng::Vec2 o = eng::Director::getInstance()->getVisibleOrigin();
            const float top = o.y + eng::Director::getInstance()->getVisibleSize().height;
            EXPECT_LE(high, top);
            // Five units of tolerance below the screen's middle, where the advert begins.
            EXPECT_GE(low, o.y + c.y - 5);
            EXPECT_LT(r->panel()->getScale(), 1.f);
            EXPECT_GT(r->panel()->getScale(), 0.6f);
        } else {
            EXPECT_TRUE(callsTo("GoogleShowNativeWithControl").empty());
            EXPECT_TRUE(callsTo("GoogleRemoveBanner").empty());
            EXPECT_FLOAT_EQ(r->panel()->getPositionY(), c.y + 50);
        }
        auto ads = callsTo("GoogleShowInterstitial2");
        // Two interstitial calls are expected whether or not a native advert was ready.
        ASSERT_EQ(ads.size(), 2u);
        EXPECT_EQ(ads[0], (HostArgs{1, 1, 0}));
        EXPECT_EQ(ads[1], (HostArgs{1, 2, 0}));
        r->removeFromParent();
    }
}

TEST_F(ResultTest, ButtonsLeadToTheMap) {
    struct Case {
        const char* name;
        bool ten;
        int star;
        int id;
        int page, lv, effectLv, gameOverStatus;
    };
    const Case cases[] = {
        {"next", false, 2, GameOverLayer::kNext, 3, 4, 4, 2},
        {"replay a win", false, 2, GameOverLayer::kReplay, 3, 3, 3, 1},
        {"exit", false, 2, GameOverLayer::kExit, 3, 3, 0, 0},
        {"replay a lost challenge", true, 0, GameOverLayer::kReplay, 5, 0, 0, 1},
        {"exit a challenge", true, 0, GameOverLayer::kExit, 5, 3, 0, 0},
    };
    // effectLv and gameOverStatus are not reset between cases. The 0 expected after an exit
    // therefore has to be written during that case, since the replay before it left 3 and 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        posts.clear();
        GlobalData* data = GlobalData::Instance();
        RunState::current().tenLevel = c.ten;
        RunState::current().level = 3;
        if (c.ten) {
            // Challenge levels are read from their own document, so it is loaded before the result
            // asks for level data.
            ASSERT_TRUE(data->readTenLvGameData(kLevels, ""));
        }
        GameOverLayer* r = result(100, 10, c.star);
        r->pressBtn(button(c.id));
        EXPECT_EQ(ints(Msg::ChangeLayerMsg), std::vector<int>{c.page});
        EXPECT_EQ(RunState::current().level, c.lv);
        EXPECT_EQ(RunState::current().effectLv, c.effectLv);
        EXPECT_EQ(RunState::current().gameOverStatus, c.gameOverStatus);
        r->removeFromParent();
    }
}

TEST_F(ResultTest, NextOnTheLastLevelStaysOnIt) {
    // The contentID list in kLevels ends at 10, so there is no level to move on to.
    RunState::current().level = 10;
    GameOverLayer* r = result(100, 10, 1);
    r->openNextLv();
    EXPECT_EQ(RunState::current().level, 10);
    EXPECT_EQ(RunState::current().effectLv, 10);
}

}  // namespace
