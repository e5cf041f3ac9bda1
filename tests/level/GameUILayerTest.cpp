/*
 * Runs the in-level display through whole levels: clock, stars, pause, combo score, items and
 * buffs. A test builds the display for a level, posts game status 0 to start play, then advances
 * it frame by frame, with one clock tick per frame and 60 ticks per second. The board is replaced
 * by posted messages: removed tiles, an empty board (status 3) or the answer to a question. What
 * the display does comes back as recorded notifications, above all the result in GameOverMsg, and
 * as changes in the save. Level and buff choices are passed in through RunState.
 */
#include "LevelFixture.h"

#include "engine/anim/Armature.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "game/level/GameUILayer.h"
#include "game/level/PauseLayer.h"
#include "game/level/MagicTimeLayer.h"
#include "game/shop/ItemBuyLayer.h"
#include "game/core/RunState.h"

namespace {

class HudTest : public LevelTest {
protected:
    // The level has to be in RunState before the display is created, because it is not passed in
    // here. setParameter then follows once the display is on the page.
    GameUILayer* makeHud(int level = 3) {
        RunState::current().level = level;
        GameUILayer* hud = GameUILayer::create();
        page->addChild(hud);
        hud->setParameter(Grid(), nullptr);
        return hud;
    }
    // Plays until the result arrives (or the limit passes) and gives its payload.
    eng::Dictionary* runToResult(int limit) {
        // The dictionary stays alive because posts holds a reference, so the pointer is good until
        // posts is cleared. An earlier result still in posts would be returned without playing a
        // frame.
        for (int i = 0; i < limit && payloads(Msg::GameOverMsg).empty(); ++i) frames();
        auto results = payloads(Msg::GameOverMsg);
        return results.empty() ? nullptr : dynamic_cast<eng::Dictionary*>(results.front());
    }
    // Looks at direct children only, which is where the display puts the offer. Null means no
    // offer is open.
    static MagicTimeLayer* findOffer(eng::Node* hud) {
        for (eng::Node* child : hud->getChildren())
            if (auto* m = dynamic_cast<MagicTimeLayer*>(child)) return m;
        return nullptr;
    }
    static eng::LabelBMFont* countLabel(BaseButton* b) {
        // The count badge hangs on the button as its user data, with the number as the child
        // tagged 1. A missing badge or label gives null.
        auto* badge = static_cast<eng::Node*>(b->getUserData());
        return badge ? dynamic_cast<eng::LabelBMFont*>(badge->getChildByTag(1)) : nullptr;
    }
    // Tiles are reported one at a time, so the second message is the one that completes the pair.
    void removePair(int picture, eng::Vec2 a, eng::Vec2 b) {
        post(Msg::LinkSpriteRemoveMsg, removedTile(picture, a.x, a.y));
        post(Msg::LinkSpriteRemoveMsg, removedTile(picture, b.x, b.y));
    }
};

TEST_F(HudTest, ItemCountsShowNinetyNinePlusBeyondNinetyNine) {
    GameUILayer* hud = makeHud();
    struct Case {
        int count;
        const char* text;
        float scale;
    };
    for (const Case& c : {Case{0, "0", 1.f}, Case{99, "99", 1.f}, Case{100, "99+", 0.8f}, Case{1234, "99+", 0.8f}}) {
        SCOPED_TRACE(c.count);
        changeSave([&](Json::Value& v) { v["items"]["bomb"] = c.count; });
        // Changing the save does not redraw anything; this message makes the display read the
        // counts again.
        post(Msg::RefreshItemsMsg);
        eng::LabelBMFont* label = countLabel(hud->itemButton(ItemID::Bomb));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_FLOAT_EQ(label->getScale(), c.scale);
    }
}

TEST_F(HudTest, LevelOneLocksTheItemButtons) {
    struct Case {
        int level;
        bool ten;
        bool locked;
    };
    // The lock is for regular level 1: level 1 of a challenge leaves the buttons usable.
    for (const Case& c : {Case{1, false, true}, Case{1, true, false}, Case{3, false, false}}) {
        SCOPED_TRACE(c.level * 10 + c.ten);
        RunState::current().tenLevel = c.ten;
        GameUILayer* hud = makeHud(c.level);
        frames();
        for (ItemID id : {ItemID::Find, ItemID::Fire, ItemID::Refresh, ItemID::Bomb}) {
            BaseButton* b = hud->itemButton(id);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->isTouchEnabled(), !c.locked);
            EXPECT_EQ(static_cast<eng::Node*>(b->getUserData())->isVisible(), !c.locked);
        }
        hud->removeFromParent();
    }
}

