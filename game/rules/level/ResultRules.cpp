/*
 * Writes the result of a finished level into the save: best values, coins, stars, quest counters,
 * unlocks and the next level. applyWin edits the document in place and collects what the result
 * screen shows; recordWin runs it on a copy and wraps it as a change, and recordTenLevelLoss does
 * the same for a lost ten-level run. Ten-level wins take a separate branch with their own star
 * total and leave the save's overall score and stars alone.
 */
#include "game/rules/level/ResultRules.h"

#include <algorithm>
#include <cstdio>

#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"

namespace Key = DocSchema::Save;

namespace ResultRules {

namespace {

using JsonRead::intOf;
using JsonRead::member;
int intAt(const Json::Value& obj, const char* key) { return intOf(member(obj, key)); }
std::string stringAt(const Json::Value& obj, const char* key) { return JsonRead::stringOf(member(obj, key)); }
using JsonRead::objectAt;
void addInt(Json::Value& obj, const char* key, int64_t delta) { JsonRead::addCount(obj, key, delta); }

std::string fmt(const char* pattern, int v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, v);
    return buf;
}

// A buff is unlocked once: the switch appears and one buff is given.
void unlockBuff(Json::Value& save, const char* buff) {
    Json::Value& sw = objectAt(save, Key::buffSwitch);
    // Winning the same level again stops here, so no second buff is given.
    if (sw.isMember(buff)) return;
    sw[buff] = 1;
    addInt(objectAt(save, Key::items), buff, 1);
}
void raiseGuideFlag(Json::Value& save, const char* flag) {
    Json::Value& guide = objectAt(save, Key::guide);
    // Only a missing or 0 flag is raised; a tutorial already marked 2 is not put back to 1.
    if (intAt(guide, flag) == 0) guide[flag] = 1;
}

// The next level opens: its star keeps its value, written as 0 when it did not exist.
void openLevel(Json::Value& levels, int lv) {
    Json::Value& next = objectAt(levels, std::to_string(lv));
    next[Key::star] = intAt(next, Key::star);
}

}  // namespace

int analyticsLevelId(int level, bool tenLevel) { return tenLevel ? level + 450 : level; }

// A score of 1200 gives a step of 10. Scores below 240 give 1, as a step of 0 would never reach
// the total.
int countUpStep(int score) { return std::max(score / 120, 1); }

void applyTenLevelLoss(Json::Value& save) {
    Json::Value& ten = objectAt(save, Key::tenLevel);
    // Both values are copied out first because the record is replaced right after. Stars, best
    // values and the star total of the run are dropped.
    Json::Value stamp = ten.get(Key::timeStamp, Json::Value());
    Json::Value file = ten.get(Key::fileName, Json::Value());
    ten = Json::Value(Json::objectValue);
    if (!stamp.isNull()) ten[Key::timeStamp] = stamp;
    if (!file.isNull()) ten[Key::fileName] = file;
    // Opens level 1 again with no stars, so the next win there counts as a first win.
    ten["1"][Key::star] = 0;
}

