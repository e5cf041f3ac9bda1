#pragma once

#include <json/json.h>

namespace eng {
class Array;
}

// The reward dictionaries the reveal and the grants read: {"itemName", "img", "type", "count"}.
class RewardRecords {
public:
    // Appends one per type -> count of `rewards` (a reward object of the configuration `config`),
    // in its key order.
    static void append(eng::Array* array, const Json::Value& config, const Json::Value& rewards);
};