TEST_F(HudTest, StarsAtTheThirdStarTimeAndOneSecondLess) {
    // Level 3: 20 s, third star from 10 s left, second from 5 s.
    struct Case {
        int frames;
        int star;
        int used;
    };
    // 600 frames are 10 s, which leaves 10 of 20 and still earns three stars; 660 leave 9 and earn
    // two. 900 leave 5 and keep two; 960 leave 4 and earn one. Both limits therefore include their
    // own second.
    for (const Case& c : {Case{600, 3, 10}, Case{660, 2, 11}, Case{900, 2, 15}, Case{960, 1, 16}}) {
        SCOPED_TRACE(c.frames);
        posts.clear();
        GameUILayer* hud = makeHud();
        status(0);
        frames(c.frames);
        ASSERT_EQ(hud->clock().ticks(), c.frames);
        status(3);  // the board is empty
        auto results = payloads(Msg::GameOverMsg);
        ASSERT_EQ(results.size(), 1u);
        auto* r = dynamic_cast<eng::Dictionary*>(results[0]);
        EXPECT_EQ(r->intForKey("star"), c.star);
        EXPECT_EQ(r->intForKey("usedTime"), c.used);
        // The default of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(r->intForKey("score", -1), 0);
        EXPECT_EQ(r->intForKey("ten_combo_times", -1), 0);
        // The clock has stopped with the result.
        frames(5);
        EXPECT_EQ(hud->clock().ticks(), c.frames);
        hud->removeFromParent();
    }
}

TEST_F(HudTest, PauseButtonOpensTheDialogUntilPlayHasEnded) {
    GameUILayer* hud = makeHud();
    status(0);
    frames();
    // The pause button is the one with ID 0. It is searched for only when the item buttons exist.
    BaseButton* pause = hud->itemButton(ItemID::Find) ? findButton(hud, 0) : nullptr;
    ASSERT_NE(pause, nullptr);
    tap(pause);
    // The observer also records what the test posts itself: 0 is the start above, 2 is the pause.
    // Resuming adds 1 further down.
    EXPECT_EQ(ints(Msg::GameStatusMsg), (std::vector<int>{0, 2}));
    PauseLayer* dialog = nullptr;
    for (eng::Node* child : hud->getChildren())
        if (auto* p = dynamic_cast<PauseLayer*>(child)) dialog = p;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), 10);
    dialog->resumeGame();
    frames();

    status(3);
    tap(pause);
    // The last entry is the test's own 3. A tap after the end of play must not add another 2.
    EXPECT_EQ(ints(Msg::GameStatusMsg), (std::vector<int>{0, 2, 1, 3}));
}

