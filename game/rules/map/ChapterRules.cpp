#include "game/rules/map/ChapterRules.h"

#include <cstdint>
#include <string>

#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"

SaveChange ChapterRules::unlock(const Json::Value& save, int level, Pay pay, int starsNeeded, int gemsPrice) {
    SaveChange change;
    if (pay == Pay::Stars && JsonRead::intOf(JsonRead::member(save, "totalStar")) < starsNeeded) {
        change.refused = "stars";
        return change;
    }
    const int gemsSpent = pay == Pay::Gems ? gemsPrice : 0;
    if (pay == Pay::Gems &&
        JsonRead::intOf(JsonRead::member(JsonRead::member(save, "items"), "gems")) < gemsPrice) {
        change.refused = "gems";
        return change;
    }
    if (!save.isObject() || !save["level"].isObject() || !save["items"].isObject()) return change;
    change.save = save;
    change.save["level"][std::to_string(level)]["lock"] = 1;
    if (gemsSpent > 0) JsonRead::addCount(change.save["items"], "gems", -int64_t(gemsSpent));
    change.changed = true;
    change.post(Msg::ChapterCallBackMsg, level);
    if (gemsSpent > 0) change.post(Msg::RefreshItemsMsg);
    return change;
}
