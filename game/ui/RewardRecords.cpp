/*
 * Turns each reward that ItemCatalog lists into a dictionary of three strings and an integer
 * count, so that screens can read rewards by key; with a null array the catalog is not asked.
 */
#include "game/ui/RewardRecords.h"

#include "engine/base/Value.h"
#include "game/rules/shop/ItemCatalog.h"

void RewardRecords::append(eng::Array* array, const Json::Value& config, const Json::Value& rewards) {
    if (!array) return;
    for (const ItemCatalog::Reward& r : ItemCatalog::getRewardsArr(config, rewards)) {
        eng::Dictionary* rec = eng::Dictionary::create();
        rec->setObject(eng::String::create(r.itemName), "itemName");
        rec->setObject(eng::String::create(r.img), "img");
        rec->setObject(eng::String::create(r.type), "type");
        rec->setObject(eng::Integer::create(r.count), "count");
        array->addObject(rec);
    }
}