TEST_F(HudTest, BackKeyPausesPlayWhileNoDialogIsOpen) {
    GameUILayer* hud = makeHud();
    auto* offer = BaseDialogLayer::create();  // the ready-go countdown, an offer ...
    page->addChild(offer);
    // With a dialog open the back key must not pause play, so no status is posted.
    eng::Director::getInstance()->dispatchBackKey();
    EXPECT_TRUE(ints(Msg::GameStatusMsg).empty());
    offer->removeFromParent();

    status(0);
    frames();
    eng::Director::getInstance()->dispatchBackKey();
    EXPECT_EQ(ints(Msg::GameStatusMsg), (std::vector<int>{0, 2}));
    PauseLayer* dialog = nullptr;
    for (eng::Node* child : hud->getChildren())
        if (auto* p = dynamic_cast<PauseLayer*>(child)) dialog = p;
    ASSERT_NE(dialog, nullptr);
    // Gives the pause a few frames to take hold before the next key press.
    frames(7);
    // Once the pause has taken hold its own back key resumes; the level's does not pause again.
    eng::Director::getInstance()->dispatchBackKey();
    // A single 1 and no second 2: one key press must not both resume and pause again.
    EXPECT_EQ(ints(Msg::GameStatusMsg), (std::vector<int>{0, 2, 1}));
    frames();

    status(3);
    eng::Director::getInstance()->dispatchBackKey();
    EXPECT_EQ(ints(Msg::GameStatusMsg), (std::vector<int>{0, 2, 1, 3}));
}

TEST_F(HudTest, TimeOutEndsTheLevelLost) {
    struct Case {
        const char* name;
        int level;
        bool offered;  // the extension is offered (and the board says it is empty)
        int within;    // frames
    };
    // The limits are the level's time plus one second and three frames: 20 s gives 21 * 60 + 3 =
    // 1263 frames, 30 s gives 1863. Level 9 has no time in its record and gets just three frames.
    const Case cases[] = {
        {"regular level", 3, true, 21 * 60 + 3},
        {"tutorial level: no offer", 1, false, 31 * 60 + 3},
        {"level without time ends at once", 9, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        posts.clear();
        const std::string before = GlobalData::Instance()->getSaveText();
        GameUILayer* hud = makeHud(c.level);
        status(0);
        bool offered = false;
        eng::Dictionary* r = nullptr;
        for (int i = 0; i < c.within && !r; ++i) {
            frames();
            if (findOffer(hud)) {
                offered = true;
                // Answers that no tiles are left, so the level ends as lost instead of waiting for
                // the player to decide on the offer.
                post(Msg::IsHaveLinkSpriteMsg, eng::Bool::create(false));
            }
            auto results = payloads(Msg::GameOverMsg);
            if (!results.empty()) r = dynamic_cast<eng::Dictionary*>(results.front());
        }
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->intForKey("star", -1), 0);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(hud->timeLabel()->getString(), "0");
        EXPECT_FALSE(hud->timeUpOverlay()->isVisible());
        // The display reports the loss but leaves the save alone.
        EXPECT_EQ(GlobalData::Instance()->getSaveText(), before);
        hud->removeFromParent();
    }
}

