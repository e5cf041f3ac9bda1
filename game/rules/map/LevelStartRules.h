#pragma once

#include <array>
#include <cstdint>

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// What starting a level from the start dialog writes: one power point spent (none while the
// free-power time runs), one more play towards the lucky spin's free turn, and the buffs taken
// into the level counted for the daily quest.
class LevelStartRules {
public:
    struct Config {
        int maxPower = 0;       // the refill cap of a player without VIP
        int powerPeriod = 0;    // seconds per refilled point
        int spinPlays = 0;      // plays that earn the lucky spin's free turn
    };
    struct Input {
        bool powerFree = false;  // the free-power time runs: nothing is spent
        bool vip = false;
        int64_t now = 0;
        std::array<bool, 3> buffsChosen{};  // add time, ovix, easy
    };

    // The change, with the currency bars told. Refused "save" (a save without its item table)
    // or "power" (no point to spend), and then nothing is written.
    static SaveChange start(const Json::Value& save, const Config& config, const Input& input);
};
