#include <gtest/gtest.h>

#include <set>

#include "engine/base/Random.h"
#include "game/rules/daily/QuestRules.h"

namespace {

Json::Value parse(const char* text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

// Two quests of type 100, one each of 102 and 108, and one with a zero target.
const Json::Value kPool = parse(R"({
  "id": ["a1", "b", "a2", "t", "z"],
  "a1": {"type": 100, "param": 2, "itemType": 7, "count": 30},
  "a2": {"type": 100, "param": 3, "itemType": 7, "count": 40},
  "b":  {"type": 102, "param": 1, "itemType": 1, "count": 2},
  "t":  {"type": 108, "param": 5, "itemType": 7, "count": 10},
  "z":  {"type": 109, "param": 0, "itemType": 7, "count": 5},
  "rewards": {"8": 5, "1": 2}})");
const Json::Value kTypes = parse(R"({"7": {"itemName": "coin", "img": "c.png"},
                                     "1": {"itemName": "find", "img": "f.png"},
                                     "8": {"itemName": "gems", "img": "g.png"}})");

}  // namespace

TEST(QuestRules, OneQuestPerTypeAndANewDayClearsEverything) {
    for (int seed = 0; seed < 20; ++seed) {
        eng::Random::seed(seed);
        Json::Value save(Json::objectValue);
        save["DailyQuest"]["big_reward"] = 1;
        save["DailyQuest"]["DailyQuest_data"]["normal_level"] = 9;
        ASSERT_TRUE(QuestRules::initDailyQuest(save, kPool, 1000));
        const Json::Value& info = save["DailyQuest"]["DailyQuest_info"];
        EXPECT_EQ(info.size(), 4u);
        EXPECT_NE(info.isMember("a1"), info.isMember("a2"));
        EXPECT_FALSE(save["DailyQuest"].isMember("big_reward"));
        EXPECT_FALSE(save["DailyQuest"]["DailyQuest_data"].isMember("normal_level"));
        EXPECT_FALSE(QuestRules::initDailyQuest(save, kPool, 1000));  // same day: kept
    }
}

TEST(QuestRules, FinishClaimOnceAndTheBigReward) {
    eng::Random::seed(1);
    Json::Value save(Json::objectValue);
    QuestRules::initDailyQuest(save, kPool, 1000);
    EXPECT_TRUE(QuestRules::checkDailyQuest(save, kPool));  // the zero target counts as met at once
    EXPECT_EQ(save["DailyQuest"]["DailyQuest_info"]["z"].asInt(), 2);

    QuestRules::addCounter(save, "game_time", 299);
    QuestRules::checkDailyQuest(save, kPool);
    EXPECT_EQ(save["DailyQuest"]["DailyQuest_info"]["t"].asInt(), 0);
    QuestRules::addCounter(save, "game_time", 1);  // 300 s = 5 whole minutes
    QuestRules::checkDailyQuest(save, kPool);
    EXPECT_EQ(save["DailyQuest"]["DailyQuest_info"]["t"].asInt(), 2);
    EXPECT_TRUE(QuestRules::checkIsAlert(save));

    QuestRules::Grant g;
    ASSERT_TRUE(QuestRules::claimQuest(save, kPool, kTypes, "t", g));
    EXPECT_EQ(g.itemName, "coin");
    EXPECT_EQ(save["items"]["coin"].asInt(), 10);
    EXPECT_FALSE(QuestRules::claimQuest(save, kPool, kTypes, "t", g));
    EXPECT_EQ(save["items"]["coin"].asInt(), 10);

    // Finish the rest; with nothing waiting the alert stays on until the big reward is taken.
    QuestRules::addCounter(save, "normal_level", 3);
    QuestRules::addCounter(save, "use_item_times", 1);
    QuestRules::checkDailyQuest(save, kPool);
    for (const std::string& id : save["DailyQuest"]["DailyQuest_info"].getMemberNames())
        QuestRules::claimQuest(save, kPool, kTypes, id, g);
    EXPECT_TRUE(QuestRules::checkIsAlert(save));
    auto big = QuestRules::claimBigReward(save, kPool, kTypes);
    ASSERT_EQ(big.size(), 2u);
    EXPECT_EQ(big[0].itemName, "find");  // key order of the configuration
    EXPECT_EQ(save["items"]["gems"].asInt(), 5);
    EXPECT_FALSE(QuestRules::checkIsAlert(save));
    EXPECT_TRUE(QuestRules::claimBigReward(save, kPool, kTypes).empty());
}

TEST(QuestRules, MissingRecordsDoNothing) {
    Json::Value save(Json::objectValue);
    EXPECT_FALSE(QuestRules::checkDailyQuest(save, kPool));
    EXPECT_FALSE(QuestRules::checkIsAlert(save));
    EXPECT_FALSE(QuestRules::isFinished(150, 10, 1));  // a type outside the table
}

TEST(QuestRules, CountdownToMidnight) {
    EXPECT_EQ(QuestRules::tomorrowCountdown(1, "in ", "h ", "m ", "s"), "in 00h 00m 01s");
    EXPECT_EQ(QuestRules::tomorrowCountdown(86399, "", ":", ":", ""), "23:59:59");
}

TEST(QuestRules, ADayStampAheadOrBehindGivesAFreshDay) {
    // Set far ahead by a clock in the year 9999, or a clock set back a day: either way the
    // stored set is not today's, and today gets its own (another quest day, as designed).
    const int64_t today = 1797984000;
    for (int64_t stored : {int64_t{253402214400}, today + 86400, today - 86400}) {
        SCOPED_TRACE(stored);
        Json::Value save(Json::objectValue);
        save["DailyQuest"]["DailyQuest_data"]["timeStamp"] = Json::Int64(stored);
        save["DailyQuest"]["DailyQuest_data"]["normal_level"] = 3;
        save["DailyQuest"]["big_reward"] = 1;
        EXPECT_TRUE(QuestRules::initDailyQuest(save, kPool, today));
        EXPECT_EQ(save["DailyQuest"]["DailyQuest_data"]["timeStamp"].asInt64(), today);
        EXPECT_FALSE(save["DailyQuest"]["DailyQuest_data"].isMember("normal_level"));
        EXPECT_FALSE(save["DailyQuest"].isMember("big_reward"));
    }
}
