/*
 * Reads whether a buff is unlocked and what it costs, and moves coins or owned buffs on a copy of
 * the save. The four moves form two mirrored pairs, so undoing a purchase restores the coins only
 * when it gets the same price again.
 */
#include "game/rules/map/BuffRules.h"

#include <cstdint>

#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"
#include "game/rules/save/DocRead.h"

namespace Key = DocSchema::Save;

bool BuffRules::isBuffSwitchOpen(const Json::Value& save, const std::string& buff) {
    return DocRead::has(JsonRead::member(save, Key::buffSwitch), buff);
}

int BuffRules::getBuffPrice(const Json::Value& config, const std::string& buff) {
    return DocRead::intAt(JsonRead::member(JsonRead::member(config, DocSchema::Config::items), buff),
                          "price");
}

SaveChange BuffRules::move(const Json::Value& save, const std::string& buff, int price, Move move) {
    SaveChange change;
    // Tested on the const save, because the non-const operator[] used on the copy would create a
    // missing table.
    if (!save.isObject() || !save[Key::items].isObject()) return change;
    change.save = save;
    Json::Value& items = change.save[Key::items];
    const int coins = JsonRead::intOf(items[Key::coin]);
    const int owned = JsonRead::intOf(items[buff]);
    switch (move) {
        case Move::BuyWithCoins:
            if (coins < price) {
                change.refused = "coins";
                return change;
            }
            // With 500 coins and a price of 120, 380 stay; a price equal to the coins leaves 0.
            items[Key::coin] = coins - price;
            break;
        case Move::RefundCoins: JsonRead::addCount(items, Key::coin, price); break;
        case Move::UseOwned:
            // Unlike the coin case this sets no refusal reason.
            if (owned < 1) return change;
            items[buff] = owned - 1;
            break;
        case Move::ReturnOwned: JsonRead::addCount(items, buff, 1); break;
    }
    change.changed = true;
    change.post(Msg::RefreshItemsMsg);
    return change;
}
