/*
 * Checks the prize wheel from its configuration to the saved result. buildPool lists the prize
 * types that can be won, draw picks one, and segmentFor and turnDegrees turn it into a wheel
 * position. turn joins these steps with payment, credit and counters and returns the outcome as a
 * changed copy of the save, or a reason for refusing. The remaining tests cover the free turn,
 * local day stamps and the daily reset of the wheel's record.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "game/rules/daily/LuckySpinRules.h"

namespace {
// Also used for saves, including ones that are not objects, such as "[1]".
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
    // Types 7 and 8 have probability 0 and type 2 is not listed in itemsType, so only type 1
    // reaches the pool.
    auto pool = LuckySpinRules::buildPool(cfg);
    ASSERT_EQ(pool, std::vector<int>{1});
    eng::Random::seed(3);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(LuckySpinRules::draw(pool), 1);
    // An empty pool gives 0 instead of a prize type.
    EXPECT_EQ(LuckySpinRules::draw({}), 0);
}

TEST(LuckySpinRules, SegmentsAndTurn) {
    auto cfg = config(R"({"luckySpinType": [7, 1, 2, 1]})");
    // Type 1 stands at positions 1 and 3, and the first match counts.
    EXPECT_EQ(LuckySpinRules::segmentFor(cfg, 1), 1);
    EXPECT_EQ(LuckySpinRules::segmentFor(cfg, 99), 3);  // not on the wheel: the last segment
    EXPECT_FLOAT_EQ(LuckySpinRules::turnDegrees(0), 3960.f);
    // Position 0 takes 3960 degrees, which is 11 full turns. Position 3 stops 108 degrees earlier,
    // or 36 for each segment.
    EXPECT_FLOAT_EQ(LuckySpinRules::turnDegrees(3), 3852.f);
}

namespace {

// Two prizes on the wheel: 3 finds (type 1, on segment 1) and 20 coins (type 7, no item name).
const Json::Value kSpinDoc = config(R"({
    "luckySpin": {"price": 150, "luckySpinType": [7, 1, 2],
                  "itemsProbability": {"itemsType": [1, 7], "1": {"count": 3, "probability": 1},
                                       "7": {"count": 20, "probability": 1}}},
    "rewards": {"type": {"1": {"itemName": "find", "img": "f.png"}, "7": {"img": "c.png"}}}})");

}  // namespace

TEST(LuckySpinRules, ATurnChargesCountsAndCreditsBeforeTheWheelMoves) {
    using K = LuckySpinRules::TurnKind;
    struct Case {
        const char* what;
        K kind;
        int coins;
        std::vector<int> pool;
        const char* refused;
        int coinsAfter, findsAfter;
        bool freeUsed;
    };
    // Each save starts with one find, and the price is 150. A paid turn with 200 coins leaves 50,
    // and the prize of 3 makes 4 finds; exactly 150 is enough, 149 is not. Only the free turn sets
    // the free mark, and a turn after a video neither costs coins nor uses it up. Type 7 has no
    // item name in this document, so its 20 coins are not added.
    const Case cases[] = {
        {"paid", K::Paid, 200, {1}, "", 50, 4, false},
        {"paid with the last coins", K::Paid, 150, {1}, "", 0, 4, false},
        {"too few coins", K::Paid, 149, {1}, "coins", 149, 1, false},
        {"the free turn", K::Free, 10, {1}, "", 10, 4, true},
        {"after a video", K::Video, 10, {1}, "", 10, 4, false},
        {"a prize without an item name is not credited", K::Video, 10, {7}, "", 10, 1, false},
        {"nothing to win", K::Free, 10, {}, "pool", 10, 1, false},
    };
    for (const Case& k : cases) {
        Json::Value save(Json::objectValue);
        save["items"]["coin"] = k.coins;
        save["items"]["find"] = 1;
        save["DailyQuest"]["DailyQuest_data"]["play_lucy_spin_times"] = 2;
        // The fixed seed gives the check for refused turns below a known starting point.
        eng::Random::seed(5);
        const LuckySpinRules::Turn t = LuckySpinRules::turn(save, kSpinDoc, k.pool, k.kind, 150);
        const bool allowed = *k.refused == '\0';
        EXPECT_EQ(t.change.refused, k.refused) << k.what;
        EXPECT_EQ(t.change.changed, allowed) << k.what;
        EXPECT_TRUE(t.change.messages.empty()) << k.what;  // the reveal tells the bars later
        // A refused turn is checked against the save passed in, which must still hold its old
        // values.
        const Json::Value& after = allowed ? t.change.save : save;
        EXPECT_EQ(after["items"]["coin"].asInt(), k.coinsAfter) << k.what;
        EXPECT_EQ(after["items"]["find"].asInt(), k.findsAfter) << k.what;
        // Reading a missing key from a const Json value gives null, which counts as 0, so saves
        // without a "LuckySpin" record need no special case.
        EXPECT_EQ(after["LuckySpin"]["free"].asInt(), k.freeUsed ? 1 : 0) << k.what;
        EXPECT_EQ(after["DailyQuest"]["DailyQuest_data"]["play_lucy_spin_times"].asInt(), allowed ? 3 : 2) << k.what;
        if (allowed) {
            EXPECT_EQ(t.drawn, k.pool[0]) << k.what;
            // The wheel is [7, 1, 2], so type 1 sits on segment 1 and type 7 on segment 0.
            EXPECT_EQ(t.segment, k.pool[0] == 1 ? 1 : 0) << k.what;
            EXPECT_EQ(t.count, k.pool[0] == 1 ? 3 : 20) << k.what;
        } else {
            // A refused turn takes no draw: the generator is where the seed left it.
            const long untouched = eng::Random::next();
            eng::Random::seed(5);
            EXPECT_EQ(untouched, eng::Random::next()) << k.what;
        }
    }
}

TEST(LuckySpinRules, ATurnOnADamagedSaveChangesNothingAndRepairsMissingTables) {
    // A save that is not an object is refused with its own reason, and no new save is built in its
    // place.
    for (const Json::Value& bad : {Json::Value(), Json::Value("x"), config("[1]")}) {
        const LuckySpinRules::Turn t = LuckySpinRules::turn(bad, kSpinDoc, {1}, LuckySpinRules::TurnKind::Free, 150);
        EXPECT_FALSE(t.change.changed);
        EXPECT_EQ(t.change.refused, "save");
    }
    // A save missing its tables still gets the prize, the count and the free turn used.
    Json::Value bare(Json::objectValue);
    // Tables of the wrong kind are replaced and counted from zero: the prize of 3 gives 3 finds,
    // and the play counter becomes 1.
    bare["items"] = 3;
    bare["DailyQuest"] = "x";
    const LuckySpinRules::Turn t = LuckySpinRules::turn(bare, kSpinDoc, {1}, LuckySpinRules::TurnKind::Free, 150);
    ASSERT_TRUE(t.change.changed);
    EXPECT_EQ(t.change.save["items"]["find"].asInt(), 3);
    EXPECT_EQ(t.change.save["DailyQuest"]["DailyQuest_data"]["play_lucy_spin_times"].asInt(), 1);
    EXPECT_EQ(t.change.save["LuckySpin"]["free"].asInt(), 1);
}

TEST(LuckySpinRules, FreeTurnWaitsOnlyOnceEarnedAndNotTaken) {
    struct Case {
        const char* save;
        bool waiting;
    };
    // Only the value 2 means that a free turn waits. A missing value, or a record or save of the
    // wrong kind, reads as no free turn.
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

TEST(LuckySpinRules, DayStampsAreLocalMidnightsOneDayApart) {
    const int64_t now = 1'798'000'015;
    const int64_t today = LuckySpinRules::dayStamp(now);
    // A midnight is its own day stamp, so a stored stamp can be compared directly with the one for
    // the current time.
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
    // The stamps are built from today's stamp instead of fixed numbers, so the cases hold in any
    // time zone. These strings must outlive the table, which only keeps pointers into them.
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
        // An empty spin text leaves the "LuckySpin" key out altogether, which gives the case
        // without a record.
        Json::Reader().parse(std::string(R"({"items": {"coin": 5})") +
                                 (*c.spin ? std::string(R"(, "LuckySpin": )") + c.spin : "") + "}",
                             save);
        const SaveChange change = LuckySpinRules::cleanLuckySpinData(save, now);
        EXPECT_EQ(change.changed, c.fresh) << c.what;
        EXPECT_TRUE(change.messages.empty()) << c.what;
        if (!change.changed) continue;
        // The record is compared as a whole, so a leftover field would fail too. A free turn still
        // waiting from yesterday, with free at 2, is dropped to 0.
        Json::Value fresh(Json::objectValue);
        fresh["timeStamp"] = Json::Int64(today);
        fresh["free"] = 0;
        fresh["playTimes"] = 0;
        EXPECT_EQ(change.save["LuckySpin"], fresh) << c.what;
        // The reset may touch only the wheel's own record; the coins stay.
        EXPECT_EQ(change.save["items"]["coin"].asInt(), 5) << c.what;
    }
    // A save that is null, a list or text is left alone: building a new record there would replace
    // whatever it held.
    for (const Json::Value& bad : {Json::Value(), Json::Value(Json::arrayValue), Json::Value("text")})
        EXPECT_FALSE(LuckySpinRules::cleanLuckySpinData(bad, now).changed);
}
