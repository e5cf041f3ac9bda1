/*
 * Builds the whole save change of a level start: the power is paid through PowerRules::spend, then
 * the play and the chosen buffs are counted. The power check comes before the first write, so a
 * refused start counts neither a play nor a buff.
 */
#include "game/rules/map/LevelStartRules.h"

#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"
#include "game/rules/map/PowerRules.h"

namespace Key = DocSchema::Save;

SaveChange LevelStartRules::start(const Json::Value& save, const Config& config, const Input& input) {
    SaveChange change = SaveChange::from(save, true);
    if (!change.refused.empty()) return change;
    Json::Value& items = change.save[Key::items];
    if (!input.powerFree) {
        const int power = JsonRead::intOf(items[Key::power]);
        if (power < 1) return change.refuse("power");
        // Spending counts against the same cap the bar refills to, so a VIP pays like anyone.
        const PowerRules::Spend s =
            PowerRules::spend(power, JsonRead::timeOf(items[Key::powerCD]), config.powerPeriod,
                              PowerRules::cap(input.vip, config.maxPower), input.now);
        items[Key::powerCD] = Json::Int64(s.stamp);
        items[Key::power] = s.power;
    }

    Json::Value& spin = JsonRead::objectAt(change.save, Key::luckySpin);
    const int plays = JsonRead::addCount(spin, Key::playTimes, 1);
    // Only a value of 0 is raised to 2, so a mark already set survives later plays. With spinPlays
    // 5, the fifth play sets it.
    if (plays >= config.spinPlays && JsonRead::intOf(spin[Key::spinFree]) == 0) spin[Key::spinFree] = 2;
    Json::Value& quest = JsonRead::objectAt(JsonRead::objectAt(change.save, Key::dailyQuest), Key::dailyQuestData);
    int useBuffTimes = JsonRead::intOf(quest["use_buff_times"]);
    // Each chosen buff counts once: two chosen take a count of 3 to 5.
    for (bool chosen : input.buffsChosen)
        if (chosen) ++useBuffTimes;
    quest["use_buff_times"] = useBuffTimes;

    change.changed = true;
    change.post(Msg::RefreshItemsMsg);
    return change;
}
