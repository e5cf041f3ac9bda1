#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "game/rules/daily/LuckySpinRules.h"

namespace {
Json::Value config(const char* text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}
}  // namespace

TEST(LuckySpinRules, OnlyWeightedItemsAreDrawn) {
    auto cfg = config(R"({"luckySpinType": [7, 1, 2, 8],
        "itemsProbability": {"itemsType": [7, 1, 8], "7": {"count": 5, "probability": 0},
                             "1": {"count": 1, "probability": 1}, "8": {"count": 2, "probability": 0}}})");
    auto pool = LuckySpinRules::buildPool(cfg);
    ASSERT_EQ(pool, std::vector<int>{1});
    eng::Random::seed(3);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(LuckySpinRules::draw(pool), 1);
    EXPECT_EQ(LuckySpinRules::draw({}), 0);
}

TEST(LuckySpinRules, SegmentsAndTurn) {
    auto cfg = config(R"({"luckySpinType": [7, 1, 2, 1]})");
    EXPECT_EQ(LuckySpinRules::segmentFor(cfg, 1), 1);
    EXPECT_EQ(LuckySpinRules::segmentFor(cfg, 99), 3);  // not on the wheel: the last segment
    EXPECT_FLOAT_EQ(LuckySpinRules::turnDegrees(0), 3960.f);
    EXPECT_FLOAT_EQ(LuckySpinRules::turnDegrees(3), 3852.f);
}

TEST(LuckySpinRules, DayStampsAreLocalMidnightsOneDayApart) {
    const int64_t now = 1'798'000'015;
    const int64_t today = LuckySpinRules::dayStamp(now);
    EXPECT_EQ(LuckySpinRules::dayStamp(today), today);
    EXPECT_EQ(LuckySpinRules::dayStamp(now + 86400), today + 86400);
    EXPECT_EQ(LuckySpinRules::dayStamp(now - 86400), today - 86400);
}

TEST(LuckySpinRules, TheDaysCountersStartOverOncePerDayAndADamagedSaveIsNeverReplaced) {
    const int64_t now = 1'798'000'015;
    const int64_t today = LuckySpinRules::dayStamp(now);
    struct Case {
        const char* what;
        const char* spin;  // the "LuckySpin" record, "" for none
        bool fresh;
    };
    const std::string sameDay = R"({"free": 1, "playTimes": 4, "timeStamp": )" + std::to_string(today) + "}";
    const std::string nextDay = R"({"free": 1, "playTimes": 4, "timeStamp": )" + std::to_string(today + 86400) + "}";
    const std::string lastDay = R"({"free": 2, "playTimes": 4, "timeStamp": )" + std::to_string(today - 86400) + "}";
    const Case cases[] = {
        {"same day", sameDay.c_str(), false},
        // Ahead or behind, a stamp that is not today gives a fresh day (a clock set back earns
        // another free spin too).
        {"a day ahead", nextDay.c_str(), true},
        {"yesterday", lastDay.c_str(), true},
        {"far ahead", R"({"free": 1, "playTimes": 4, "timeStamp": 253402300000})", true},
        {"no record yet", "", true},
        {"a record of the wrong kind", "[1, 2]", true},
    };
    for (const Case& c : cases) {
        Json::Value save;
        Json::Reader().parse(std::string(R"({"items": {"coin": 5})") +
                                 (*c.spin ? std::string(R"(, "LuckySpin": )") + c.spin : "") + "}",
                             save);
        const SaveChange change = LuckySpinRules::cleanLuckySpinData(save, now);
        EXPECT_EQ(change.changed, c.fresh) << c.what;
        EXPECT_TRUE(change.messages.empty()) << c.what;
        if (!change.changed) continue;
        Json::Value fresh(Json::objectValue);
        fresh["timeStamp"] = Json::Int64(today);
        fresh["free"] = 0;
        fresh["playTimes"] = 0;
        EXPECT_EQ(change.save["LuckySpin"], fresh) << c.what;
        EXPECT_EQ(change.save["items"]["coin"].asInt(), 5) << c.what;
    }
    for (const Json::Value& bad : {Json::Value(), Json::Value(Json::arrayValue), Json::Value("text")})
        EXPECT_FALSE(LuckySpinRules::cleanLuckySpinData(bad, now).changed);
}
