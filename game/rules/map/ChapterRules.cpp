/*
 * Checks that the stars or gems suffice, then opens the chapter on a copy of the save. Stars are
 * only compared, never spent, while gems are deducted.
 */
#include "game/rules/map/ChapterRules.h"

#include <cstdint>
#include <string>

#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"

namespace Key = DocSchema::Save;

SaveChange ChapterRules::unlock(const Json::Value& save, int level, Pay pay, int starsNeeded, int gemsPrice) {
    SaveChange change;
    if (pay == Pay::Stars && JsonRead::intOf(JsonRead::member(save, Key::totalStar)) < starsNeeded) {
        change.refused = "stars";
        return change;
    }
    const int gemsSpent = pay == Pay::Gems ? gemsPrice : 0;
    if (pay == Pay::Gems &&
        JsonRead::intOf(JsonRead::member(JsonRead::member(save, Key::items), Key::gems)) < gemsPrice) {
        change.refused = "gems";
        return change;
    }
    // This comes after the price checks, so a save without its tables can still be refused for
    // "stars" or "gems" first.
    if (!save.isObject() || !save[Key::level].isObject() || !save[Key::items].isObject()) return change;
    change.save = save;
    change.save[Key::level][std::to_string(level)][Key::lock] = 1;
    // Paying stars, or a gem price of 0, skips both the deduction and the currency bar message.
    if (gemsSpent > 0) JsonRead::addCount(change.save[Key::items], Key::gems, -int64_t(gemsSpent));
    change.changed = true;
    change.post(Msg::ChapterCallBackMsg, level);
    if (gemsSpent > 0) change.post(Msg::RefreshItemsMsg);
    return change;
}
