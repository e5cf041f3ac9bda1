#include "game/rules/map/VideoCoinRules.h"

#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"

namespace Key = DocSchema::Save;
using JsonRead::member;

VideoCoinRules::Credit VideoCoinRules::credit(const Json::Value& save, const Json::Value& config) {
    Credit out;
    out.coins = JsonRead::intOf(member(member(member(config, "items"), "view_video_ad"), "count"));
    const Json::Value& types = member(member(config, DocSchema::Config::rewards), DocSchema::Config::rewardTypes);
    const std::string name = JsonRead::stringOf(member(member(types, "7"), "itemName"));
    if (!save.isObject() || !save[Key::items].isObject()) {
        out.change.refused = "save";
        return out;
    }
    if (name.empty()) {
        out.change.refused = "item";
        return out;
    }
    out.change.save = save;
    JsonRead::addCount(out.change.save[Key::items], name, out.coins);
    out.change.changed = true;
    out.change.post(Msg::RefreshItemsMsg);
    return out;
}
