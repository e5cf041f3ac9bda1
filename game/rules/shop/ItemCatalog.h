#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "game/core/GameIds.h"

// Item names, their type numbers and what the configuration's reward table says of each type.
namespace ItemCatalog {

// The type number of an item name ("find" 1 ... "scroll_power" 15); None for any other name.
RewardType getItemsTypeByName(const std::string& name);
// A field ("itemName", "img") of the type's entry in "rewards"."type"; "" when missing.
std::string getItemsInfoByType(const Json::Value& config, int type, const std::string& field);
std::string getItemsInfoByType(const Json::Value& config, RewardType type, const std::string& field);

// One reward as the reveal and the grants take it.
struct Reward {
    std::string itemName;
    std::string img;
    std::string type;  // the type number's key, as the rewards hold it
    int count = 0;
};
// Every type -> count of `rewards` (a reward object of the configuration), in its key order.
std::vector<Reward> getRewardsArr(const Json::Value& config, const Json::Value& rewards);

}  // namespace ItemCatalog
