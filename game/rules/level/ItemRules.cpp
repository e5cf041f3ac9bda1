/*
 * Reads item counts, the VIP mark and prices from JSON, and spends one item as a SaveChange that
 * also feeds the daily quests. The lookups change nothing, and use edits its own copy of the save.
 */
#include "game/rules/level/ItemRules.h"

#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"
#include "game/rules/save/DocRead.h"

namespace Key = DocSchema::Save;

int ItemRules::getItemsCountByName(const Json::Value& save, const std::string& name) {
    return DocRead::intAt(JsonRead::member(save, Key::items), name);
}

bool ItemRules::isVip(const Json::Value& save) {
    return DocRead::has(JsonRead::member(save, Key::items), Key::vip);
}

int ItemRules::getItemsPriceByName(const Json::Value& config, const std::string& name) {
    const Json::Value& item = JsonRead::member(JsonRead::member(config, DocSchema::Config::items), name);
    return DocRead::intAt(JsonRead::member(item, "1"), "coins");
}

SaveChange ItemRules::use(const Json::Value& save, const std::string& item) {
    SaveChange change;
    change.save = save;
    Json::Value& items = JsonRead::objectAt(change.save, Key::items);
    const int count = JsonRead::intOf(JsonRead::member(items, item));
    if (count < 1) {
        // The copy is already in change.save at this point, so a caller must go by `refused`, not
        // by whether a document is present.
        change.refused = "none";
        return change;
    }
    items[item] = count - 1;
    // This counter is the one daily quest type 102 is measured by.
    JsonRead::addCount(JsonRead::objectAt(JsonRead::objectAt(change.save, Key::dailyQuest), Key::dailyQuestData),
                       "use_item_times", 1);
    change.changed = true;
    change.post(Msg::RefreshItemsMsg);
    return change;
}
