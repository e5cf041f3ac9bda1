/*
 * Builds the day's quest set, counts play towards each quest's target and pays the rewards, all in
 * the save's daily quest record. A quest's status goes from 0 (open) to 2 (target reached, waiting
 * to be claimed) to 1 (claimed). The functions that take a mutable save do the work in place;
 * those returning a SaveChange or Claim run them on the change's own document and leave the
 * caller's save as it was. newDay has to come before the day's counting, since a new set throws
 * the old counters away, and markFinished before claim, which accepts status 2 alone.
 */
#include "game/rules/daily/QuestRules.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Random.h"
#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"

namespace Key = DocSchema::Save;

namespace QuestRules {

using JsonRead::intOf;
using JsonRead::member;

namespace {

// Links a quest type number to the key of its counter in the day's data. A type without a row here
// makes no progress and never finishes.
struct TypeCounter {
    int type;
    const char* counter;
};
constexpr TypeCounter kCounters[] = {
    {100, "normal_level"},   {101, "new_stars"},  {102, "use_item_times"},       {103, "ten_combo_times"},
    {104, "get_coins"},      {105, "ten_level"},  {106, "use_buff_times"},       {107, "play_lucy_spin_times"},
    {108, "game_time"},      {109, "any_level_scores"},
};

using JsonRead::objectAt;

// The reward table is keyed by the type's decimal text, so item type 3 is looked up as "3".
Grant grantFor(const Json::Value& rewardTypes, int itemType, int count) {
    const Json::Value& info = member(rewardTypes, std::to_string(itemType));
    return {JsonRead::stringOf(member(info, "itemName")), JsonRead::stringOf(member(info, "img")), itemType,
            count};
}

// A grant without an item name adds nothing to the save, yet the claim functions still hand it to
// their caller.
void credit(Json::Value& save, const Grant& g) {
    if (g.itemName.empty()) return;
    Json::Value& items = objectAt(save, Key::items);
    JsonRead::addCount(items, g.itemName, g.count);
}

}  // namespace

const char* counterName(int type) {
    for (const auto& tc : kCounters)
        if (tc.type == type) return tc.counter;
    // Callers look at the first character of the result, so a null pointer here would crash them.
    return "";
}

int progressValue(const Json::Value& questData, int type) {
    const char* counter = counterName(type);
    if (!*counter) return 0;
    const int v = intOf(member(questData, counter));
    // addPlayTime stores seconds while the target is in minutes. The division drops the rest: 179
    // seconds count as 2 minutes.
    return type == 108 ? v / 60 : v;
}

bool isFinished(int type, int value, int param) {
    // Tested before the target, so that an unknown type stays unfinished even when its target is
    // 0.
    if (!*counterName(type)) return false;
    return param <= 0 || value >= param;
}

bool initDailyQuest(Json::Value& save, const Json::Value& questConfig, int64_t midnight) {
    const Json::Value& stamp = member(member(member(save, Key::dailyQuest), Key::dailyQuestData), Key::timeStamp);
    // The stamps are compared for equality, so a clock set back to an earlier day also brings a
    // new set. A missing or non-numeric stamp counts as another day. Leaving here keeps the day's
    // statuses and counters untouched.
    if (stamp.isNumeric() && JsonRead::int64Of(stamp) == midnight) return false;

    // Group the pool by type, in the order each type first appears.
    std::vector<std::pair<int, std::vector<std::string>>> groups;
    const Json::Value& ids = member(questConfig, "id");
    if (ids.isArray()) {
        for (const Json::Value& idV : ids) {
            if (!idV.isString()) continue;
            const std::string id = idV.asString();
            const int type = intOf(member(member(questConfig, id), "type"));
            // Ids of types 100, 104, 100 give two groups: 100 with two ids, then 104 with one.
            auto it = std::find_if(groups.begin(), groups.end(), [&](auto& g) { return g.first == type; });
            if (it == groups.end())
                groups.push_back({type, {id}});
            else
                it->second.push_back(id);
        }
    }

    // Key access below needs an object, so any other value is replaced. newDay refuses such a save
    // earlier and does not get this far.
    if (!save.isObject()) save = Json::Value(Json::objectValue);
    Json::Value quest(Json::objectValue);
    // The new record is built from nothing and replaces the stored one whole, so yesterday's
    // counters, statuses and big reward mark all go, and the big reward can be claimed again.
    quest[Key::dailyQuestData][Key::timeStamp] = Json::Int64(midnight);
    quest[Key::dailyQuestInfo] = Json::Value(Json::objectValue);
    for (const auto& [type, members] : groups) {
        // One random number is used per group, in group order. A group is created together with
        // its first id, so the remainder never divides by zero. With 3 members, a random value of
        // 7 picks index 1.
        const std::string& pick = members[static_cast<std::size_t>(eng::Random::next()) % members.size()];
        quest[Key::dailyQuestInfo][pick] = 0;
    }
    save[Key::dailyQuest] = quest;
    return true;
}

bool checkDailyQuest(Json::Value& save, const Json::Value& questConfig) {
    const Json::Value& dq = member(save, Key::dailyQuest);
    if (!member(dq, Key::dailyQuestData).isObject() || !member(dq, Key::dailyQuestInfo).isObject()) return false;
    // Indexing a mutable value inserts missing keys; the object checks above make sure that
    // nothing is added here.
    Json::Value& info = save[Key::dailyQuest][Key::dailyQuestInfo];
    const Json::Value& data = save[Key::dailyQuest][Key::dailyQuestData];
    bool changed = false;
    // getMemberNames returns its own list of keys, so statuses can be written during the loop.
    for (const std::string& id : info.getMemberNames()) {
        // The counter of a claimed quest is still at its target. Without this skip the quest would
        // return to status 2 and could be claimed again.
        if (intOf(info[id]) == 1) continue;
        const Json::Value& quest = member(questConfig, id);
        // A quest that the configuration does not hold keeps its stored status.
        if (!quest.isObject()) continue;
        const int type = intOf(member(quest, "type"));
        // A quest already at 2 is not written again, so repeated calls report no change.
        if (isFinished(type, progressValue(data, type), intOf(member(quest, "param"))) && intOf(info[id]) != 2) {
            info[id] = 2;
            changed = true;
        }
    }
    return changed;
}

bool checkIsAlert(const Json::Value& save) {
    const Json::Value& dq = member(save, Key::dailyQuest);
    const Json::Value& info = member(dq, Key::dailyQuestInfo);
    if (!info.isObject()) return false;
    bool allDone = true;
    for (const std::string& id : info.getMemberNames()) {
        const int status = intOf(info[id]);
        if (status == 2) return true;
        if (status == 0) allDone = false;
    }
    // Reached when nothing waits to be claimed. A record without quests also counts as all done,
    // so the alert then depends on the big reward mark alone.
    return allDone && !dq.isMember(Key::bigReward);
}

// The day stamp is not looked at: the amount goes into whatever day's record is stored, so the new
// day must be set up first.
void addCounter(Json::Value& save, const char* counter, int amount) {
    Json::Value& data = objectAt(objectAt(save, Key::dailyQuest), Key::dailyQuestData);
    JsonRead::addCount(data, counter, amount);
}

bool claimQuest(Json::Value& save, const Json::Value& questConfig, const Json::Value& rewardTypes,
                const std::string& questId, Grant& granted) {
    Json::Value& info = objectAt(objectAt(save, Key::dailyQuest), Key::dailyQuestInfo);
    // Setting the status to 1 below makes a second claim stop here. `granted` is left untouched on
    // refusal.
    if (intOf(member(info, questId)) != 2) return false;
    const Json::Value& quest = member(questConfig, questId);
    granted = grantFor(rewardTypes, intOf(member(quest, "itemType")), intOf(member(quest, "count")));
    credit(save, granted);
    info[questId] = 1;
    return true;
}

// Only the big reward mark is tested here, not the statuses of the quests.
std::vector<Grant> claimBigReward(Json::Value& save, const Json::Value& questConfig,
                                  const Json::Value& rewardTypes) {
    std::vector<Grant> out;
    if (member(member(save, Key::dailyQuest), Key::bigReward).isNumeric()) return out;
    const Json::Value& rewards = member(questConfig, "rewards");
    if (rewards.isObject()) {
        // Keys come sorted as text, so "10" is paid before "2".
        for (const std::string& key : rewards.getMemberNames()) {
            Grant g = grantFor(rewardTypes, std::atoi(key.c_str()), intOf(rewards[key]));
            credit(save, g);
            out.push_back(g);
        }
    }
    // Set even when the configuration lists no rewards, so the claim is used up either way.
    objectAt(save, Key::dailyQuest)[Key::bigReward] = 1;
    return out;
}

namespace {

// The decision taken: the change when `changed`, otherwise nothing to write.
SaveChange& settle(SaveChange& change, bool changed) {
    // The same object is returned so that callers can go on with post(). Dropping the document
    // when nothing changed leaves no copy that could be stored by mistake.
    change.changed = changed;
    if (!changed) change.save = Json::Value();
    return change;
}

}  // namespace

SaveChange newDay(const Json::Value& save, const Json::Value& questConfig, int64_t midnight) {
    SaveChange change = SaveChange::from(save);
    if (!change.refused.empty()) return change;
    return settle(change, initDailyQuest(change.save, questConfig, midnight));
}

SaveChange markFinished(const Json::Value& save, const Json::Value& questConfig) {
    SaveChange change = SaveChange::from(save);
    if (!change.refused.empty()) return change;
    return settle(change, checkDailyQuest(change.save, questConfig));
}

SaveChange addPlayTime(const Json::Value& save, int seconds) {
    SaveChange change = SaveChange::from(save);
    if (!change.refused.empty()) return change;
    // The same limit decides both the counting and the changed flag, so zero or negative seconds
    // neither alter the counter nor cause a write.
    if (seconds >= 1) addCounter(change.save, "game_time", seconds);
    return settle(change, seconds >= 1);
}

Claim claim(const Json::Value& save, const Json::Value& questConfig, const Json::Value& rewardTypes,
            const std::string& questId) {
    Claim out;
    out.change = SaveChange::from(save);
    if (!out.change.refused.empty()) return out;
    Grant granted;
    // The grant joins the list only after the claim succeeds, so a refused claim has nothing to
    // reveal.
    if (!claimQuest(out.change.save, questConfig, rewardTypes, questId, granted)) {
        out.change.refused = "unfinished";
        settle(out.change, false);
        return out;
    }
    out.grants.push_back(granted);
    settle(out.change, true).post(Msg::RefreshItemsMsg);
    return out;
}

Claim claimBig(const Json::Value& save, const Json::Value& questConfig, const Json::Value& rewardTypes) {
    Claim out;
    out.change = SaveChange::from(save);
    if (!out.change.refused.empty()) return out;
    // Tested here as well, because claimBigReward returns an empty list both for a reward already
    // taken and for a configuration without rewards; only this test tells them apart.
    if (member(member(save, Key::dailyQuest), Key::bigReward).isNumeric()) {
        out.change.refused = "taken";
        settle(out.change, false);
        return out;
    }
    out.grants = claimBigReward(out.change.save, questConfig, rewardTypes);
    settle(out.change, true).post(Msg::RefreshItemsMsg);
    return out;
}

// Splits the seconds into hours, minutes and seconds: 3725 gives 01, 02 and 05. Hours are not cut
// at 24 and grow past two digits when needed.
std::string tomorrowCountdown(int64_t remaining, const std::string& text0, const std::string& text1,
                              const std::string& text2, const std::string& text3) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(remaining / 3600));
    std::string out = text0 + buf + text1;
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(remaining % 3600 / 60));
    out += buf + text2;
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(remaining % 60));
    return out + buf + text3;
}

}  // namespace QuestRules
