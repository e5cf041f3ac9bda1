#pragma once

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// The coins a watched video pays on the map: credited the moment the video ends, before the
// reveal shows them.
class VideoCoinRules {
public:
    struct Credit {
        int coins = 0;  // what the reveal shows ("items"."view_video_ad"."count")
        SaveChange change;
    };

    // The configured coins added to the coin item (reward type 7); the bars are told. Refused
    // "save" (a save without its item table) or "item" (the coin type names no item).
    static Credit credit(const Json::Value& save, const Json::Value& config);
};
