/*
 * Presses the wheel layer's buttons in a running scene and compares the saved document before and
 * after, which pins down when coins, prizes and counters change relative to the animation. The
 * fixture starts with no video to watch; open() adds the layer and lets it settle, and the layer
 * tests then press button 1 for a coin or free turn, or button 2 for a video turn. The save is
 * edited before the layer opens, so its labels and checks work from the prepared values. The last
 * test needs no scene and samples the draw rule alone.
 */
#include "tests/map/MapFixture.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "game/daily/LuckySpinLayer.h"
#include "game/rules/daily/LuckySpinRules.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/shop/ShopMainLayer.h"
#include "game/ui/AlertMsgLayer.h"
#include "game/rules/shop/ItemCatalog.h"
#include "game/ui/SaveChanges.h"

namespace {

// The shipped wheel: price 150 coins, three level starts a day earn the free turn.
class LuckySpinTest : public MapFixture {
protected:
    // At 60 frames a second the three phases make 606 frames.
    static constexpr int kTurnFrames = 12 + 576 + 18;  // 0.2 s, 9.6 s, 0.3 s

    void SetUp() override {
        MapFixture::SetUp();
        answer("GetVideoADStatus", "()I", 0);
    }
    LuckySpinLayer* open() {
        auto* d = LuckySpinLayer::create();
        scene_->addChild(d, 10);
        frames(40);  // the panel has settled
        return d;
    }
    // A save in which no turn was ever counted reads as 0, so the tests need not create the quest
    // record first.
    static int quest() {
        return save()["DailyQuest"]["DailyQuest_data"].get("play_lucy_spin_times", 0).asInt();
    }
    static int spinFree() { return save()["LuckySpin"].get("free", 0).asInt(); }
    bool alertShown() const { return find<AlertMsgLayer>() != nullptr; }
    static int price() { return GlobalData::Instance()->getConfigValue()["luckySpin"]["price"].asInt(); }
    // Item name and count the shipped table pays for a drawn item type.
    static std::pair<std::string, int> prize(int type) {
        // The config keys its prize entries by the type number written as text, so type 7 is
        // looked up under "7".
        const Json::Value& cfg = GlobalData::Instance()->getConfigValue()["luckySpin"];
        return {ItemCatalog::getItemsInfoByType(GlobalData::Instance()->getConfigValue(), type, "itemName"),
                cfg["itemsProbability"][std::to_string(type)]["count"].asInt()};
    }
};

TEST_F(LuckySpinTest, APaidTurnWithExactlyThePriceChargesAndSavesThePrizeAtOnceAndRevealsItWhenTheWheelStops) {
    // Exactly the price is the lowest balance that must still be accepted; the next test covers
    // one coin less.
    editSave([](Json::Value& s) { s["items"]["coin"] = price(); });
    LuckySpinLayer* d = open();
    ASSERT_TRUE(press("LuckySpinLayer", 1));
    ASSERT_FALSE(d->isReady());
    // The drawn type is already known right after the press. The turn only plays out a result that
    // has been decided.
    const auto [name, count] = prize(d->drawnType());
    ASSERT_FALSE(name.empty());
    // Saved with the charge: a run killed now keeps what it paid for.
    const int wantCoins = (name == "coin" ? count : 0);
    // The charge leaves 0 coins, so whatever is in the balance now can only be a coin prize.
    EXPECT_EQ(item("coin"), wantCoins);
    if (name != "coin") { EXPECT_GE(item(name.c_str()), count); }
    EXPECT_EQ(quest(), 1);
    EXPECT_TRUE(LuckySpinLayer::isTurning());
    EXPECT_EQ(find<ShowItemsGiftLayer>(), nullptr);

    // Every button, exit included, is ignored while the wheel turns.
    const Json::Value before = save();
    int elapsed = 1;  // the press itself
    // Each pass costs 103 frames, 100 waited and one for each of the three presses. From 1, five
    // passes reach 516; a sixth would end at 619, after the wheel has stopped, where a press would
    // count again.
    while (elapsed + 100 + 3 < kTurnFrames - 3) {
        frames(100);
        for (int id : {0, 1, 2}) ASSERT_TRUE(press("LuckySpinLayer", id));
        elapsed += 103;
        ASSERT_EQ(find<LuckySpinLayer>(), d);
        EXPECT_EQ(save(), before);
        EXPECT_EQ(find<ShowItemsGiftLayer>(), nullptr);
    }
    // Runs the remaining 606 - 516 = 90 frames and 2 more, to be just past the stop.
    frames(kTurnFrames - elapsed + 2);
    EXPECT_TRUE(d->isReady());
    EXPECT_FALSE(LuckySpinLayer::isTurning());
    ShowItemsGiftLayer* reveal = find<ShowItemsGiftLayer>();
    ASSERT_NE(reveal, nullptr);
    ASSERT_EQ(reveal->tiles().size(), 1u);
    EXPECT_EQ(reveal->tiles()[0].count, count);
    EXPECT_EQ(save(), before);  // the stop writes nothing more

    // The wheel has put the drawn segment under the pointer at the top.
    const float rest = std::fmod(d->wheel()->getRotation(), 360.f);
    // A segment spans 36 degrees, so rotation and segment offset must add up to whole turns.
    // Segment 3 sits at 108 degrees and needs a rest of 252, since 252 + 108 = 360.
    EXPECT_NEAR(std::fmod(rest + 36.f * static_cast<float>(d->drawnSegment()), 360.f), 0.f, 0.01f);
}

TEST_F(LuckySpinTest, TooFewCoinsNoVideoAndAnUnfinishedVideoStartNoTurn) {
    editSave([](Json::Value& s) { s["items"]["coin"] = price() - 1; });
    LuckySpinLayer* d = open();
    ASSERT_TRUE(press("LuckySpinLayer", 1));
    EXPECT_TRUE(d->isReady());
    EXPECT_EQ(item("coin"), price() - 1);
    EXPECT_TRUE(alertShown());
    ShopMainLayer* shop = ShopMainLayer::findOpen();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getItemsName(), "coin");
    // The shop and the toast must both be gone before the next press, or alertShown() would find
    // the old toast and prove nothing about the new one.
    shop->removeFromParent();
    frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) + 2);  // the toast goes

    // No video to watch: the alert and nothing else.
    ASSERT_TRUE(press("LuckySpinLayer", 2));
    EXPECT_TRUE(alertShown());
    EXPECT_TRUE(d->isReady());
    frames(120);

    // A video closed before its end pays nothing and turns nothing.
    answer("GetVideoADStatus", "()I", 1);
    // Play status 2 is the video closed early, and 1, used further down, is the video watched to
    // its end.
    answer("GetVideoADPlayStatus", "()I", 2);
    ASSERT_TRUE(press("LuckySpinLayer", 2));
    frames(10);
    EXPECT_TRUE(d->isReady());
    // Still 0 after three refused presses, so only turns that really start are counted.
    EXPECT_EQ(quest(), 0);

    // A watched video runs a turn without charging coins.
    answer("GetVideoADPlayStatus", "()I", 1);
    ASSERT_TRUE(press("LuckySpinLayer", 2));
    frames(10);
    EXPECT_FALSE(d->isReady());
    EXPECT_EQ(quest(), 1);
    const auto [name, count] = prize(d->drawnType());
    // The balance was one coin short of the price all along, so this turn cannot have been paid
    // with coins. Only a coin prize may raise it.
    EXPECT_EQ(item("coin"), price() - 1 + (name == "coin" ? count : 0));
}

