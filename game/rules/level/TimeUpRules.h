#pragma once

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// The time-up offer taken: ten more seconds paid with gems, or a pass-level scroll spent to clear
// the board.
class TimeUpRules {
public:
    // The numbers are the answer the level's HUD hears ("MagicTimeLayerMsg"; 0 is declined).
    enum class Answer { TenSeconds = 1, PassLevel = 2 };

    // Pays for `answer` (`gemsPrice` gems for the seconds, one scroll for the pass). The currency
    // bar is hidden and told the new counts, then the HUD hears the answer. Refused "gems" or
    // "scroll" when too few are owned; a save without its item table is left alone ("save").
    static SaveChange accept(const Json::Value& save, Answer answer, int gemsPrice);
};
