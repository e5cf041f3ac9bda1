#pragma once

#include <cstdint>
#include <vector>

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// The lucky spin's day, its weighted draw and where the wheel stops.
namespace LuckySpinRules {

// Local midnight of the day holding `t`, as the spin's day stamps are stored.
int64_t dayStamp(int64_t t);
// The day's counters start over once per local day: when "LuckySpin"."timeStamp" is not the
// day of `now`, the record becomes {"timeStamp": that day, "free": 0, "playTimes": 0}. Nothing
// to do on the same day, or when the save is not a document (it is never replaced whole).
SaveChange cleanLuckySpinData(const Json::Value& save, int64_t now);

// Each item type of "itemsType" appears "probability" times, in order.
std::vector<int> buildPool(const Json::Value& luckySpinConfig);
// One pool entry chosen uniformly with the game's generator; 0 when the pool is empty.
int draw(const std::vector<int>& pool);
// First segment holding the item type, or the last segment when none does.
int segmentFor(const Json::Value& luckySpinConfig, int itemType);
// Clockwise turn that stops segment k under the pointer after ten full turns.
float turnDegrees(int segment);
// A free turn waits: the save's "LuckySpin"."free" is 2 once the day's plays earned it (0 before,
// 1 once taken).
bool freeTurnWaiting(const Json::Value& save);

enum class TurnKind { Video, Free, Paid };

struct Turn {
    int drawn = 0;    // the item type won
    int segment = 0;  // where the wheel stops
    int count = 0;    // how many of it
    SaveChange change;
};
// One turn, decided before the wheel moves: a paid turn costs `price` coins, a free one uses up the
// free turn; every turn counts for the daily quest, and the prize is the player's at once (the wheel
// only shows it). `config` is the whole configuration. Refused "pool" (nothing to win), "save" (a save
// that is not an object) or "coins"; the draw is taken only once the turn is allowed.
Turn turn(const Json::Value& save, const Json::Value& config, const std::vector<int>& pool, TurnKind kind,
          int price);

}  // namespace LuckySpinRules