TEST_F(HudTest, LevelWithoutTimeDrawsAnEmptyBarWithMarksAtItsStart) {
    GameUILayer* hud = makeHud(9);
    // A share of zero seconds has no value, so the bar must read exactly 0 and the three marks
    // must sit at the bar's own x instead of at an undefined position.
    EXPECT_EQ(hud->timeBar()->getPercentage(), 0.f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(hud->starMark(i)->getPositionX(), hud->timeBar()->getPositionX());
}

TEST_F(HudTest, ClockStaysOnItsDisc) {
    GameUILayer* hud = makeHud(10);  // 150 s: three digits
    eng::LabelBMFont* clock = hud->timeLabel();
    // The content size ignores the label's own scale, so the width on screen is the product of the
    // two.
    auto shownWidth = [clock] { return clock->getContentSize().width * clock->getScale(); };
    EXPECT_EQ(clock->getString(), "150");
    EXPECT_LT(clock->getScale(), 1.f);
    EXPECT_LE(shownWidth(), GameUILayer::kClockDiscWidth);
    const float threeDigits = clock->getScale();
    status(0);
    // 3062 ticks are 51 full seconds, and 150 - 51 = 99 is the first two-digit value.
    frames(60 * 51 + 2);  // down to two digits: larger again, still on the disc
    EXPECT_EQ(clock->getString(), "99");
    EXPECT_GT(clock->getScale(), threeDigits);
    EXPECT_LE(shownWidth(), GameUILayer::kClockDiscWidth);
}

TEST_F(HudTest, CountdownWarningBlinksInTheLastThreeSeconds) {
    GameUILayer* hud = makeHud(8);
    status(0);
    // 240 ticks leave 4 of 8 seconds, one too early for the warning. The next 61 frames bring it
    // to 301 ticks, where 3 seconds are left and the blinking runs as one action.
    frames(4 * 60);
    EXPECT_FALSE(hud->timeUpOverlay()->isVisible());
    EXPECT_EQ(hud->timeUpOverlay()->numberOfRunningActions(), 0u);
    frames(60 + 1);
    EXPECT_EQ(hud->timeUpOverlay()->numberOfRunningActions(), 1u);
}

TEST_F(HudTest, TenSecondsOnAnEightSecondLevelGiveBackEightThenTheNextTimeOutEnds) {
    GameUILayer* hud = makeHud(8);
    status(0);
    frames(500);
    post(Msg::MagicTimeLayerMsg, eng::Integer::create(1));
    // Ten seconds would be 600 ticks, but no more than the level's own 8 * 60 = 480 are given
    // back: 500 - 480 = 20. Taking off all 600 would leave the clock at -100.
    EXPECT_EQ(hud->clock().ticks(), 20);
    // The clock waits for the extra-time animation, then runs on.
    frames(5);
    EXPECT_EQ(hud->clock().ticks(), 20);
    eng::Dictionary* r = runToResult(2000);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->intForKey("star", -1), 0);
    EXPECT_EQ(ints(Msg::MagicTimeLayerMsg), std::vector<int>{1});  // no second offer
    // The clock has run past the full eight seconds a second time, so the extra time was really
    // played before the loss.
    EXPECT_GT(hud->clock().ticks(), 8 * 60);
}

