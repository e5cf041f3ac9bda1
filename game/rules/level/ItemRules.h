#pragma once

#include <string>

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// The level items (find, fire, refresh, bomb) spent from the save.
class ItemRules {
public:
    // One `item` used in a level: its count goes down by one and the day's quest counter of items
    // used up by one; the currency bars are told. Refused ("none") when none is owned.
    static SaveChange use(const Json::Value& save, const std::string& item);
};
