#include "game/rules/level/TimeUpRules.h"

#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"
#include "game/rules/shop/PurchaseRules.h"

namespace Key = DocSchema::Save;

SaveChange TimeUpRules::accept(const Json::Value& save, Answer answer, int gemsPrice) {
    SaveChange change;
    if (!save.isObject() || !save[Key::items].isObject()) {
        change.refused = "save";
        return change;
    }
    const bool seconds = answer == Answer::TenSeconds;
    change.save = save;
    if (!PurchaseRules::spend(change.save, seconds ? Key::gems : "scroll_passLv", seconds ? gemsPrice : 1, "", 0)) {
        change.save = Json::Value();
        change.refused = seconds ? "gems" : "scroll";
        return change;
    }
    change.changed = true;
    change.postFlag(Msg::ShowItemsLayerMsg, false);
    change.post(Msg::RefreshItemsMsg);
    change.post(Msg::MagicTimeLayerMsg, static_cast<int>(answer));
    return change;
}
