/*
 * Tests the offer that a timed-out level makes before it is lost: first the countdown alone, then
 * the layer inside a HUD that has no board. When the HUD's clock runs out, a message asks whether
 * tiles remain; the test posts the reply, and the offer then shows or the level ends. Declining,
 * or letting the countdown reach zero, loses the level about a second later, while gems buy ten
 * seconds and a pass scroll asks the board to clear. A shop or scroll dialog opened from the offer
 * freezes its countdown until it closes.
 */
#include "LevelFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/ProgressTimer.h"
#include "game/level/GameUILayer.h"
#include "game/level/MagicTimeCountdown.h"
#include "game/level/MagicTimeLayer.h"
#include "game/ui/MapText.h"
#include "game/shop/ScrollPassLvLayer.h"
#include "game/shop/ShopMainLayer.h"
#include "game/ui/AlertMsgLayer.h"
#include "game/core/RunState.h"

namespace {

// A second takes 61 steps: the ring stands at 50% after 30 and is back at 0 when the 61st changes
// the number. Ticks thus come at steps 61, 122 and so on up to 549, and Zero at step 610, which is
// why nine ticks go with ten seconds.
TEST(MagicTimeCountdown, TenSecondsOfSixtyOneFramesTickingNineTimes) {
    MagicTimeCountdown cd;
    int ticks = 0, frames = 0;
    MagicTimeCountdown::Step s = MagicTimeCountdown::Step::Running;
    while (s != MagicTimeCountdown::Step::Zero && frames < 1000) {
        s = cd.step();
        ++frames;
        if (s == MagicTimeCountdown::Step::Tick) {
            ++ticks;
            EXPECT_EQ(cd.seconds(), 10 - ticks);
            EXPECT_EQ(cd.ringPercent(), 0.f);
        }
        if (frames == 30) { EXPECT_FLOAT_EQ(cd.ringPercent(), 50.f); }
    }
    EXPECT_EQ(ticks, 9);  // at 9 down to 1, not at 0
    EXPECT_EQ(frames, 10 * 61);
    EXPECT_EQ(cd.seconds(), 0);
    // Zero is a resting state: a further step reports it again.
    EXPECT_EQ(cd.step(), MagicTimeCountdown::Step::Zero);
}

// The HUD of level 3 (20 s) playing with no board: the test answers for the board.
class TimeUpOfferTest : public LevelTest {
protected:
    // The extra observers are added before the HUD is created, so nothing it posts while starting
    // is missed. They store into the posts list that ints() and payloads() read, and the RefPtr
    // keeps a payload alive after its post has returned.
    void SetUp() override {
        LevelTest::SetUp();
        eng::AudioEngine::useDummyDevice();
        RunState::current().pageID = 4;
        for (const char* name : {Msg::PauseOrResumeMsg, Msg::ShowItemsLayerMsg, Msg::MagicTimeCheckLinkSpriteMsg,
                                 Msg::BombAllBlockMsg, Msg::ResumeMagicTimeMsg})
            eng::NotificationCenter::getInstance()->addObserver(
                extra.get(), [this, name](eng::Ref* o) { posts.push_back({name, eng::RefPtr<eng::Ref>(o)}); }, name);
        hud = GameUILayer::create();
        page->addChild(hud);
        hud->setParameter(Grid(), nullptr);
    }
    void TearDown() override {
        // The observers call back into this fixture, so they go before anything else is torn down.
        eng::NotificationCenter::getInstance()->removeAllObservers(extra.get());
        LevelTest::TearDown();
        eng::AudioEngine::end();
    }
    // Finds the offer among the HUD's direct children. Null means that it has not been made yet or
    // has left the HUD, which the tests take as the sign that it closed.
    MagicTimeLayer* offer() const {
        for (eng::Node* child : hud->getChildren())
            if (auto* m = dynamic_cast<MagicTimeLayer*>(child)) return m;
        return nullptr;
    }
    // Plays until the clock runs out and the board is asked whether tiles remain.
    MagicTimeLayer* runToTimeOut() {
        status(0);
        // The level lasts 20 s and the limit is 22 s, which leaves two to spare; the loop stops as
        // soon as the board is asked.
        for (int i = 0; i < 22 * 60 && payloads(Msg::MagicTimeCheckLinkSpriteMsg).empty(); ++i) frames();
        return offer();
    }
    // ... and on until the offer shows, the board having answered that tiles remain.
    MagicTimeLayer* runToOffer() {
        // The layer already exists while the board is being asked, but it offers nothing until the
        // reply arrives.
        MagicTimeLayer* m = runToTimeOut();
        if (!m) return nullptr;
        post(Msg::IsHaveLinkSpriteMsg, eng::Bool::create(true));
        // Waits at most two seconds for the phase to change. The 40 frames after it are fewer than
        // the 61 of the countdown's first second, so callers still have all nine ticks ahead of
        // them.
        for (int i = 0; i < 120 && m->phase() != MagicTimeLayer::Phase::Offering; ++i) frames();
        frames(40);  // the panel has dropped in
        return m;
    }
    // A missing button makes ASSERT_NE leave this helper alone; the calling test goes on. In the
    // offer, 0 closes, 1 buys ten seconds and 2 uses a pass scroll.
    void press(MagicTimeLayer* m, int id) {
        BaseButton* b = findButton(m, id);
        ASSERT_NE(b, nullptr) << id;
        tap(b);
    }
    // Returns the newest game-over payload, or null while none has been posted, so it doubles as
    // the test for the end of play.
    eng::Dictionary* result() {
        auto r = payloads(Msg::GameOverMsg);
        return r.empty() ? nullptr : dynamic_cast<eng::Dictionary*>(r.back());
    }
    bool alertShown() const {
        for (eng::Node* child : scene->getChildren())
            if (dynamic_cast<AlertMsgLayer*>(child)) return true;
        return false;
    }
    // Serves as the identity under which the extra observers are registered, so that one call can
    // remove them together.
    eng::RefPtr<eng::Node> extra{eng::Node::create()};
    GameUILayer* hud = nullptr;
};

TEST_F(TimeUpOfferTest, TheCountdownTicksNineTimesAndTheLevelIsLostASecondAfterZero) {
    MagicTimeLayer* m = runToOffer();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getZOrder(), 20);
    EXPECT_EQ(ints(Msg::PauseOrResumeMsg), std::vector<int>{0});
    const int ticks = hud->clock().ticks();
    ASSERT_NE(m->secondsLabel(), nullptr);
    // Sound effects are counted as a difference, because the engine's total may already include
    // earlier ones; nine match the ticks at 9 down to 1.
    const unsigned before = eng::AudioEngine::getInstance()->effectsStarted();
    int frame = 0;
    while (m->phase() == MagicTimeLayer::Phase::Offering && frame < 1000) {
        frames();
        ++frame;
    }
    EXPECT_EQ(m->phase(), MagicTimeLayer::Phase::Closing);
    EXPECT_EQ(eng::AudioEngine::getInstance()->effectsStarted() - before, 9u);
    EXPECT_TRUE(m->getChildren().empty());  // the offer is gone; its answer follows
    EXPECT_EQ(hud->clock().ticks(), ticks);  // the clock waited all along
    // 58 frames are just under a second and 58 + 3 = 61 just over it, which pins the answer to one
    // second after the close without demanding an exact frame.
    frames(58);
    EXPECT_TRUE(ints(Msg::MagicTimeLayerMsg).empty());
    frames(3);
    EXPECT_EQ(ints(Msg::MagicTimeLayerMsg), std::vector<int>{0});
    EXPECT_EQ(offer(), nullptr);
    // Two frames are allowed for the refusal to become a game-over message.
    frames(2);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->intForKey("star", -1), 0);
    EXPECT_EQ(ints(Msg::PauseOrResumeMsg), (std::vector<int>{0, 1}));
}

