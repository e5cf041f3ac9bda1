/*
 * Checks what a win or a ten-level loss writes into the save: coins, stars, best score and time,
 * unlocks, one-time rewards and quest counters. applyWin and applyTenLevelLoss edit the save they
 * are given, so a test can win a level and then replay it on the same document. recordWin and
 * recordTenLevelLoss leave their input alone and return a SaveChange; the table test holds them
 * against the in-place calls run on a copy.
 */
#include <gtest/gtest.h>

#include "game/core/MsgNames.h"
#include "game/rules/level/ResultRules.h"

using ResultRules::applyWin;
using ResultRules::WinInput;

namespace {

Json::Value parse(const char* text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

// Level 1 is open with no stars yet, and the totals are 0. Tests that need another level or the
// ten-level table add it themselves.
Json::Value firstRunSave() {
    return parse(R"({"items": {"coin": 0, "scroll_tenLv": 0},
                     "level": {"1": {"star": 0}}, "stars": 0, "totalStar": 0, "totalScore": 0})");
}

// "lv_reward" goes from level to item type to count: level 7 pays 2 of type "3" (refresh) and 1 of
// type "1" (find). "rewards" gives each type its item name and picture.
const Json::Value kConfig = parse(R"({
  "lv_reward": {"7": {"3": 2, "1": 1}},
  "rewards": {"type": {"1": {"itemName": "find", "img": "common2/find.png"},
                       "3": {"itemName": "refresh", "img": "common2/refresh.png"}}}})");

}  // namespace

TEST(ResultRules, FirstWinThenReplay) {
    Json::Value save = firstRunSave();
    save["level"]["7"]["star"] = 0;
    // The input reads in order: level, ten-level mode, score, time used, stars, ten-combo count,
    // vip.
    auto first = applyWin(save, kConfig, {7, false, 300, 40, 2, 1, false});
    const Json::Value& q = save["DailyQuest"]["DailyQuest_data"];
    EXPECT_EQ(save["items"]["coin"].asInt(), 25);
    EXPECT_EQ(q["get_coins"].asInt(), 25);
    EXPECT_EQ(q["new_stars"].asInt(), 2);
    EXPECT_EQ(q["normal_level"].asInt(), 1);
    EXPECT_EQ(q["ten_combo_times"].asInt(), 1);
    EXPECT_EQ(q["any_level_scores"].asInt(), 300);
    EXPECT_EQ(save["stars"].asInt(), 2);
    EXPECT_EQ(save["totalStar"].asInt(), 2);
    EXPECT_EQ(save["totalScore"].asInt(), 300);
    EXPECT_EQ(save["level"]["7"]["bestTime"].asInt(), 40);
    // Checked apart from the value because a missing star would also read as 0; only this line
    // shows that winning level 7 opened level 8.
    EXPECT_TRUE(save["level"]["8"].isMember("star"));
    EXPECT_EQ(save["level"]["8"]["star"].asInt(), 0);
    ASSERT_EQ(first.firstWinEvents.size(), 1u);
    // The event's key carries the stars won and its value the level.
    EXPECT_EQ(first.firstWinEvents[0].key, "2Star");
    EXPECT_EQ(first.firstWinEvents[0].value, "7");
    EXPECT_TRUE(first.uploadLeaderboard);
    EXPECT_TRUE(first.newRecord());
    // Two stars bring the coins alone; the one-time reward of level 7 is not paid yet.
    ASSERT_EQ(first.rewards.size(), 1u);
    EXPECT_EQ(first.rewards[0].count, 25);

    // Replay for three stars with a lower score and a shorter time.
    auto replay = applyWin(save, kConfig, {7, false, 200, 30, 3, 0, false});
    // A replay pays 1 coin instead of the 25 of a first win, so 25 becomes 26.
    EXPECT_EQ(save["items"]["coin"].asInt(), 26);
    // Only the gain over the stored stars is added: going from 2 to 3 stars raises the total by 1,
    // not by 3.
    EXPECT_EQ(save["totalStar"].asInt(), 3);
    EXPECT_EQ(save["totalScore"].asInt(), 300);
    EXPECT_EQ(save["level"]["7"]["bestScore"].asInt(), 300);
    // Score and time keep their own bests: 200 does not replace 300, but 30 s replaces 40 s.
    EXPECT_EQ(save["level"]["7"]["bestTime"].asInt(), 30);
    EXPECT_FALSE(replay.newRecord());
    EXPECT_TRUE(replay.firstWinEvents.empty());
    // The one-time reward is paid in the key order of the configuration, once.
    ASSERT_EQ(replay.rewards.size(), 3u);
    // Entry 0 is the coins. Type "1" then comes before "3" because JsonCpp sorts object keys,
    // whatever order the text has.
    EXPECT_EQ(replay.rewards[1].img, "common2/find.png");
    EXPECT_TRUE(replay.rewards[1].special);
    EXPECT_EQ(save["items"]["find"].asInt(), 1);
    EXPECT_EQ(save["items"]["refresh"].asInt(), 2);
    // This mark is what keeps the reward to one payment; the further three-star win below must
    // leave "refresh" at 2.
    EXPECT_EQ(save["level"]["7"]["lv_reward"].asInt(), 1);
    applyWin(save, kConfig, {7, false, 200, 30, 3, 0, false});
    EXPECT_EQ(save["items"]["refresh"].asInt(), 2);
}

