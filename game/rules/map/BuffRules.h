#pragma once

#include <string>

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// The start dialog's buffs: chosen for the next level with coins or from those owned, and given
// back when the choice is undone or the dialog closes without a start.
class BuffRules {
public:
    // The buff is unlocked: "buffSwitch".<buff> is there (0 still counts).
    static bool isBuffSwitchOpen(const Json::Value& save, const std::string& buff);
    // "items".<buff>."price" of the configuration: its coin price, 0 when missing.
    static int getBuffPrice(const Json::Value& config, const std::string& buff);

    enum class Move {
        BuyWithCoins,  // chosen, paid with `price` coins (refused "coins" when fewer are owned)
        RefundCoins,   // a bought choice undone: the coins come back
        UseOwned,      // chosen from those owned (nothing to do when none is)
        ReturnOwned,   // an owned choice undone: the buff comes back
    };

    // One move of `buff`; the currency bars are told. A save without its item table is left alone.
    static SaveChange move(const Json::Value& save, const std::string& buff, int price, Move move);
};
