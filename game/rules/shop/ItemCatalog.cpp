/*
 * Translates between item names, type numbers and the configuration's reward table. Names map to
 * types through a fixed table in the code, while the way back, from type to name or picture, goes
 * through the loaded configuration. getRewardsArr uses that second path to expand a reward object
 * into a list.
 */
#include "game/rules/shop/ItemCatalog.h"

#include <cstdlib>
#include <unordered_map>

#include "game/core/JsonRead.h"
#include "game/data/DocSchema.h"
#include "game/rules/save/DocRead.h"

namespace ItemCatalog {

using JsonRead::member;

RewardType getItemsTypeByName(const std::string& name) {
    static const std::unordered_map<std::string, RewardType> kTypes = {
        {"find", RewardType::Find},
        {"fire", RewardType::Fire},
        {"refresh", RewardType::Refresh},
        {"bomb", RewardType::Bomb},
        {"coin", RewardType::Coin},
        {"gems", RewardType::Gems},
        {"power", RewardType::Power},
        {"buff_addTime", RewardType::BuffAddTime},
        {"buff_ovix", RewardType::BuffOvix},
        {"buff_easy", RewardType::BuffEasy},
        {"scroll_passLv", RewardType::ScrollPassLv},
        {"scroll_tenLv", RewardType::ScrollTenLv},
        {"scroll_power", RewardType::ScrollPower},
    };
    // The match is exact and case-sensitive; find is used because operator[] would insert unknown
    // names.
    auto it = kTypes.find(name);
    return it == kTypes.end() ? RewardType::None : it->second;
}

std::string getItemsInfoByType(const Json::Value& config, int type, const std::string& field) {
    const Json::Value& types =
        member(member(config, DocSchema::Config::rewards), DocSchema::Config::rewardTypes);
    // The table is keyed by the type number as text. A type or field it lacks falls through to "",
    // so callers test for an empty string.
    return DocRead::textAt(member(types, DocSchema::numberKey(type)), field);
}

std::string getItemsInfoByType(const Json::Value& config, RewardType type, const std::string& field) {
    return getItemsInfoByType(config, idOf(type), field);
}

std::vector<Reward> getRewardsArr(const Json::Value& config, const Json::Value& rewards) {
    std::vector<Reward> out;
    if (!rewards.isObject()) return out;
    // Members come in text order, so "10" precedes "2".
    for (const std::string& key : rewards.getMemberNames()) {
        if (!DocRead::has(rewards, key)) continue;  // a null reward is no reward
        // A key "7" with count 50 becomes type 7, its itemName and img from the table, and count
        // 50. A type the table lacks still yields an entry, with both texts empty.
        const int type = static_cast<int>(std::strtol(key.c_str(), nullptr, 10));
        out.push_back({getItemsInfoByType(config, type, "itemName"), getItemsInfoByType(config, type, "img"),
                       key, DocRead::intAt(rewards, key)});
    }
    return out;
}

}  // namespace ItemCatalog
