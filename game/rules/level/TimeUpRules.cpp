/*
 * Charges the chosen answer on a copy of the save, gems for the seconds or one scroll for the
 * pass, and queues the messages only after the payment went through, so a refused answer posts
 * none here.
 */
#include "game/rules/level/TimeUpRules.h"

#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"
#include "game/rules/shop/PurchaseRules.h"

namespace Key = DocSchema::Save;

SaveChange TimeUpRules::accept(const Json::Value& save, Answer answer, int gemsPrice) {
    SaveChange change = SaveChange::from(save, true);
    if (!change.refused.empty()) return change;
    const bool seconds = answer == Answer::TenSeconds;
    if (!PurchaseRules::spend(change.save, seconds ? Key::gems : "scroll_passLv", seconds ? gemsPrice : 1, "", 0))
        return change.refuse(seconds ? "gems" : "scroll");
    change.changed = true;
    change.postFlag(Msg::ShowItemsLayerMsg, false);
    change.post(Msg::RefreshItemsMsg);
    change.post(Msg::MagicTimeLayerMsg, static_cast<int>(answer));
    return change;
}
