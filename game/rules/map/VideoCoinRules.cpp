/*
 * Works out what a watched video pays as a SaveChange on a copy of the save; storing it and
 * posting its message are left to whoever applies the result.
 */
#include "game/rules/map/VideoCoinRules.h"

#include "game/core/GameIds.h"
#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"
#include "game/rules/shop/ItemCatalog.h"

namespace Key = DocSchema::Save;
using JsonRead::member;

VideoCoinRules::Credit VideoCoinRules::credit(const Json::Value& save, const Json::Value& config) {
    Credit out;
    // Read before either refusal, so a refused credit still carries the configured figure.
    out.coins = JsonRead::intOf(member(member(member(config, DocSchema::Config::items), "view_video_ad"), "count"));
    const std::string name = ItemCatalog::getItemsInfoByType(config, RewardType::Coin, "itemName");
    out.change = SaveChange::from(save, true);
    // A refused change holds no document, so there is nothing to add coins to.
    if (!out.change.refused.empty()) return out;
    if (name.empty()) {
        out.change.refuse("item");
        return out;
    }
    JsonRead::addCount(out.change.save[Key::items], name, out.coins);
    out.change.changed = true;
    out.change.post(Msg::RefreshItemsMsg);
    return out;
}
