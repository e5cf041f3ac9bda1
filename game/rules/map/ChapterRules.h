#pragma once

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// Opening a locked chapter of the world map.
class ChapterRules {
public:
    enum class Pay { Stars, Gems };

    // Opens the chapter that starts at `level`: with stars when the player's total reaches
    // `starsNeeded` (refused "stars" otherwise), or for `gemsPrice` gems (refused "gems" when
    // fewer are owned). The map is told which chapter opened; the currency bars when gems went.
    // A save without its level and item tables is left alone.
    static SaveChange unlock(const Json::Value& save, int level, Pay pay, int starsNeeded, int gemsPrice);
};