TEST_F(TimeUpOfferTest, TheFooterReadsOnItsPlateClearOfTheButtonPanel) {
    MagicTimeLayer* m = runToOffer();
    eng::Node* panel = m->panel();
    ASSERT_NE(panel, nullptr);
    const std::string text = MapText::get("magicTimeText0");
    eng::LabelTTF* footer = nullptr;
    eng::Node* buttons = nullptr;  // the sand plate behind the two offers
    for (eng::Node* c : panel->getChildren()) {
        if (auto* l = dynamic_cast<eng::LabelTTF*>(c); l && l->getString() == text) footer = l;
        if (auto* s = dynamic_cast<eng::Sprite*>(c); s && s->getContentSize().width == 460) buttons = s;
    }
    ASSERT_NE(footer, nullptr);
    ASSERT_NE(buttons, nullptr);
    const float w = panel->getContentSize().width;
    // The plate is given in the panel's own coordinates, the same space as its children's bounding
    // boxes. It is 300 wide, centred, and reaches from y = 4 to y = 38, so the offers' plate may
    // start at 38 but not lower.
    const eng::Rect plate(w / 2 - 150, 4, 300, 34);
    const eng::Rect box = footer->boundingBox();
    EXPECT_GE(box.getMinX(), plate.getMinX());
    EXPECT_LE(box.getMaxX(), plate.getMaxX());
    EXPECT_GE(box.getMinY(), plate.getMinY());
    EXPECT_LE(box.getMaxY(), plate.getMaxY());
    EXPECT_GE(buttons->boundingBox().getMinY(), plate.getMaxY()) << "the offers' plate covers the footer's";
    // A text could be made to fit by shrinking it, so the drawn size has a floor: size 20 at scale
    // 0.9 gives 18 and passes, at scale 0.8 it gives 16 and fails.
    EXPECT_GE(footer->getFontSize() * footer->getScale(), 17.5f);
}

