/*
 * Checks the life of the power timer: refill turns elapsed time into points and a label for the
 * bar, storeRefill writes such a result into the save, spend takes a point and keeps or restarts
 * the stamp, and isScrollPower tells whether a power scroll is running. The current time is an
 * argument throughout, so each test fixes its own. Refill and spend share one stamp in seconds, so
 * both have to treat a stamp far ahead of the clock alike.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/MsgNames.h"
#include "game/rules/map/PowerRules.h"

using PowerRules::Refill;

TEST(PowerRules, RefillTable) {
    const int64_t now = 1'800'000'000;  // past 2038 on purpose: stamps are 64-bit
    // The period is 600 seconds and the cap 5. An age of 1801 is three periods and one second:
    // power 1 becomes 4 and the stamp becomes now - 1, so the spare second counts towards the next
    // point. From power 3 the sum would be 6 and is cut to 5. A stamp up to 86400 seconds ahead is
    // reported as Error without a write; from 86401 on it is replaced.
    struct Case {
        const char* name;
        int power;
        int64_t stamp;
        bool save;
        int newPower;
        int64_t newStamp;
        Refill::Label label;
    } cases[] = {
        {"three periods exactly", 3, now - 1800, false, 3, now, Refill::Label::Keep},
        {"three periods and a second, capped", 3, now - 1801, true, 5, now - 1, Refill::Label::Keep},
        {"three periods and a second", 1, now - 1801, true, 4, now - 1, Refill::Label::Keep},
        {"one period", 2, now - 600, true, 3, now, Refill::Label::Keep},
        {"at the cap with an old stamp", 5, now - 9999, false, 5, now, Refill::Label::Max},
        {"above the cap is never reduced", 7, now - 9999, false, 7, now, Refill::Label::Max},
        {"stamp in the future", 2, now + 5, false, 2, now, Refill::Label::Error},
        {"stamp a day ahead (clock set back a day)", 2, now + 86400, false, 2, now, Refill::Label::Error},
        // A stamp left by a clock far ahead is taken as now: the refill starts over from here.
        {"stamp more than a day ahead", 2, now + 86401, true, 2, now, Refill::Label::Countdown},
        {"stamp in the year 9999", 2, 253402300799, true, 2, now, Refill::Label::Countdown},
        {"no timer yet", 2, 0, true, 2, now, Refill::Label::Keep},
        {"counting down", 2, now - 535, false, 2, now, Refill::Label::Countdown},
    };
    for (const auto& c : cases) {
        Refill r = PowerRules::refill(c.power, c.stamp, 600, 5, now);
        EXPECT_EQ(r.save, c.save) << c.name;
        EXPECT_EQ(r.power, c.newPower) << c.name;
        // The stamp matters only when a write is asked for, so the value listed in the other rows
        // goes unchecked.
        if (r.save) {
            EXPECT_EQ(r.stamp, c.newStamp) << c.name;
        }
        EXPECT_EQ(r.label, c.label) << c.name;
    }
    // Of 600 seconds 535 have passed, which leaves 65, shown as 01:05. The bar stands at 535 * 100
    // / 600, about 89.17, compared with a tolerance because it is a float.
    Refill down = PowerRules::refill(2, now - 535, 600, 5, now);
    EXPECT_EQ(down.text, "01:05");
    EXPECT_NEAR(down.fillPercent, 535.f / 6.f, 1e-3);
    // A stamp ahead of the clock gives an empty bar, not a negative fill.
    EXPECT_EQ(PowerRules::refill(2, now + 5, 600, 5, now).fillPercent, 0.f);
}

TEST(PowerRules, NonPositivePeriodMeansNoRefill) {
    for (int period : {0, -5}) {
        // A period of 0 cannot divide the 900 seconds that have passed. The bar then reads full
        // although power stays at 1 of 5.
        Refill r = PowerRules::refill(1, 100, period, 5, 1000);
        EXPECT_FALSE(r.save);
        EXPECT_EQ(r.power, 1);
        EXPECT_EQ(r.fillPercent, 100.f);
    }
}

TEST(PowerRules, SpendKeepsOrRestartsTheTimer) {
    const int64_t now = 10'000;
    EXPECT_EQ(PowerRules::spend(5, 100, 600, 5, now).stamp, now);          // from the cap
    EXPECT_EQ(PowerRules::spend(3, now - 100, 600, 5, now).stamp, now - 100);  // running timer kept
    // An age of 700 is more than one period of 600, so keeping this stamp would hand out a point
    // right after the spend; the stamp 100 seconds old is still within its period.
    EXPECT_EQ(PowerRules::spend(3, now - 700, 600, 5, now).stamp, now);    // stale timer moved
    EXPECT_EQ(PowerRules::spend(3, now - 700, 600, 5, now).power, 2);
    // A VIP at full power (10) pays against the same cap the bar refills to.
    auto vip = PowerRules::spend(10, now - 50, 600, PowerRules::cap(true, 5), now);
    EXPECT_EQ(vip.power, 9);
    EXPECT_EQ(vip.stamp, now);
}

TEST(PowerRules, CountdownFormat) {
    // Whole hours are dropped: 3600 reads 00:00, and 3725 is an hour plus 125 seconds, so 02:05. A
    // negative count gives empty text.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00"}, {65, "01:05"}, {599, "09:59"}, {3600, "00:00"}, {3725, "02:05"}, {-1, ""}};
    for (auto [s, text] : cases) EXPECT_EQ(PowerRules::formatCountdown(s), text) << s;
}

TEST(PowerRules, SpendingTakesAStampFarAheadAsNow) {
    const int64_t now = 1'800'000'000;
    // Below the cap the running timer is kept, unless it lies more than a day ahead.
    EXPECT_EQ(PowerRules::spend(3, now + 100, 600, 5, now).stamp, now + 100);
    // Kept as it is, such a stamp would hold the refill back until the clock caught up with it.
    // The point is still taken when the stamp is replaced.
    EXPECT_EQ(PowerRules::spend(3, now + 86401, 600, 5, now).stamp, now);
    EXPECT_EQ(PowerRules::spend(3, 253402300799, 600, 5, now).stamp, now);
    EXPECT_EQ(PowerRules::spend(3, 253402300799, 600, 5, now).power, 2);
}

TEST(PowerRules, ARefillIsWrittenOnlyWhenItAsksAndTheSaveHoldsItsItemTable) {
    Refill asks;
    asks.save = true;
    asks.power = 4;
    asks.stamp = 1'800'000'123;
    // Differs from asks in the flag alone, so the flag must be what decides whether anything is
    // written.
    Refill keeps = asks;
    keeps.save = false;
    Json::Value save(Json::objectValue);
    save["items"]["power"] = 3;
    save["items"]["powerCD"] = Json::Int64(1'799'999'000);
    save["items"]["coin"] = 9;

    const SaveChange c = PowerRules::storeRefill(save, asks);
    ASSERT_TRUE(c.changed);
    EXPECT_EQ(c.save["items"]["power"].asInt(), 4);
    EXPECT_EQ(c.save["items"]["powerCD"].asInt64(), 1'800'000'123);
    EXPECT_EQ(c.save["items"]["coin"].asInt(), 9);
    ASSERT_EQ(c.messages.size(), 1u);
    EXPECT_STREQ(c.messages[0].name, Msg::RefreshItemsMsg);

    const SaveChange quiet = PowerRules::storeRefill(save, keeps);
    EXPECT_FALSE(quiet.changed);
    // Not asking for a write is no failure, so refused stays empty, unlike the "save" given for a
    // missing table.
    EXPECT_EQ(quiet.refused, "");
    Json::Value noItems(Json::objectValue);
    // Text in place of the item table counts as no table.
    noItems["items"] = "x";
    for (const Json::Value& bad : {Json::Value(), noItems}) {
        const SaveChange left = PowerRules::storeRefill(bad, asks);
        EXPECT_FALSE(left.changed);
        EXPECT_EQ(left.refused, "save");
        EXPECT_TRUE(left.messages.empty());
    }
}

TEST(PowerRules, APowerScrollIsInForceThirtyMinutesAndNeverFromAStampAhead) {
    const int64_t now = 1'798'000'015;
    struct Case {
        int64_t now;
        const char* stamp;  // "items"."scroll_power_cd"
        bool running;
        int64_t elapsed;  // -99: left alone
    };
    // The scroll runs for ages 0 to 1799: 1798000015 - 1797998216 is 1799, and a stamp one second
    // older makes 1800 and has ended.
    const Case cases[] = {
        {now, "1798000015", true, 0},
        {now, "1797998216", true, 1799},
        {now, "1797998215", false, 1800},
        {now, "1798000020", false, -5},  // ahead of the clock: a clock set back
        {4102444800, "4102444790", true, 10},  // 2100: past the 32-bit end of time
        {4102444800, "1798000015", false, 4102444800 - 1798000015},
        {now, "1797999015.0", true, 1000},
        {now, "0", false, -99},  // no real time
        {now, "-5", false, -99},
        {now, "\"1797999015\"", false, -99},  // a time is a number
        {now, "null", false, -99},
    };
    for (const Case& c : cases) {
        Json::Value save;
        // The stamp goes in as raw JSON text, so a row can hold a fraction, quoted text or null as
        // well as a whole number.
        Json::Reader().parse(std::string(R"({"items": {"scroll_power_cd": )") + c.stamp + "}}", save);
        // No row has a real age of -99, so finding it afterwards means that the pointer was not
        // written to. An ended scroll and a stamp ahead still report their age.
        int64_t elapsed = -99;
        EXPECT_EQ(PowerRules::isScrollPower(save, c.now, &elapsed), c.running) << c.stamp;
        EXPECT_EQ(elapsed, c.elapsed) << c.stamp;
        // The pointer may be left out, and the answer must stay the same without it.
        EXPECT_EQ(PowerRules::isScrollPower(save, c.now), c.running) << c.stamp;
    }
    EXPECT_FALSE(PowerRules::isScrollPower(Json::Value(), now));
}
