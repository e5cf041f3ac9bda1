/*
 * Checks LevelStartRules::start, the save change made when a level begins: it takes a point of
 * power unless power is free, counts the play towards a free spin and adds the chosen buffs to a
 * daily quest. The first test follows power and its timer, the second the counters, and the last a
 * save without an item table. The time is passed in through Input, so the results do not depend on
 * the real clock.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/core/MsgNames.h"
#include "game/rules/map/LevelStartRules.h"

namespace {

constexpr int64_t kNow = 1'800'000'000;
// In the rows below, 5 is the power cap without VIP and 3 is the play that earns the free turn.
const LevelStartRules::Config kConfig{5, 600, 3};

Json::Value saveWith(int power, int64_t powerCD) {
    Json::Value save(Json::objectValue);
    save["items"]["power"] = power;
    save["items"]["powerCD"] = Json::Int64(powerCD);
    // Coins have no part in starting a level; the power rows check that they are still 7
    // afterwards.
    save["items"]["coin"] = 7;
    return save;
}

TEST(LevelStartRulesTest, PowerIsSpentUnlessFreeAndRefusedWhenNoneIsLeft) {
    struct Case {
        const char* what;
        int power;
        int64_t powerCD;
        bool free, vip;
        const char* refused;
        int powerAfter;
        int64_t powerCDAfter;
    };
    // Spending from the cap sets powerCD to kNow, since no refill was being waited for while power
    // was full. Going from 3 to 2 keeps kNow - 50, so the 50 seconds already waited are not lost.
    // Free power touches neither value, which is why it passes even at 0.
    const Case cases[] = {
        {"from the cap: the refill timer starts", 5, kNow - 50, false, false, "", 4, kNow},
        {"below the cap: the running timer is kept", 3, kNow - 50, false, false, "", 2, kNow - 50},
        {"a VIP spends from its own cap of ten", 10, kNow - 50, false, true, "", 9, kNow},
        {"the last point", 1, kNow - 50, false, false, "", 0, kNow - 50},
        {"none left", 0, kNow - 50, false, false, "power", 0, kNow - 50},
        {"none left but the power is free", 0, kNow - 50, true, false, "", 0, kNow - 50},
        {"free power spends nothing", 4, kNow - 50, true, false, "", 4, kNow - 50},
    };
    for (const Case& k : cases) {
        const Json::Value save = saveWith(k.power, k.powerCD);
        LevelStartRules::Input in;
        in.powerFree = k.free;
        in.vip = k.vip;
        in.now = kNow;
        const SaveChange c = LevelStartRules::start(save, kConfig, in);
        EXPECT_EQ(c.refused, k.refused) << k.what;
        EXPECT_EQ(c.changed, *k.refused == '\0') << k.what;
        const Json::Value& after = c.changed ? c.save : save;
        EXPECT_EQ(after["items"]["power"].asInt(), k.powerAfter) << k.what;
        EXPECT_EQ(after["items"]["powerCD"].asInt64(), k.powerCDAfter) << k.what;
        EXPECT_EQ(after["items"]["coin"].asInt(), 7) << k.what;
        if (c.changed) {
            ASSERT_EQ(c.messages.size(), 1u) << k.what;
            EXPECT_STREQ(c.messages[0].name, Msg::RefreshItemsMsg) << k.what;
        } else {
            EXPECT_TRUE(c.messages.empty()) << k.what;
        }
    }
}

TEST(LevelStartRulesTest, EveryStartCountsTowardsTheFreeSpinAndTheChosenBuffsTowardsTheQuest) {
    struct Case {
        const char* what;
        Json::Value spin;  // "LuckySpin" before (null: missing)
        std::array<bool, 3> buffs;
        int questBefore;   // -1: no quest table
        int playsAfter, freeAfter, questAfter;
    };
    Json::Value twoPlays(Json::objectValue);
    twoPlays["playTimes"] = 2;
    Json::Value spun = twoPlays;
    spun["free"] = 1;  // a free turn already waiting is not replaced
    Json::Value atLimit(Json::objectValue);
    atLimit["playTimes"] = INT_MAX;
    // Two earlier plays and this one make 3, which sets "free" to 2, and two chosen buffs raise
    // the quest from 4 to 6. A play count at INT_MAX stays there instead of overflowing and still
    // earns the turn.
    const Case cases[] = {
        {"first start, no tables yet", Json::Value(), {false, false, false}, -1, 1, 0, 0},
        {"the third play earns the free turn", twoPlays, {true, false, true}, 4, 3, 2, 6},
        {"a waiting free turn stays", spun, {false, true, false}, 0, 3, 1, 1},
        {"the play count holds at the limit", atLimit, {true, true, true}, -1, INT_MAX, 2, 3},
        {"a damaged spin table starts over", Json::Value("x"), {false, false, false}, 0, 1, 0, 0},
    };
    for (const Case& k : cases) {
        // With 3 points of power the start cannot be refused for lack of it, so the rows differ
        // only in their counters.
        Json::Value save = saveWith(3, kNow);
        if (!k.spin.isNull()) save["LuckySpin"] = k.spin;
        // A row with -1 leaves the quest table out altogether. The row that then chooses three
        // buffs still expects 3, so start has to create the table itself.
        if (k.questBefore >= 0) save["DailyQuest"]["DailyQuest_data"]["use_buff_times"] = k.questBefore;
        LevelStartRules::Input in;
        in.now = kNow;
        in.buffsChosen = k.buffs;
        const SaveChange c = LevelStartRules::start(save, kConfig, in);
        ASSERT_TRUE(c.changed) << k.what;
        EXPECT_EQ(c.save["LuckySpin"]["playTimes"].asInt(), k.playsAfter) << k.what;
        EXPECT_EQ(c.save["LuckySpin"].get("free", 0).asInt(), k.freeAfter) << k.what;
        EXPECT_EQ(c.save["DailyQuest"]["DailyQuest_data"]["use_buff_times"].asInt(), k.questAfter) << k.what;
    }
}

TEST(LevelStartRulesTest, ASaveWithoutItsItemTableIsLeftAlone) {
    Json::Value noItems(Json::objectValue);
    noItems["LuckySpin"]["playTimes"] = 1;
    // Neither save holds any power, yet the answer is "save" and not "power": the table is judged
    // before its contents.
    for (const Json::Value& bad : {Json::Value(), noItems}) {
        const SaveChange c = LevelStartRules::start(bad, kConfig, {});
        EXPECT_FALSE(c.changed);
        EXPECT_EQ(c.refused, "save");
    }
}

}  // namespace