TEST(ResultRules, VipDoublesAndUnlocksHappenOnce) {
    Json::Value save = firstRunSave();
    auto out = applyWin(save, kConfig, {4, false, 100, 20, 1, 0, true});
    // The vip flag, last in the input, doubles the 25 coins of a first win.
    EXPECT_EQ(out.rewards[0].count, 50);
    EXPECT_EQ(save["buffSwitch"]["buff_addTime"].asInt(), 1);
    EXPECT_EQ(save["items"]["buff_addTime"].asInt(), 1);
    applyWin(save, kConfig, {4, false, 100, 20, 1, 0, true});
    // The switch is already there after the first win of level 4, so winning it again does not
    // hand out a second buff.
    EXPECT_EQ(save["items"]["buff_addTime"].asInt(), 1);
    // A switch stored as 0 still counts as unlocked.
    save["buffSwitch"]["buff_ovix"] = 0;
    applyWin(save, kConfig, {6, false, 100, 20, 1, 0, false});
    // The presence of the key is checked because nothing may be granted at all, not even an entry
    // of 0.
    EXPECT_FALSE(save["items"].isMember("buff_ovix"));
}

TEST(ResultRules, LevelTwentyShowsTheScrollNotTheCoins) {
    Json::Value save = firstRunSave();
    auto out = applyWin(save, kConfig, {20, false, 100, 20, 1, 0, false});
    // The list holds what is shown, not all that is paid: the 25 coins are credited below although
    // only the scroll appears here.
    ASSERT_EQ(out.rewards.size(), 1u);
    EXPECT_EQ(out.rewards[0].img, "common2/scroll_tenLv.png");
    EXPECT_EQ(save["items"]["coin"].asInt(), 25);
    EXPECT_EQ(save["items"]["scroll_tenLv"].asInt(), 1);
    EXPECT_EQ(save["guide"]["TenLvGuide"].asInt(), 1);
}

TEST(ResultRules, TenLevelWinAndLoss) {
    Json::Value save = firstRunSave();
    save["tenLevel"] = parse(R"({"timeStamp": 1798000000, "file_name": "game/ten_1.json", "1": {"star": 0}})");
    auto out = applyWin(save, kConfig, {1, true, 500, 50, 3, 0, false});
    EXPECT_FALSE(out.uploadLeaderboard);
    // Level 1 of the ten-level mode is reported as 451, which keeps it apart from the normal level
    // 1.
    EXPECT_EQ(out.firstWinEvents[0].value, "451");
    EXPECT_EQ(save["tenLevel"]["totalStar"].asInt(), 3);
    EXPECT_EQ(save["tenLevel"]["2"]["star"].asInt(), 0);
    EXPECT_EQ(save["DailyQuest"]["DailyQuest_data"]["ten_level"].asInt(), 1);
    EXPECT_FALSE(save["DailyQuest"]["DailyQuest_data"].isMember("normal_level"));
    // Ten-level stars go to the total inside "tenLevel"; the normal total must not move.
    EXPECT_EQ(save["totalStar"].asInt(), 0);

    ResultRules::applyTenLevelLoss(save);
    // A loss drops the opened level "2" and the star total, and keeps the stamp and the file name.
    // The names come back sorted, so the list can be compared as it stands.
    EXPECT_EQ(save["tenLevel"].getMemberNames(), (std::vector<std::string>{"1", "file_name", "timeStamp"}));
    // The 3 stars just won on level 1 are wiped, so the run starts again from there.
    EXPECT_EQ(save["tenLevel"]["1"]["star"].asInt(), 0);
    EXPECT_EQ(save["tenLevel"]["timeStamp"].asInt64(), 1798000000);
}

