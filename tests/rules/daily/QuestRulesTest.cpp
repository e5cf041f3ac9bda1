/*
 * Exercises the daily quest rules on small JSON documents: drawing a day's set, marking quests
 * finished, paying them out and counting down to midnight. The earlier tests mostly edit one save
 * in place and follow the order a day needs: draw the set, add to the counters, check them, then
 * claim. The table tests further down use the calls that take a const save and return a
 * SaveChange, alone or inside a Claim, so they also compare the input before and after. In
 * DailyQuest_info a quest stands at 0 while open, 2 when finished and waiting, and 1 once claimed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/base/Random.h"
#include "game/core/MsgNames.h"
#include "game/rules/daily/QuestRules.h"

namespace {

// The reader's success flag is dropped, so a typo in a literal shows up as a later expectation
// failing, not as an error here.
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
// The keys answer both a quest's itemType and the keys of the pool's "rewards". Quest "t" has
// itemType 7 and count 10, so it pays 10 "coin"; the reward entry "8": 5 pays 5 "gems".
const Json::Value kTypes = parse(R"({"7": {"itemName": "coin", "img": "c.png"},
                                     "1": {"itemName": "find", "img": "f.png"},
                                     "8": {"itemName": "gems", "img": "g.png"}})");

}  // namespace

TEST(QuestRules, OneQuestPerTypeAndANewDayClearsEverything) {
    for (int seed = 0; seed < 20; ++seed) {
        // The draw is random, so several seeds are tried; seeding each round keeps a failure
        // repeatable.
        eng::Random::seed(seed);
        Json::Value save(Json::objectValue);
        // Leftovers of an earlier day. No timeStamp is stored beside them, so the draw for 1000
        // counts as a new day.
        save["DailyQuest"]["big_reward"] = 1;
        save["DailyQuest"]["DailyQuest_data"]["normal_level"] = 9;
        ASSERT_TRUE(QuestRules::initDailyQuest(save, kPool, 1000));
        const Json::Value& info = save["DailyQuest"]["DailyQuest_info"];
        // Five ids share four types, so the set holds four quests.
        EXPECT_EQ(info.size(), 4u);
        // Unequal booleans mean that exactly one of the two type 100 quests was drawn.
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

    // Quest "t" asks for 5 minutes; 299 s is only 4 whole minutes, so the check must leave it at
    // 0.
    QuestRules::addCounter(save, "game_time", 299);
    QuestRules::checkDailyQuest(save, kPool);
    EXPECT_EQ(save["DailyQuest"]["DailyQuest_info"]["t"].asInt(), 0);
    QuestRules::addCounter(save, "game_time", 1);  // 300 s = 5 whole minutes
    QuestRules::checkDailyQuest(save, kPool);
    EXPECT_EQ(save["DailyQuest"]["DailyQuest_info"]["t"].asInt(), 2);
    // Both "z" and "t" now stand at 2, waiting to be claimed.
    EXPECT_TRUE(QuestRules::checkIsAlert(save));

    QuestRules::Grant g;
    ASSERT_TRUE(QuestRules::claimQuest(save, kPool, kTypes, "t", g));
    EXPECT_EQ(g.itemName, "coin");
    EXPECT_EQ(save["items"]["coin"].asInt(), 10);
    // The first claim moved "t" from 2 to 1, so a second one must fail and leave the 10 coins as
    // they are.
    EXPECT_FALSE(QuestRules::claimQuest(save, kPool, kTypes, "t", g));
    EXPECT_EQ(save["items"]["coin"].asInt(), 10);

    // Finish the rest; with nothing waiting the alert stays on until the big reward is taken.
    QuestRules::addCounter(save, "normal_level", 3);
    // What is left is "b" and whichever type 100 quest was drawn. Three levels reach the higher
    // param of "a1" (2) and "a2" (3), so the outcome does not hang on the seed.
    QuestRules::addCounter(save, "use_item_times", 1);
    QuestRules::checkDailyQuest(save, kPool);
    // getMemberNames returns its own list of keys, so claims may change the set during the loop.
    // "t" comes round again and is simply refused, which is why the results are not checked.
    for (const std::string& id : save["DailyQuest"]["DailyQuest_info"].getMemberNames())
        QuestRules::claimQuest(save, kPool, kTypes, id, g);
    EXPECT_TRUE(QuestRules::checkIsAlert(save));
    auto big = QuestRules::claimBigReward(save, kPool, kTypes);
    // One grant for each entry of the pool's "rewards". JsonCpp keeps object keys sorted, so "1"
    // (find) comes before "8" (gems) although the text lists them the other way round.
    ASSERT_EQ(big.size(), 2u);
    EXPECT_EQ(big[0].itemName, "find");  // key order of the configuration
    EXPECT_EQ(save["items"]["gems"].asInt(), 5);
    EXPECT_FALSE(QuestRules::checkIsAlert(save));
    EXPECT_TRUE(QuestRules::claimBigReward(save, kPool, kTypes).empty());
}

TEST(QuestRules, MissingRecordsDoNothing) {
    Json::Value save(Json::objectValue);
    // The save has no DailyQuest section at all, which must read as nothing to finish and nothing
    // to announce.
    EXPECT_FALSE(QuestRules::checkDailyQuest(save, kPool));
    EXPECT_FALSE(QuestRules::checkIsAlert(save));
    EXPECT_FALSE(QuestRules::isFinished(150, 10, 1));  // a type outside the table
}

TEST(QuestRules, CountdownToMidnight) {
    EXPECT_EQ(QuestRules::tomorrowCountdown(1, "in ", "h ", "m ", "s"), "in 00h 00m 01s");
    // 86399 is one second short of a day: 23 * 3600 + 59 * 60 + 59. The first text goes before the
    // hours and the other three follow the hours, minutes and seconds, each padded to two digits.
    EXPECT_EQ(QuestRules::tomorrowCountdown(86399, "", ":", ":", ""), "23:59:59");
}

TEST(QuestRules, ADayStampAheadOrBehindGivesAFreshDay) {
    // Set far ahead by a clock in the year 9999, or a clock set back a day: either way the
    // stored set is not today's, and today gets its own (another quest day, as designed).
    const int64_t today = 1797984000;
    // Two stamps lie ahead of today and one behind. If only older stamps were replaced, the first
    // two would keep yesterday's counters, so the stored day has to be compared for being
    // different.
    for (int64_t stored : {int64_t{253402214400}, today + 86400, today - 86400}) {
        SCOPED_TRACE(stored);
        Json::Value save(Json::objectValue);
        // The largest stamp does not fit in 32 bits, so it is written and read back as a 64-bit
        // value.
        save["DailyQuest"]["DailyQuest_data"]["timeStamp"] = Json::Int64(stored);
        save["DailyQuest"]["DailyQuest_data"]["normal_level"] = 3;
        save["DailyQuest"]["big_reward"] = 1;
        EXPECT_TRUE(QuestRules::initDailyQuest(save, kPool, today));
        EXPECT_EQ(save["DailyQuest"]["DailyQuest_data"]["timeStamp"].asInt64(), today);
        EXPECT_FALSE(save["DailyQuest"]["DailyQuest_data"].isMember("normal_level"));
        EXPECT_FALSE(save["DailyQuest"].isMember("big_reward"));
    }
}

namespace {

// A day's set at stamp 1000: "z" waits to be claimed, "t" is 1 s short of its five minutes.
Json::Value questDay() {
    return parse(R"({"items": {"coin": 5},
      "DailyQuest": {"DailyQuest_data": {"timeStamp": 1000, "game_time": 299},
                     "DailyQuest_info": {"z": 2, "t": 0}}})");
}

// Reading through a const save adds nothing to it. A quest missing from the set reads as null and
// so gives 0, the same as an open one.
int statusOf(const Json::Value& save, const char* id) { return save["DailyQuest"]["DailyQuest_info"][id].asInt(); }

}  // namespace

TEST(QuestRules, EachSaveChangeOfTheDayTellsWhatItWroteAndLeavesRefusalsAlone) {
    // The same day with the big reward already taken, for the row where claiming it is refused.
    Json::Value taken = questDay();
    taken["DailyQuest"]["big_reward"] = 1;
    // One row is one call. An empty `refused` with `changed` false means there was nothing to do;
    // a text in `refused` means the call was turned down.
    struct Case {
        const char* what;
        Json::Value save;
        std::function<QuestRules::Claim(const Json::Value&)> run;
        const char* refused;
        bool changed;
        std::function<bool(const Json::Value&)> holds;  // on the written save
        bool tellsBars = false;  // only claims tell the bars, and only when they credited
    };
    // Wraps a call that returns a bare SaveChange in a Claim with its first member left empty, so
    // such calls and real claims fit the same `run` field. The function is captured by value
    // because the returned lambda outlives this call.
    auto plain = [](std::function<SaveChange(const Json::Value&)> f) {
        return [f](const Json::Value& s) { return QuestRules::Claim{{}, f(s)}; };
    };
    // The expected numbers start from questDay: 299 s plus 1 gives 300, and claiming "z" adds its
    // count of 5 to the 5 coins held, giving 10.
    const Case cases[] = {
        {"same day: the set stays", questDay(), plain([](const Json::Value& s) { return QuestRules::newDay(s, kPool, 1000); }),
         "", false, nullptr},
        {"new day: a new set", questDay(), plain([](const Json::Value& s) { return QuestRules::newDay(s, kPool, 90000); }),
         "", true, [](const Json::Value& s) { return s["DailyQuest"]["DailyQuest_data"]["timeStamp"].asInt() == 90000; }},
        {"nothing newly finished", questDay(), plain([](const Json::Value& s) { return QuestRules::markFinished(s, kPool); }),
         "", false, nullptr},
        {"play time counted", questDay(), plain([](const Json::Value& s) { return QuestRules::addPlayTime(s, 1); }),
         "", true, [](const Json::Value& s) { return s["DailyQuest"]["DailyQuest_data"]["game_time"].asInt() == 300; }},
        {"no time to count", questDay(), plain([](const Json::Value& s) { return QuestRules::addPlayTime(s, 0); }),
         "", false, nullptr},
        {"a finished quest claimed", questDay(),
         [](const Json::Value& s) { return QuestRules::claim(s, kPool, kTypes, "z"); }, "", true,
         [](const Json::Value& s) { return statusOf(s, "z") == 1 && s["items"]["coin"].asInt() == 10; }, true},
        {"an unfinished quest", questDay(), [](const Json::Value& s) { return QuestRules::claim(s, kPool, kTypes, "t"); },
         "unfinished", false, nullptr},
        {"a quest not of the day", questDay(),
         [](const Json::Value& s) { return QuestRules::claim(s, kPool, kTypes, "a1"); }, "unfinished", false, nullptr},
        {"the big reward", questDay(), [](const Json::Value& s) { return QuestRules::claimBig(s, kPool, kTypes); }, "",
         true, [](const Json::Value& s) { return s["DailyQuest"]["big_reward"] == 1 && s["items"]["gems"] == 5; }, true},
        {"the big reward again", taken, [](const Json::Value& s) { return QuestRules::claimBig(s, kPool, kTypes); },
         "taken", false, nullptr},
    };
    for (const Case& k : cases) {
        const Json::Value before = k.save;
        const QuestRules::Claim c = k.run(k.save);
        EXPECT_EQ(c.change.refused, k.refused) << k.what;
        EXPECT_EQ(c.change.changed, k.changed) << k.what;
        EXPECT_EQ(k.save, before) << k.what;  // decided on a copy
        // Rows with nullptr here hold an empty std::function, which tests as false; calling it
        // would throw.
        if (k.holds) {
            EXPECT_TRUE(c.change.changed && k.holds(c.change.save)) << k.what;
        }
        if (k.tellsBars) {
            // An ASSERT, because the next line reads element 0 and must not run on an empty list.
            ASSERT_EQ(c.change.messages.size(), 1u) << k.what;
            EXPECT_STREQ(c.change.messages[0].name, Msg::RefreshItemsMsg) << k.what;
        } else {
            EXPECT_TRUE(c.change.messages.empty()) << k.what;
        }
    }
}

TEST(QuestRules, ASaveThatIsNoObjectIsRefusedByEveryChange) {
    for (const Json::Value& bad : {Json::Value(), Json::Value(3), parse("[1, 2]")}) {
        // The arguments for the new day and the play time would change a proper save, so a refusal
        // here comes from the kind of the save and not from there being nothing to do.
        const SaveChange changes[] = {
            QuestRules::newDay(bad, kPool, 90000), QuestRules::markFinished(bad, kPool),
            QuestRules::addPlayTime(bad, 60), QuestRules::claim(bad, kPool, kTypes, "z").change,
            QuestRules::claimBig(bad, kPool, kTypes).change};
        for (const SaveChange& c : changes) {
            EXPECT_FALSE(c.changed);
            EXPECT_EQ(c.refused, "save");
            EXPECT_TRUE(c.messages.empty());
        }
    }
}
