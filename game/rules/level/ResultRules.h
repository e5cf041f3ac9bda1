#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// What a level result does to the save document: counters, bests, totals, unlocks and
// rewards on a win, and the reset of a lost ten-level challenge. Pure functions over the
// save and configuration documents; the result layer applies the change and makes the host calls.
namespace ResultRules {

struct RewardEntry {
    std::string img;
    int count = 0;
    bool special = false;
};

struct AnalyticsEvent {
    std::string key;    // "re%dStar" / "%dStar"
    std::string value;  // level id as decimal text
};

struct WinInput {
    int level = 0;
    bool tenLevel = false;
    int score = 0;
    int usedTime = 0;
    int star = 0;
    int tenComboTimes = 0;
    bool vip = false;
};

struct WinOutcome {
    std::vector<RewardEntry> rewards;
    std::vector<AnalyticsEvent> firstWinEvents;  // sent only for a first win
    bool uploadLeaderboard = false;              // regular levels: total score (0), then stars (1)
    int totalScore = 0;
    int totalStar = 0;
    int oldBestScore = 0;
    int newBestScore = 0;
    bool newRecord() const { return newBestScore > oldBestScore; }
};

// Applies a win (star >= 1) to `save`; `config` supplies the one-time level rewards and the
// reward type table.
WinOutcome applyWin(Json::Value& save, const Json::Value& config, const WinInput& in);

// A lost ten-level challenge starts over: only its time stamp, its file and level 1 remain.
void applyTenLevelLoss(Json::Value& save);

// A win as a save change, the currency bars told, with what the result screen shows and reports.
// A save that is no document is left alone (refused "save", and nothing to show).
struct WinChange {
    SaveChange change;
    WinOutcome outcome;
};
WinChange recordWin(const Json::Value& save, const Json::Value& config, const WinInput& in);

// A lost ten-level challenge as a save change (nobody needs telling). Refused "save" as above.
SaveChange recordTenLevelLoss(const Json::Value& save);

// Level id reported to analytics: the level, plus 450 in ten-level mode.
int analyticsLevelId(int level, bool tenLevel);

// Count-up step of the result screen's score.
int countUpStep(int score);

}  // namespace ResultRules