TEST(ResultRules, WronglyTypedSaveValuesReadAsZero) {
    // Each value has the wrong kind in its own way. The star "x" reads as 0, so this is still a
    // first win worth 25 coins, and the total score starts from 0 and not from the 1 inside the
    // array.
    Json::Value save = parse(R"({"items": "broken", "level": {"3": {"star": "x"}}, "totalScore": [1]})");
    applyWin(save, kConfig, {3, false, 120, 10, 2, 0, false});
    EXPECT_EQ(save["items"]["coin"].asInt(), 25);
    EXPECT_EQ(save["totalScore"].asInt(), 120);
}

TEST(ResultRules, CountUpStep) {
    // Small totals and 0 still get a step of 1, so a count would not stand still; 2400 in steps of
    // 20 takes 120 steps.
    EXPECT_EQ(ResultRules::countUpStep(50), 1);
    EXPECT_EQ(ResultRules::countUpStep(2400), 20);
    EXPECT_EQ(ResultRules::countUpStep(0), 1);
}

// The result screen's changes: exactly what the win or the loss writes, with the bars told after a
// win; the save handed in stays as it was, and no document is never written over.
TEST(ResultRules, WinsAndTenLevelLossesAsSaveChanges) {
    struct Case {
        const char* what;
        bool win;
        WinInput in;
        std::size_t messages;
    };
    // The loss takes no input, so the numbers in its row are only there to fill the field.
    const Case cases[] = {
        {"a first win", true, {7, false, 900, 40, 3, 2, false}, 1},
        {"a ten-level win", true, {1, true, 500, 50, 3, 0, true}, 1},
        {"a ten-level loss", false, {1, true, 0, 0, 0, 0, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json::Value save = firstRunSave();
        // Level "3" with its 2 stars gives the loss something to remove and the win something it
        // has to keep.
        save["tenLevel"] = parse(R"({"timeStamp": 1798000000, "3": {"star": 2}, "1": {"star": 0}})");
        const Json::Value before = save;
        // A second copy for the in-place call, whose result is the yardstick for the returned
        // save.
        Json::Value expected = save;
        SaveChange change;
        if (c.win) {
            const ResultRules::WinChange w = ResultRules::recordWin(save, kConfig, c.in);
            const ResultRules::WinOutcome out = applyWin(expected, kConfig, c.in);
            EXPECT_EQ(w.outcome.rewards.size(), out.rewards.size());
            EXPECT_EQ(w.outcome.newBestScore, out.newBestScore);
            EXPECT_EQ(w.outcome.uploadLeaderboard, out.uploadLeaderboard);
            change = w.change;
        } else {
            ResultRules::applyTenLevelLoss(expected);
            change = ResultRules::recordTenLevelLoss(save);
        }
        ASSERT_TRUE(change.changed);
        EXPECT_EQ(change.save, expected);
        EXPECT_EQ(save, before);
        // An ASSERT, because the message is read by index right after. The loss row expects none,
        // so that read is skipped for it.
        ASSERT_EQ(change.messages.size(), c.messages);
        if (c.messages) { EXPECT_STREQ(change.messages[0].name, Msg::RefreshItemsMsg); }
    }
    // Neither null nor an array can hold the save's tables, so both calls must refuse them with
    // the reason "save".
    for (const Json::Value& bad : {Json::Value(), parse("[1, 2]")}) {
        const ResultRules::WinChange w = ResultRules::recordWin(bad, kConfig, {7, false, 900, 40, 3, 2, false});
        EXPECT_FALSE(w.change.changed);
        EXPECT_EQ(w.change.refused, "save");
        EXPECT_TRUE(w.outcome.rewards.empty()) << "nothing shown that was not written";
        EXPECT_FALSE(w.outcome.uploadLeaderboard);
        EXPECT_EQ(ResultRules::recordTenLevelLoss(bad).refused, "save");
    }
}
