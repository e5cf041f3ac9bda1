#include <gtest/gtest.h>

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

TEST(LuckySpinRules, FreeTurnWaitsOnlyOnceEarnedAndNotTaken) {
    struct Case {
        const char* save;
        bool waiting;
    };
    const Case cases[] = {
        {R"({"LuckySpin": {"free": 2}})", true},
        {R"({"LuckySpin": {"free": 0}})", false},  // not earned yet today
        {R"({"LuckySpin": {"free": 1}})", false},  // taken
        {R"({"LuckySpin": {}})", false},
        {R"({"LuckySpin": 2})", false},
        {R"({})", false},
        {R"([])", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LuckySpinRules::freeTurnWaiting(config(c.save)), c.waiting) << c.save;
}
