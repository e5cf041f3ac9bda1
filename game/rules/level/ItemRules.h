#pragma once

#include <string>

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// The save's item counts and the level items (find, fire, refresh, bomb) spent from it.
class ItemRules {
public:
    // "items".<name>: how many of an item the player owns, 0 when missing.
    static int getItemsCountByName(const Json::Value& save, const std::string& name);
    // The player owns the VIP benefit: "items"."vip" is there, whatever its value.
    static bool isVip(const Json::Value& save);
    // The coin price of one level item: "items".<name>."1"."coins" of the configuration, 0 when
    // missing.
    static int getItemsPriceByName(const Json::Value& config, const std::string& name);
    // One `item` used in a level: its count goes down by one and the day's quest counter of items
    // used up by one; the currency bars are told. Refused ("none") when none is owned.
    static SaveChange use(const Json::Value& save, const std::string& item);
};
