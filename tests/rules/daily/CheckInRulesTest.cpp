/*
 * Checks the check-in calendar, which hands out one configured reward per day reached. checkIns
 * compares the saved time stamp with the current time, moves the record on or restarts it, and
 * says whether the dialog should show; collect then pays the waiting days into the items. In the
 * record a day's reward is 2 while it waits and 1 once collected. open, collectChange and
 * restartChange work out changes on a copy and leave the save they are given as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "game/core/MsgNames.h"
#include "game/rules/daily/CheckInRules.h"

namespace {

// timegm reads the fields as UTC whatever the local zone is. The default of noon keeps a plain
// date well away from midnight.
int64_t utc(int y, int m, int d, int h = 12) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    return static_cast<int64_t>(timegm(&tm));
}

// Three reward days. A day's "type" number is looked up in the "type" table, so day 1 gives 10
// coins and day 2 one find. Day 2 carries the "vip" mark and day 3 the "special" one, which the
// tests below rely on.
Json::Value rewards() {
    Json::Value r;
    Json::Reader().parse(R"({
      "ids": ["1", "2", "3"],
      "type": {"7": {"itemName": "coin", "img": "common2/coins.png"},
               "1": {"itemName": "find", "img": "common2/find.png"}},
      "1": {"type": 7, "count": 10, "p": "{60,60}"},
      "2": {"type": 1, "count": 1, "p": "{160,60}", "vip": 1},
      "3": {"type": 7, "count": 50, "p": "{260,60}", "special": 1}})",
                         r);
    return r;
}

class CheckIn : public ::testing::Test {
protected:
    void SetUp() override {
        // With the local zone set to UTC, local calendar days match the dates given to utc() on
        // any machine. tzset makes the C library take over the new value.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // The test framework builds a new fixture for each test, so each one starts with an empty
    // save.
    Json::Value save{Json::objectValue};
    Json::Value cfg = rewards();
};

}  // namespace

TEST_F(CheckIn, FirstStartThenSameDay) {
    auto c = CheckInRules::checkIns(save, cfg, utc(2026, 12, 10));
    EXPECT_TRUE(c.show);
    EXPECT_TRUE(c.changed);
    // 2 marks day 1 as reached and still waiting, which is why the second call on that day shows
    // the dialog without changing anything.
    EXPECT_EQ(save["checkIns"]["reward"]["1"].asInt(), 2);
    // Later the same day without collecting: the dialog opens again, nothing changes.
    c = CheckInRules::checkIns(save, cfg, utc(2026, 12, 10, 15));
    EXPECT_TRUE(c.show);
    EXPECT_FALSE(c.changed);
    auto got = CheckInRules::collect(save, cfg, false);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(save["items"]["coin"].asInt(), 10);
    EXPECT_FALSE(CheckInRules::checkIns(save, cfg, utc(2026, 12, 10, 16)).show);
}

TEST_F(CheckIn, TwoWaitingDaysCollectTogetherAndTheListEnds) {
    CheckInRules::checkIns(save, cfg, utc(2026, 12, 10));
    // Progress counts visits, not elapsed days: going from the 10th to the 12th moves times from 1
    // to 2, not to 3.
    EXPECT_TRUE(CheckInRules::checkIns(save, cfg, utc(2026, 12, 12)).changed);  // a missed day is not lost
    EXPECT_EQ(save["checkIns"]["times"].asInt(), 2);
    auto got = CheckInRules::collect(save, cfg, true);
    ASSERT_EQ(got.size(), 2u);
    // Day 2 is configured with a count of 1, so a VIP receives 2.
    EXPECT_EQ(got[1].count, 2);  // VIP doubling on a "vip" day
    EXPECT_EQ(got[1].itemName, "find");
    EXPECT_TRUE(CheckInRules::collect(save, cfg, true).empty());  // collected once only

    CheckInRules::checkIns(save, cfg, utc(2026, 12, 13));
    got = CheckInRules::collect(save, cfg, false);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].hasSpecial);
    // Three days are configured and times is already 3, so a further day neither raises it nor
    // opens the dialog.
    auto past = CheckInRules::checkIns(save, cfg, utc(2026, 12, 14));  // every configured day reached
    EXPECT_FALSE(past.show);
    EXPECT_EQ(save["checkIns"]["times"].asInt(), 3);
}

TEST_F(CheckIn, RestartsOnANewMonthAndOnceOnTheFirst) {
    const struct {
        const char* name;
        int64_t last, now;
        bool show;
        int times;
    } cases[] = {
        {"next month", utc(2026, 11, 20), utc(2026, 12, 5), true, 1},
        {"next year, same month", utc(2025, 12, 20), utc(2026, 12, 5), true, 1},
        {"the 1st after the 20th", utc(2026, 11, 20), utc(2026, 12, 1), true, 1},
        {"the 1st again the same day", utc(2026, 12, 1, 8), utc(2026, 12, 1, 20), false, 2},
        {"the 1st of another month", utc(2026, 11, 1), utc(2026, 12, 1), true, 1},
        {"clock set back", utc(2026, 12, 8), utc(2026, 12, 5), false, 2},
    };
    // Each case starts at day 2 with both days collected. The dialog can then show only if the
    // calendar restarts, which also puts times back to 1. The second start on the same 1st must
    // not restart it again.
    for (const auto& c : cases) {
        save = Json::Value(Json::objectValue);
        save["checkIns"]["times"] = 2;
        save["checkIns"]["timeStamp"] = Json::Int64(c.last);
        save["checkIns"]["reward"]["1"] = 1;
        save["checkIns"]["reward"]["2"] = 1;
        auto r = CheckInRules::checkIns(save, cfg, c.now);
        EXPECT_EQ(r.show, c.show) << c.name;
        EXPECT_EQ(save["checkIns"]["times"].asInt(), c.times) << c.name;
    }
}

TEST_F(CheckIn, DamagedRecordStartsOver) {
    // A times value that is zero, negative or missing, or a stamp that is not a number, makes the
    // whole record count as new: day 1 waits again.
    for (const char* damaged : {R"({"times": 0, "timeStamp": 5, "reward": {}})",
                                R"({"times": -3, "timeStamp": 5, "reward": {}})",
                                R"({"timeStamp": 5, "reward": {}})", R"({"times": 2, "timeStamp": "x"})"}) {
        save = Json::Value(Json::objectValue);
        Json::Reader().parse(damaged, save["checkIns"]);
        EXPECT_TRUE(CheckInRules::checkIns(save, cfg, utc(2026, 12, 10)).show) << damaged;
        EXPECT_EQ(save["checkIns"]["times"].asInt(), 1) << damaged;
    }
}

TEST_F(CheckIn, AStampFromAClockFarAheadIsTakenAsNowAndTheCalendarGoesOn) {
    // A run with the clock in the year 9999 left its stamp behind; the real clock reads today.
    CheckInRules::checkIns(save, cfg, utc(2026, 12, 10));
    CheckInRules::collect(save, cfg, false);
    save["checkIns"]["timeStamp"] = Json::Int64(253402300799);
    // Day 1 was collected before the stamp went ahead, so correcting the stamp counts as a change
    // but must neither reach a new day nor open the dialog.
    auto c = CheckInRules::checkIns(save, cfg, utc(2026, 12, 10, 15));
    EXPECT_TRUE(c.changed);  // the stamp is brought back to now and stored
    EXPECT_FALSE(c.show);    // today's reward was collected already
    EXPECT_EQ(save["checkIns"]["timeStamp"].asInt64(), utc(2026, 12, 10, 15));
    EXPECT_EQ(save["checkIns"]["times"].asInt(), 1);
    // The next day is reached again as if nothing had happened.
    c = CheckInRules::checkIns(save, cfg, utc(2026, 12, 11));
    EXPECT_TRUE(c.show);
    EXPECT_EQ(save["checkIns"]["reward"]["2"].asInt(), 2);

    // A day that was waiting when the stamp went ahead is still shown to be collected.
    Json::Value waiting(Json::objectValue);
    CheckInRules::checkIns(waiting, cfg, utc(2026, 12, 10));
    // About half a year ahead is also far enough for the stamp to be brought back. As day 1 was
    // not collected here, show and changed are both true.
    waiting["checkIns"]["timeStamp"] = Json::Int64(utc(2027, 6, 1));
    c = CheckInRules::checkIns(waiting, cfg, utc(2026, 12, 10, 16));
    EXPECT_TRUE(c.show);
    EXPECT_TRUE(c.changed);
}

TEST_F(CheckIn, AClockSetBackLessThanADayShowsNothingUntilItPassesTheStamp) {
    CheckInRules::checkIns(save, cfg, utc(2026, 12, 10, 20));
    CheckInRules::collect(save, cfg, false);
    // Comparing the whole save afterwards also proves that the stamp was not moved back.
    const Json::Value before = save;
    // Back to the same morning and to the evening before: the stamp is kept, nothing shows.
    for (int64_t t : {utc(2026, 12, 10, 8), utc(2026, 12, 9, 22)}) {
        auto c = CheckInRules::checkIns(save, cfg, t);
        EXPECT_FALSE(c.show);
        EXPECT_FALSE(c.changed);
        EXPECT_EQ(save, before);
    }
}

TEST_F(CheckIn, TheDialogsChangesAreDecidedOnACopyAndOnlyTheCollectionTellsTheBars) {
    const Json::Value fresh(Json::objectValue);
    CheckInRules::Opening first = CheckInRules::open(fresh, cfg, utc(2026, 12, 10));
    EXPECT_TRUE(first.show);
    ASSERT_TRUE(first.change.changed);
    EXPECT_TRUE(first.change.messages.empty());
    // The new day exists only in change.save; the caller's save must still be empty.
    EXPECT_EQ(fresh, Json::Value(Json::objectValue));
    const Json::Value reached = first.change.save;

    // show and changed are independent: a day that already waits opens the dialog, though there is
    // nothing to store.
    CheckInRules::Opening again = CheckInRules::open(reached, cfg, utc(2026, 12, 10, 15));
    EXPECT_TRUE(again.show);  // day 1 still waits; nothing to write
    EXPECT_FALSE(again.change.changed);

    CheckInRules::Collection got = CheckInRules::collectChange(reached, cfg, false);
    ASSERT_TRUE(got.change.changed);
    ASSERT_EQ(got.collected.size(), 1u);
    EXPECT_EQ(got.change.save["items"]["coin"].asInt(), 10);
    EXPECT_EQ(got.change.save["checkIns"]["reward"]["1"].asInt(), 1);
    // Reaching a day sends no message, but collecting changes the item counts, so exactly one
    // refresh message goes with it.
    ASSERT_EQ(got.change.messages.size(), 1u);
    EXPECT_STREQ(got.change.messages[0].name, Msg::RefreshItemsMsg);
    EXPECT_EQ(reached["checkIns"]["reward"]["1"].asInt(), 2);

    // Collected already, or a record too damaged to hold days: nothing written, nothing told.
    Json::Value noDays(Json::objectValue);
    noDays["checkIns"]["times"] = 1;
    noDays["checkIns"]["reward"] = "x";
    // In turn: a save whose day is already collected, one whose reward is text instead of a table,
    // a null save and a plain number. None may pay out or fail.
    for (const Json::Value& left : {got.change.save, noDays, Json::Value(), Json::Value(4)}) {
        CheckInRules::Collection none = CheckInRules::collectChange(left, cfg, false);
        EXPECT_FALSE(none.change.changed);
        EXPECT_TRUE(none.collected.empty());
        EXPECT_TRUE(none.change.messages.empty());
    }

    // restartChange starts from the collected save, so the 10 coins paid before must survive the
    // restart.
    const SaveChange restart = CheckInRules::restartChange(got.change.save, utc(2026, 12, 20));
    ASSERT_TRUE(restart.changed);
    EXPECT_EQ(restart.save["checkIns"]["times"].asInt(), 1);
    EXPECT_EQ(restart.save["items"]["coin"].asInt(), 10);  // only the calendar starts over
}