TEST_F(LuckySpinTest, TheFreeTurnShowsItsWordingIsUsedOnceAndIsEarnedAgainOnlyTheNextDay) {
    GlobalData* data = GlobalData::Instance();
    // Cleaning before the free turn is set makes the record belong to the current day, so the same
    // call further down finds nothing to start over.
    SaveChanges::apply(LuckySpinRules::cleanLuckySpinData(data->getDataJsonValue(), eng::Clock::now()));
    editSave([](Json::Value& s) {
        s["items"]["coin"] = 0;
        // The value is a state, not a number of turns: 2 is a free turn ready to use, 1 is one
        // already used today, and 0 is none earned yet.
        s["LuckySpin"]["free"] = 2;
    });
    EXPECT_TRUE(LuckySpinLayer::CheckIsFree());
    LuckySpinLayer* d = open();
    EXPECT_EQ(d->priceText(), "FREE");
    EXPECT_EQ(d->textLine(), MapText::get("luckySpinText0") + "1" + MapText::get("luckySpinText1"));
    ASSERT_TRUE(press("LuckySpinLayer", 1));
    EXPECT_EQ(spinFree(), 1);
    frames(kTurnFrames + 2);
    EXPECT_EQ(d->priceText(), "x" + std::to_string(price()));
    EXPECT_EQ(d->textLine(),
              MapText::get("luckySpinText2") + std::to_string(price()) + MapText::get("luckySpinText3"));
    EXPECT_FALSE(LuckySpinLayer::CheckIsFree());
    d->removeFromParent();
    frames(1);

    // The same day the record stays; the next day it starts over with no free turn.
    SaveChanges::apply(LuckySpinRules::cleanLuckySpinData(data->getDataJsonValue(), eng::Clock::now()));
    EXPECT_EQ(spinFree(), 1);
    // A full 86400 seconds reaches the next day whatever hour the test clock shows.
    eng::Clock::advance(86400);
    SaveChanges::apply(LuckySpinRules::cleanLuckySpinData(data->getDataJsonValue(), eng::Clock::now()));
    EXPECT_EQ(spinFree(), 0);
    EXPECT_EQ(save()["LuckySpin"]["playTimes"].asInt(), 0);
}

