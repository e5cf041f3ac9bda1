#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// Daily quests: the day's set (one quest per configured type), the finished test of each
// type, claims and the big reward. Pure functions over the save document's "DailyQuest"
// record and the configuration's "DailyQuest" pool; randomness comes from the game's
// one 48-bit generator.
namespace QuestRules {

// The counter a quest type tests ("" for a type outside the table).
const char* counterName(int type);
// The value a quest type compares with its target: whole minutes of play for type 108.
int progressValue(const Json::Value& questData, int type);
// A target of 0 or less counts as met.
bool isFinished(int type, int value, int param);

// Makes a new set when the stored one is not from the day starting at `midnight`.
// Returns true when the save document was changed.
bool initDailyQuest(Json::Value& save, const Json::Value& questConfig, int64_t midnight);
// Marks quests whose counters reached their target; true when anything changed.
bool checkDailyQuest(Json::Value& save, const Json::Value& questConfig);
// The quest button's red dot: a quest waiting to be claimed, or all done and the big
// reward not yet taken.
bool checkIsAlert(const Json::Value& save);
// Adds `amount` to a counter of the day (missing counters count as 0).
void addCounter(Json::Value& save, const char* counter, int amount);

struct Grant {
    std::string itemName;
    std::string img;
    int itemType = 0;
    int count = 0;
};
// Claims a finished quest once: its reward is credited and it is marked claimed.
bool claimQuest(Json::Value& save, const Json::Value& questConfig, const Json::Value& rewardTypes,
                const std::string& questId, Grant& granted);
// Claims the day's big reward, in the configuration's key order; empty when already taken.
std::vector<Grant> claimBigReward(Json::Value& save, const Json::Value& questConfig,
                                  const Json::Value& rewardTypes);

// The same decisions as save changes, for the screens to apply. A save that is not an object is
// left alone ("save").

// initDailyQuest: a new set for the day starting at `midnight`, or nothing when it is in place.
SaveChange newDay(const Json::Value& save, const Json::Value& questConfig, int64_t midnight);
// checkDailyQuest: the quests that reached their targets marked, or nothing when none did.
SaveChange markFinished(const Json::Value& save, const Json::Value& questConfig);
// `seconds` more of play time counted; nothing for less than a second.
SaveChange addPlayTime(const Json::Value& save, int seconds);

struct Claim {
    std::vector<Grant> grants;  // what the reveal shows, in order
    SaveChange change;          // the bars are told
};
// claimQuest: refused "unfinished" unless the quest waits to be claimed.
Claim claim(const Json::Value& save, const Json::Value& questConfig, const Json::Value& rewardTypes,
            const std::string& questId);
// claimBigReward: refused "taken" once it was claimed.
Claim claimBig(const Json::Value& save, const Json::Value& questConfig, const Json::Value& rewardTypes);

// Countdown line to the next day: text0 HH text1 MM text2 SS text3, two digits at least.
std::string tomorrowCountdown(int64_t remaining, const std::string& text0, const std::string& text1,
                              const std::string& text2, const std::string& text3);

}  // namespace QuestRules