TEST_F(TimeUpOfferTest, ClosingTheOfferDeclinesIt) {
    MagicTimeLayer* m = runToOffer();
    ASSERT_NE(m, nullptr);
    press(m, 0);
    EXPECT_EQ(m->phase(), MagicTimeLayer::Phase::Closing);
    // Closing by hand has the same wait of one second as running out, and 62 frames just cover it.
    frames(62);
    EXPECT_EQ(ints(Msg::MagicTimeLayerMsg), std::vector<int>{0});
    frames(2);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->intForKey("star", -1), 0);
}

TEST_F(TimeUpOfferTest, AnEmptyBoardAtTimeOutShowsNoOffer) {
    MagicTimeLayer* m = runToTimeOut();
    ASSERT_NE(m, nullptr);
    // With no tiles left the layer withdraws inside this post, before another frame runs, and the
    // level ends without an answer from the offer.
    post(Msg::IsHaveLinkSpriteMsg, eng::Bool::create(false));
    EXPECT_EQ(offer(), nullptr);
    frames(2);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->intForKey("star", -1), 0);  // the board raises it to 1 when it is empty
    EXPECT_TRUE(ints(Msg::MagicTimeLayerMsg).empty());
    for (eng::Ref* shown : payloads(Msg::ShowItemsLayerMsg)) EXPECT_FALSE(eng::toBool(shown));
}

TEST_F(TimeUpOfferTest, TenSecondsForGemsAndTheNextTimeOutEndsTheLevel) {
    // Five gems above the price show that exactly the price is taken.
    changeSave([](Json::Value& v) { v["items"]["gems"] = MagicTimeLayer::tenSecondsPrice() + 5; });
    MagicTimeLayer* m = runToOffer();
    ASSERT_NE(m, nullptr);
    const int ticks = hud->clock().ticks();
    press(m, 1);
    EXPECT_EQ(save()["items"]["gems"], 5);
    EXPECT_EQ(ints(Msg::MagicTimeLayerMsg), std::vector<int>{1});
    EXPECT_EQ(offer(), nullptr);
    // The clock counts up the time used, so ten seconds gained are 10 × 60 = 600 ticks taken off
    // it.
    EXPECT_EQ(hud->clock().ticks(), ticks - 600);
    EXPECT_EQ(ints(Msg::PauseOrResumeMsg), (std::vector<int>{0, 1}));
    // Ten seconds later the clock runs out again: no second offer, the level is lost.
    for (int i = 0; i < 20 * 60 && !result(); ++i) {
        frames();
        // Checked after each frame, since an offer that came and went would be missed by a single
        // check at the end. The limit of 1200 frames is twice the time gained.
        ASSERT_EQ(offer(), nullptr);
    }
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->intForKey("star", -1), 0);
}

TEST_F(TimeUpOfferTest, TheLastPassScrollIsSpentAndTheBoardToldToClear) {
    changeSave([](Json::Value& v) { v["items"]["scroll_passLv"] = 1; });
    MagicTimeLayer* m = runToOffer();
    ASSERT_NE(m, nullptr);
    press(m, 2);
    EXPECT_EQ(save()["items"]["scroll_passLv"], 0);
    EXPECT_EQ(ints(Msg::MagicTimeLayerMsg), std::vector<int>{2});
    // There is no board here to clear, so the proof is that the request went out once. The scroll
    // leaves the save in the same press.
    EXPECT_EQ(payloads(Msg::BombAllBlockMsg).size(), 1u);
    EXPECT_EQ(offer(), nullptr);
}

TEST_F(TimeUpOfferTest, AFrozenCountdownResumesWhereItStood) {
    MagicTimeLayer* m = runToOffer();
    ASSERT_NE(m, nullptr);
    // The number changes on the 61st step of a second, so one step after thawing moves ticks() but
    // would also move seconds() if the freeze fell just before a change. Stopping here keeps clear
    // of that.
    frames(100);
    const int seconds = m->countdown().seconds(), ticks = m->countdown().ticks();
    post(Msg::ResumeMagicTimeMsg, eng::Bool::create(false));  // as a shop opening over it does
    // 900 frames outlast the whole countdown of 610, so an offer that was not frozen would have
    // closed by now.
    frames(900);
    EXPECT_EQ(m->countdown().seconds(), seconds);
    EXPECT_EQ(m->countdown().ticks(), ticks);
    EXPECT_EQ(m->phase(), MagicTimeLayer::Phase::Offering);
    post(Msg::ResumeMagicTimeMsg, eng::Bool::create(true));
    frames();
    EXPECT_EQ(m->countdown().seconds(), seconds);
    EXPECT_EQ(m->countdown().ticks(), ticks + 1);
}

