#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// What the tutorials write into the save: their steps in the "guide" table and the items and buffs
// they hand out. Every change tells the currency bars. A save that is not a document is left alone.
class TutorialRules {
public:
    // The items tour is done ("guide"."2" is there); never in ten-level mode, where it does not run.
    static bool isUseItemsGuide(const Json::Value& save, bool tenLevel);
    // The buff's tour is not due: it was seen ("guide".<buff>), or the buff is not unlocked yet.
    static bool isGuideBuff(const Json::Value& save, const std::string& buff);

    // guide[key] = value: a buff's tour seen (1), the items tour done ("2" = 1), the lucky-spin and
    // ten-level tours done ("luckSpinGude", "TenLvGuide" = 2).
    static SaveChange mark(const Json::Value& save, const std::string& key, int value);
    // The buff tour's trial: one of `buff` when none is owned, and the buff switched on. Nothing
    // to do when it is on and owned already.
    static SaveChange lendBuff(const Json::Value& save, const std::string& buff);
    // The items tour's start: each of `items` the player has none of gets one (the tour needs one
    // to press).
    static SaveChange lendItems(const Json::Value& save, const std::vector<std::string>& items);
    // The items tour's end: one more of each of `items` as its reward, and the tour marked done.
    static SaveChange finishItemsTour(const Json::Value& save, const std::vector<std::string>& items);
    // The ten-level tour has led the player into the challenge (the entry's start button): the
    // challenge is open for good ("TenLvGuide" = 2) and the tour's last part, on the ten-level
    // page, is due until finishTenLevelTour, whatever quits come between.
    static SaveChange reachTenLevel(const Json::Value& save);
    static SaveChange finishTenLevelTour(const Json::Value& save);
    static bool tenLevelTourDue(const Json::Value& save);
};