TEST_F(LuckySpinTest, AnEmptyDrawPoolRefusesTheTurnBeforeAnythingIsCharged) {
    editSave([](Json::Value& s) {
        // Coins and a free turn are both at hand, so the empty pool is the only reason left to
        // refuse.
        s["items"]["coin"] = 1000;
        s["LuckySpin"]["free"] = 2;
    });
    LuckySpinLayer* d = open();
    d->setPool({});
    const Json::Value before = save();
    ASSERT_TRUE(press("LuckySpinLayer", 1));
    EXPECT_TRUE(d->isReady());
    EXPECT_EQ(save(), before);
    EXPECT_TRUE(alertShown());
}

TEST(LuckySpinOdds, TheShippedPoolFollowsItsWeights) {
    Json::Value cfg;
    cfg["itemsProbability"]["itemsType"] = Json::arrayValue;
    // The types are neither in order nor equal to their positions, so a draw that returned an
    // index instead of a type would fail. The weights add up to 100, which makes type 7 expect a
    // share of 0.30.
    const std::pair<int, int> weights[] = {{7, 30}, {1, 14}, {8, 6}, {2, 50}};
    int total = 0;
    for (auto [type, w] : weights) {
        cfg["itemsProbability"]["itemsType"].append(type);
        cfg["itemsProbability"][std::to_string(type)]["probability"] = w;
        total += w;
    }
    const auto pool = LuckySpinRules::buildPool(cfg);
    // The fixed seed makes the sequence repeatable, so the test cannot fail now and then by
    // chance.
    eng::Random::seed(12345);
    constexpr int kDraws = 20000;
    std::map<int, int> seen;
    for (int i = 0; i < kDraws; ++i) ++seen[LuckySpinRules::draw(pool)];
    for (auto [type, w] : weights) {
        const double want = static_cast<double>(w) / total;
        // With 20000 draws the share of the heaviest type, 0.50, has a standard deviation of about
        // 0.0035, so 0.015 leaves more than four of them.
        EXPECT_NEAR(static_cast<double>(seen[type]) / kDraws, want, 0.015) << "item type " << type;
    }
}

}  // namespace
