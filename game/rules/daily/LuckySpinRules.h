#pragma once

#include <vector>

#include <json/json.h>

// The lucky spin's weighted draw and where the wheel stops.
namespace LuckySpinRules {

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

}  // namespace LuckySpinRules