TEST_F(HudTest, PairsScoreWithTheComboAndItsWindow) {
    GameUILayer* hud = makeHud();
    status(0);
    frames();
    removePair(4, {10, 20}, {30, 40});
    auto scores = payloads(Msg::ShowScoreMsg);
    // On combo 1 each tile shows its own 10 points. The height and scale in the payload come from
    // the grid entry of level 3 in kLevels.
    ASSERT_EQ(scores.size(), 2u);
    auto* first = dynamic_cast<eng::Dictionary*>(scores[0]);
    EXPECT_EQ(first->intForKey("score"), 10);
    EXPECT_EQ(first->stringForKey("position"), "(10.000000,20.000000)");
    EXPECT_FLOAT_EQ(first->floatForKey("height"), 62.5f);
    EXPECT_FLOAT_EQ(first->floatForKey("scale"), 0.9f);
    EXPECT_EQ(first->intForKey("comboCount"), 1);
    EXPECT_EQ(dynamic_cast<eng::Dictionary*>(scores[1])->stringForKey("position"), "(30.000000,40.000000)");

    // Still inside the window: combo 2, one pop-up at the first tile, 40 points at the second.
    frames(121);
    removePair(5, {50, 60}, {70, 80});
    auto combos = payloads(Msg::ShowComboMsg);
    ASSERT_EQ(combos.size(), 1u);
    EXPECT_EQ(dynamic_cast<eng::Dictionary*>(combos[0])->intForKey("combo"), 2);
    EXPECT_EQ(dynamic_cast<eng::Dictionary*>(combos[0])->stringForKey("position"), "(50.000000,60.000000)");
    scores = payloads(Msg::ShowScoreMsg);
    // The list keeps growing: two pop-ups from the first pair plus one from the second. At combo 2
    // the 40 points appear once, at the second tile.
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(dynamic_cast<eng::Dictionary*>(scores[2])->intForKey("score"), 40);

    // The window passes: the combo falls to 0 and the next pair starts over.
    frames(122);
    removePair(6, {1, 1}, {2, 2});
    frames();
    // The 0 is posted when the window runs out, before the third pair starts again at 1. A gap of
    // 121 frames kept the combo, 122 lose it.
    EXPECT_EQ(ints(Msg::ComboCountMsg), (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(hud->combo().totalScore(), 20 + 40 + 20);

    status(3);
    auto* r = dynamic_cast<eng::Dictionary*>(payloads(Msg::GameOverMsg).at(0));
    EXPECT_EQ(r->intForKey("score"), 80);
    EXPECT_EQ(hud->stateJson()["score"], 80);
    EXPECT_EQ(hud->stateJson()["combo"], 1);
}

TEST_F(HudTest, ItemsSpendOneCountTheQuestAndOfferPackagesWhenMissing) {
    changeSave([](Json::Value& v) {
        v["items"]["find"] = 0;
        v["items"]["fire"] = 2;
        v["items"]["bomb"] = 3;
    });
    GameUILayer* hud = makeHud();
    status(0);
    hud->useItems(ItemID::Find);  // none left
    // With none left the board is not told, the count stays at 0 instead of going negative, and
    // the shop for that item opens.
    EXPECT_TRUE(payloads(Msg::PropsMsg).empty());
    EXPECT_EQ(save()["items"]["find"], 0);
    ItemBuyLayer* packages = nullptr;
    for (eng::Node* child : hud->getChildren())
        if (auto* b = dynamic_cast<ItemBuyLayer*>(child)) packages = b;
    ASSERT_NE(packages, nullptr);
    EXPECT_EQ(packages->itemName(), "find");
    packages->removeFromParent();

    hud->useItems(ItemID::Fire);
    EXPECT_EQ(save()["items"]["fire"], 1);
    EXPECT_FALSE(hud->combo().comboSoundAllowed());  // the fire's pairs are silent
    post(Msg::IsPlayComboSoundEffectMsg, eng::Bool::create(true));
    EXPECT_TRUE(hud->combo().comboSoundAllowed());
    post(Msg::IsPlayComboSoundEffectMsg, eng::Bool::create(false));  // as the board does for a bomb
    EXPECT_FALSE(hud->combo().comboSoundAllowed());
    hud->useItems(ItemID::Bomb);
    hud->useItems(ItemID::Bomb);  // armed already: nothing
    EXPECT_EQ(save()["items"]["bomb"], 2);
    // The board reports the bomb as used, which disarms it and lets the next one be spent.
    post(Msg::UseBombItemsMsg);
    hud->useItems(ItemID::Bomb);
    EXPECT_EQ(save()["items"]["bomb"], 1);
    // Fire is 2 and bomb is 4. The refused find and the second press on the armed bomb leave no
    // trace here, in the quest count or in the refreshes, which all stand at three.
    EXPECT_EQ(ints(Msg::PropsMsg), (std::vector<int>{2, 4, 4}));
    EXPECT_EQ(save()["DailyQuest"]["DailyQuest_data"]["use_item_times"], 3);
    EXPECT_EQ(payloads(Msg::RefreshItemsMsg).size(), 3u);
    EXPECT_EQ(countLabel(hud->itemButton(ItemID::Bomb))->getString(), "1");
    EXPECT_TRUE(payloads(Msg::TouchItemsBtnMsg).empty());  // not the items tutorial level
}

TEST_F(HudTest, ItemsSurviveAWronglyTypedQuestRecord) {
    changeSave([](Json::Value& v) {
        v["items"]["fire"] = 1;
        // JsonCpp raises an error when a number is indexed by a string key, so the record has to
        // become an object before the use is counted. The count then starts from nothing and
        // reaches 1.
        v["DailyQuest"] = 5;
    });
    GameUILayer* hud = makeHud();
    hud->useItems(ItemID::Fire);
    EXPECT_EQ(save()["items"]["fire"], 0);
    EXPECT_EQ(save()["DailyQuest"]["DailyQuest_data"]["use_item_times"], 1);
}

TEST_F(HudTest, ItemsOnTheTutorialLevelTellTheGuide) {
    changeSave([](Json::Value& v) { v["items"]["refresh"] = 1; });
    GameUILayer* hud = makeHud(2);
    hud->useItems(ItemID::Refresh);
    hud->useItems(ItemID::Refresh);  // none left: the guide still hears it
    // The guide is told about both presses, but the board gets one item, because the save held a
    // single refresh.
    EXPECT_EQ(ints(Msg::TouchItemsBtnMsg), (std::vector<int>{3, 3}));
    EXPECT_EQ(ints(Msg::PropsMsg), std::vector<int>{3});
}

TEST_F(HudTest, BuffsStartInOrderHoldTheClockAndClearTheirSlots) {
    for (int slot = 0; slot < 3; ++slot) RunState::current().setBuffSelected(slot, 1);
    GameUILayer* hud = makeHud();
    status(0);
    frames(60);
    EXPECT_TRUE(hud->isBuffAddTimeRunning());
    // The slots are emptied when the buffs start, so a choice counts for one level.
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(RunState::current().getBuffSelected(slot), 0);
    std::vector<std::string> buffs;
    // Keeps just the two buff messages, in posting order: easy has to come before ovix.
    for (const std::string& n : names())
        if (n == Msg::BuffEasyMsg || n == Msg::BuffOvixMsg) buffs.push_back(n);
    EXPECT_EQ(buffs, (std::vector<std::string>{Msg::BuffEasyMsg, Msg::BuffOvixMsg}));

    // The clock stood still from 0.2 s on while the extra ten seconds drained.
    const int held = hud->clock().ticks();
    // 0.2 s are 12 ticks at 60 a second, with one more allowed for the frame in which the buff
    // starts.
    EXPECT_LE(held, 13);
    while (hud->buffTicks() < 301) frames();
    // 301 ticks are 5 full seconds, so 10 - 5 = 5 is shown. The bar moves in the same whole
    // seconds and stands at exactly 50; counting single ticks would put it just below.
    EXPECT_EQ(hud->timeLabel()->getString(), "5");
    EXPECT_FLOAT_EQ(hud->addTimeBar()->getPercentage(), 50.f);
    while (hud->buffTicks() < 660) frames();
    // The extra ten seconds are 600 ticks, yet the level clock is still held at 660. The buff ends
    // at 661, and after that the level clock runs on.
    EXPECT_EQ(hud->clock().ticks(), held);
    frames(10);
    EXPECT_FALSE(hud->isBuffAddTimeRunning());
    EXPECT_EQ(hud->addTimeBar()->getPercentage(), 0.f);
    EXPECT_GT(hud->clock().ticks(), held);
    EXPECT_EQ(hud->buffTicks(), 661);

    // A second level started without choosing again gets no buffs.
    posts.clear();
    hud->removeFromParent();
    GameUILayer* again = makeHud();
    status(0);
    frames(60);
    EXPECT_FALSE(again->isBuffAddTimeRunning());
    EXPECT_TRUE(payloads(Msg::BuffEasyMsg).empty());
}

TEST_F(HudTest, StateJsonDescribesTheLevel) {
    RunState::current().tenLevel = false;
    GameUILayer* hud = makeHud();
    status(0);
    frames(90);
    Json::Value v = hud->stateJson();
    EXPECT_EQ(v["number"], 3);
    EXPECT_EQ(v["tenLevel"], false);
    EXPECT_EQ(v["ticks"], 90);
    // 90 ticks are one full second and a half; only full seconds count, so 20 - 1 = 19.
    EXPECT_EQ(v["timeLeft"], 19);
    EXPECT_EQ(v["status"], 0);
    // No result yet, so the star entry is null rather than 0, which would read as a loss.
    EXPECT_TRUE(v["resultStar"].isNull());
}

}  // namespace
