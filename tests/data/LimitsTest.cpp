// Numbers at and past the limits, as a damaged or edited save, a level file or the command
// line may hold them: counters stop at the int limit, time stamps outside any real clock count
// as missing, and nothing overflows (the sanitizer build stops on any signed overflow).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "StoreFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/Value.h"
#include "game/data/JsonText.h"
#include "game/data/DictJson.h"
#include "game/core/JsonRead.h"
#include "game/rules/level/ResultRules.h"
#include "game/rules/map/PowerRules.h"
#include "game/rules/map/TenLvRules.h"

namespace {
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

// A gtest ASSERT returns without a value, so it cannot stand in a function that returns one. When
// the text does not parse, the failure shows it and the test goes on with whatever v holds.
Json::Value parsed(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(JsonText::parse(text, v)) << text;
    return v;
}
}  // namespace

TEST(Limits, NumbersBeyondTheIntRangeReadAsItsEdgesNotAsMinusOne) {
    const struct {
        const char* json;
        int expected;
    } cases[] = {
        {"2147483647", kMax},  {"2147483648", kMax},  {"4294967295", kMax}, {"18446744073709551615", kMax},
        {"-2147483648", kMin}, {"-2147483649", kMin}, {"-9223372036854775808", kMin},
        {"1e300", kMax},       {"-1e300", kMin},      {"7", 7},
    };
    for (const auto& c : cases) {
        // The number is pasted in without quotes, so the parser meets the raw digits, past int in
        // most rows and past signed 64 bits in one.
        Json::Value doc = parsed(std::string("{\"n\": ") + c.json + "}");
        EXPECT_EQ(JsonRead::intOf(doc["n"]), c.expected) << c.json;
        eng::Dictionary* d = eng::Dictionary::create();
        DictJson::parseJsonToDic(d, doc);
        // 1e300 and -1e300 are reals too large for a 64-bit integer, so isIntegral() is false for
        // them and the dictionary is compared for the other rows.
        if (doc["n"].isIntegral()) { EXPECT_EQ(d->intForKey("n", 0), c.expected) << c.json; }
    }
    eng::AutoreleasePool::instance().drain();
}

TEST(Limits, CountersSaturate) {
    Json::Value items;
    items["coin"] = kMax - 1;
    // 2147483646 + 25 is 2147483671, past int, so the count stops at 2147483647.
    EXPECT_EQ(JsonRead::addCount(items, "coin", 25), kMax);
    EXPECT_EQ(JsonRead::addCount(items, "coin", 1), kMax);
    items["gems"] = kMin;
    EXPECT_EQ(JsonRead::addCount(items, "gems", -5), kMin);
    // The key is not there yet, and the addend alone does not fit an int, so it is cut to the
    // edge.
    EXPECT_EQ(JsonRead::addCount(items, "new", kMax64), kMax);
    EXPECT_EQ(JsonRead::addCount(items, "low", kMin64), kMin);
    // Two values of kMax64 overflow even int64_t, so clamping a finished 64-bit sum would come too
    // late.
    EXPECT_EQ(JsonRead::addSaturated(kMax64, kMax64), kMax);
    EXPECT_EQ(JsonRead::addSaturated(kMin64, -1), kMin);

    // A win on a save at the limits: coins, totals, quest counters and bests.
    Json::Value save = parsed(R"({"items": {"coin": 2147483647},
        "level": {"1": {"star": -2147483648, "bestScore": -2147483648}}, "stars": 0,
        "totalStar": 2147483647, "totalScore": 2147483647,
        "DailyQuest": {"DailyQuest_data": {"get_coins": 2147483647, "ten_combo_times": 2147483647,
                                           "normal_level": 2147483647, "new_stars": 2147483647}}})");
    // The stored star and bestScore are the lowest int, so a gain worked out in int would
    // overflow: 3 - (-2147483648) is 2147483651.
    ResultRules::WinInput in;
    in.level = 1;
    in.score = kMax;
    in.star = 3;
    in.tenComboTimes = kMax;
    ResultRules::applyWin(save, Json::Value(), in);
    EXPECT_EQ(save["items"]["coin"], kMax);
    EXPECT_EQ(save["totalScore"], kMax);
    EXPECT_EQ(save["totalStar"], kMax);
    for (const char* k : {"get_coins", "ten_combo_times", "new_stars"})
        EXPECT_EQ(save["DailyQuest"]["DailyQuest_data"][k], kMax) << k;
}

TEST_F(StoreTest, TimeStampsOutsideAnyRealClockCountAsMissing) {
    for (const char* stamp : {"9223372036854775807", "-9223372036854775808", "-1", "18446744073709551615",
                              "253402300800", "1e30"}) {
        // One stamp goes into three fields, so each reader below meets the same value.
        writeSave(std::string(R"({"items": {"scroll_power_cd": )") + stamp + R"(, "powerCD": )" + stamp +
                  R"(}, "tenLevel": {"timeStamp": )" + stamp + "}}");
        GlobalData* g = reopen();
        // A mark to show that isScrollPower leaves the out value alone when it returns false: -7
        // must still be there.
        int64_t elapsed = -7;
        EXPECT_FALSE(PowerRules::isScrollPower(g->saveDocument(), eng::Clock::now(), &elapsed)) << stamp;
        EXPECT_EQ(elapsed, -7) << stamp;
        EXPECT_FALSE(TenLvRules::isUsingScrollTenLv(g->saveDocument(), eng::Clock::now())) << stamp;
        EXPECT_EQ(g->getSaveTime({"items", "powerCD"}), 0) << stamp;
        EXPECT_EQ(g->getSaveTime({"tenLevel", "timeStamp"}), 0) << stamp;
    }
    // Real stamps still count.
    writeSave(R"({"items": {"scroll_power_cd": 1798000000}})");
    int64_t elapsed = 0;
    EXPECT_TRUE(PowerRules::isScrollPower(reopen()->saveDocument(), eng::Clock::now(), &elapsed));
    EXPECT_EQ(elapsed, kNow - 1798000000);
}

TEST(Limits, TheClockStaysWithinTheCalendar) {
    // Both ends of int64_t are tried as a start, followed by 120 frames and a jump by kMax64, so
    // the start has to be limited as well as the steps added to it.
    for (int64_t start : {kMax64, kMin64, eng::Clock::kLatest}) {
        eng::Clock::setFixedStart(start);
        for (int i = 0; i < 120; ++i) eng::Clock::onFrame();
        eng::Clock::advance(kMax64);
        EXPECT_GE(eng::Clock::now(), eng::Clock::kEarliest) << start;
        EXPECT_LE(eng::Clock::now(), eng::Clock::kLatest) << start;
        eng::Clock::advance(kMin64);
        EXPECT_GE(eng::Clock::now(), eng::Clock::kEarliest) << start;
    }
    // The clock is static state and a plain TEST has no fixture to put it back, so a later test
    // would inherit the fixed start.
    eng::Clock::resetToSystem();
}
