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

}  // namespace LuckySpinRules