TEST_F(TimeUpOfferTest, TooFewGemsOpenTheShopAndTheCountdownWaitsUntilItCloses) {
    MagicTimeLayer* m = runToOffer();
    ASSERT_NE(m, nullptr);
    frames(100);
    // This press cannot be paid, so no answer is posted: the layer freezes and the shop opens on
    // gems, with an alert. The offer stays and has to be pressed again after the purchase.
    press(m, 1);
    ShopMainLayer* shop = ShopMainLayer::findOpen();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getItemsName(), "gems");
    EXPECT_TRUE(m->isFrozen());
    EXPECT_TRUE(alertShown());
    EXPECT_TRUE(ints(Msg::MagicTimeLayerMsg).empty());
    const int seconds = m->countdown().seconds(), ticks = m->countdown().ticks();
    frames(900);
    EXPECT_EQ(m->countdown().seconds(), seconds);
    EXPECT_EQ(m->countdown().ticks(), ticks);

    changeSave([](Json::Value& v) { v["items"]["gems"] = MagicTimeLayer::tenSecondsPrice(); });  // bought there
    // Removing the shop thaws the countdown within the call, and the very next frame counts again.
    shop->removeFromParent();
    EXPECT_FALSE(m->isFrozen());
    frames();
    EXPECT_EQ(m->countdown().seconds(), seconds);
    EXPECT_EQ(m->countdown().ticks(), ticks + 1);
    EXPECT_TRUE(eng::toBool(payloads(Msg::ShowItemsLayerMsg).back()));  // the gems stay in view
    press(m, 1);
    EXPECT_EQ(ints(Msg::MagicTimeLayerMsg), std::vector<int>{1});
    EXPECT_EQ(save()["items"]["gems"], 0);
}

TEST_F(TimeUpOfferTest, WithoutAScrollThePassScrollDialogOpensAndHoldsTheCountdown) {
    // 70 gems pay for one scroll at 30, which leaves the 40 checked at the end.
    changeSave([](Json::Value& v) { v["items"]["gems"] = 70; });
    MagicTimeLayer* m = runToOffer();
    ASSERT_NE(m, nullptr);
    press(m, 2);
    auto* sell = dynamic_cast<ScrollPassLvLayer*>(scene->getChildByTag(ScrollPassLvLayer::kTag));
    ASSERT_NE(sell, nullptr);
    EXPECT_TRUE(ScrollPassLvLayer::isOpen());
    EXPECT_TRUE(m->isFrozen());
    EXPECT_TRUE(alertShown());
    press(m, 2);  // a second press while it is open opens no second dialog
    // Counted by type, because a lookup by tag would return one dialog even if two were open.
    int dialogs = 0;
    for (eng::Node* child : scene->getChildren()) dialogs += dynamic_cast<ScrollPassLvLayer*>(child) != nullptr;
    EXPECT_EQ(dialogs, 1);
    const int seconds = m->countdown().seconds(), ticks = m->countdown().ticks();
    frames(300);
    EXPECT_EQ(m->countdown().ticks(), ticks);

    frames(40);
    // Buying puts a scroll in the save but neither spends it nor closes the dialog; the offer
    // thaws when the dialog is left.
    ASSERT_TRUE(sell->buy());
    EXPECT_EQ(save()["items"]["scroll_passLv"], 1);
    frames(40);
    for (eng::Node* child : sell->getChildren())
        if (dynamic_cast<BaseDialogLayer*>(child)) tap(findButton(child, 0));  // the reveal's OK
    BaseButton* exit = findButton(sell, 0);
    ASSERT_NE(exit, nullptr);
    tap(exit);
    EXPECT_EQ(scene->getChildByTag(ScrollPassLvLayer::kTag), nullptr);
    EXPECT_FALSE(ScrollPassLvLayer::isOpen());
    EXPECT_FALSE(m->isFrozen());
    frames();
    EXPECT_EQ(m->countdown().seconds(), seconds);
    EXPECT_EQ(m->countdown().ticks(), ticks + 1);
    press(m, 2);  // now with the scroll just bought
    EXPECT_EQ(ints(Msg::MagicTimeLayerMsg), std::vector<int>{2});
    EXPECT_EQ(save()["items"]["scroll_passLv"], 0);
    EXPECT_EQ(save()["items"]["gems"], 40);
}

}  // namespace