WinOutcome applyWin(Json::Value& save, const Json::Value& config, const WinInput& in) {
    WinOutcome out;
    const std::string lvKey = std::to_string(in.level);
    const std::string levelId = std::to_string(analyticsLevelId(in.level, in.tenLevel));
    // The references taken here stay valid while keys are added, since jsoncpp keeps members in a
    // map. Replacing one of these objects whole would break them.
    Json::Value& items = objectAt(save, Key::items);
    Json::Value& quest = objectAt(objectAt(save, Key::dailyQuest), Key::dailyQuestData);

    // Keeps the day's highest single score, unlike the other counters here, which add up.
    quest["any_level_scores"] = std::max(intAt(quest, "any_level_scores"), in.score);
    addInt(quest, "ten_combo_times", in.tenComboTimes);

    Json::Value& levels = objectAt(save, in.tenLevel ? Key::tenLevel : Key::level);
    Json::Value& entry = objectAt(levels, lvKey);
    // Old values are read before anything is written, because the totals below grow by the
    // difference to them.
    const int oldStar = intAt(entry, Key::star);
    const int oldBestScore = intAt(entry, Key::bestScore);
    const int oldBestTime = intAt(entry, Key::bestTime);
    out.oldBestScore = oldBestScore;

    // A level that is open but not yet won is stored with 0 stars, so the star count tells a first
    // win from a replay.
    const bool firstWin = oldStar <= 0;
    if (firstWin) out.firstWinEvents.push_back({fmt("%dStar", in.star), levelId});
    // 0 means that no time is stored yet; taking the minimum with it would keep the best time at 0
    // for good.
    const int bestTime = oldBestTime == 0 ? in.usedTime : std::min(oldBestTime, in.usedTime);

    if (in.tenLevel) {
        // A first win gives 25 coins and a replay 1; VIP makes that 50 and 2.
        int reward = firstWin ? 25 : 1;
        if (firstWin) addInt(quest, "ten_level", 1);
        if (in.vip) reward *= 2;
        addInt(items, Key::coin, reward);
        addInt(quest, "get_coins", reward);
        out.rewards.push_back({"common2/coins.png", reward, false});

        const int bestScore = std::max(oldBestScore, in.score);
        int star = oldStar;
        if (in.star > oldStar) {
            // Just the improvement is added: going from 1 star to 3 adds 2, and an equal or worse
            // result adds nothing.
            addInt(levels, Key::totalStar, int64_t(in.star) - oldStar);
            addInt(quest, "new_stars", int64_t(in.star) - oldStar);
            star = in.star;
        }
        entry[Key::bestTime] = bestTime;
        entry[Key::bestScore] = bestScore;
        entry[Key::star] = star;
        // Writes the total even without a gain, so the key exists after any win.
        levels[Key::totalStar] = intAt(levels, Key::totalStar);
        openLevel(levels, in.level + 1);
        out.newBestScore = bestScore;
        out.totalStar = intAt(levels, Key::totalStar);
        return out;
    }

    bool scrollShown = false;
    // Runs on replays too, so each case guards itself against giving its unlock twice.
    switch (in.level) {
        case 4: unlockBuff(save, "buff_addTime"); break;
        case 5: raiseGuideFlag(save, Key::postQuiskaFlag); break;
        case 6: unlockBuff(save, "buff_ovix"); break;
        case 8: unlockBuff(save, "buff_easy"); break;
        case 9: raiseGuideFlag(save, Key::postVIPFlag); break;
        case 10: raiseGuideFlag(save, Key::luckSpinGude); break;
        case 20: {
            Json::Value& guide = objectAt(save, Key::guide);
            if (intAt(guide, Key::tenLvGuide) == 0) {
                guide[Key::tenLvGuide] = 1;
                addInt(items, "scroll_tenLv", 1);
                out.rewards.push_back({"common2/scroll_tenLv.png", 1, false});
                // The scroll takes the place of the coins in the reward list. The coins are still
                // credited below, just not shown.
                scrollShown = true;
            }
            break;
        }
        default: break;
    }

    int reward = firstWin ? 25 : 1;
    if (in.vip) reward *= 2;
    addInt(items, Key::coin, reward);
    addInt(quest, "get_coins", reward);
    if (!scrollShown) out.rewards.push_back({"common2/coins.png", reward, false});

    int bestScore = oldBestScore;
    if (in.score > oldBestScore) {
        // The overall score is the sum of each level's best, so a best of 800 beaten with 1000
        // adds 200.
        addInt(save, Key::totalScore, int64_t(in.score) - oldBestScore);
        bestScore = in.score;
    }
    int star = oldStar;
    if (in.star > oldStar) {
        const int64_t gain = int64_t(in.star) - oldStar;
        addInt(quest, "new_stars", gain);
        addInt(save, Key::stars, gain);
        addInt(save, Key::totalStar, gain);
        star = in.star;
    }
    out.uploadLeaderboard = true;
    // Counts every normal win, replays included.
    addInt(quest, "normal_level", 1);

    entry[Key::bestTime] = bestTime;
    entry[Key::bestScore] = bestScore;
    entry[Key::star] = star;
    // As in the ten-level branch, these three totals are written even when they did not grow.
    save[Key::stars] = intAt(save, Key::stars);
    save[Key::totalStar] = intAt(save, Key::totalStar);
    save[Key::totalScore] = intAt(save, Key::totalScore);
    openLevel(levels, in.level + 1);

    // One-time reward for three stars, paid in the configuration's key order.
    const Json::Value& lvReward = member(member(config, DocSchema::Config::lvReward), lvKey);
    // `star` is the best result so far, not this run's, so an unpaid reward is also given on a
    // replay with fewer stars. The mark in the level's entry stops a second payment.
    if (lvReward.isObject() && !lvReward.empty() && intAt(entry, Key::lvReward) == 0 && star == 3) {
        entry[Key::lvReward] = 1;
        const Json::Value& types = member(member(config, "rewards"), "type");
        for (const std::string& type : lvReward.getMemberNames()) {
            const Json::Value& info = member(types, type);
            const int count = intOf(lvReward[type]);
            const std::string itemName = stringAt(info, "itemName");
            const std::string img = stringAt(info, "img");
            // A reward without an item name is not credited but still appears in the list.
            if (!itemName.empty()) addInt(items, itemName.c_str(), count);
            out.rewards.push_back({img, count, true});
        }
    }

    out.newBestScore = bestScore;
    out.totalScore = intAt(save, Key::totalScore);
    out.totalStar = intAt(save, Key::totalStar);
    return out;
}

// The outcome and the change belong together: the outcome lists what was already credited in
// change.save, so showing it must not credit it again.
WinChange recordWin(const Json::Value& save, const Json::Value& config, const WinInput& in) {
    WinChange win;
    // Writing a win into no document would store a save holding nothing but this level.
    if (!save.isObject()) {
        win.change.refused = "save";
        return win;
    }
    win.change.save = save;
    win.outcome = applyWin(win.change.save, config, in);
    win.change.changed = true;
    win.change.post(Msg::RefreshItemsMsg);
    return win;
}

// Posts no item message, unlike a win, because a loss leaves the player's items as they are.
SaveChange recordTenLevelLoss(const Json::Value& save) {
    SaveChange change = SaveChange::from(save);
    if (!change.refused.empty()) return change;
    applyTenLevelLoss(change.save);
    change.changed = true;
    return change;
}

}  // namespace ResultRules
