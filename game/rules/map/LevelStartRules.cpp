#include "game/rules/map/LevelStartRules.h"

#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/rules/map/PowerRules.h"

SaveChange LevelStartRules::start(const Json::Value& save, const Config& config, const Input& input) {
    SaveChange change;
    if (!save.isObject() || !save["items"].isObject()) {
        change.refused = "save";
        return change;
    }
    change.save = save;
    Json::Value& items = change.save["items"];
    if (!input.powerFree) {
        const int power = JsonRead::intOf(items["power"]);
        if (power < 1) {
            change.refused = "power";
            return change;
        }
        // Spending counts against the same cap the bar refills to, so a VIP pays like anyone.
        const PowerRules::Spend s =
            PowerRules::spend(power, JsonRead::timeOf(items["powerCD"]), config.powerPeriod,
                              PowerRules::cap(input.vip, config.maxPower), input.now);
        items["powerCD"] = Json::Int64(s.stamp);
        items["power"] = s.power;
    }

    Json::Value& spin = JsonRead::objectAt(change.save, "LuckySpin");
    const int plays = JsonRead::addCount(spin, "playTimes", 1);
    if (plays >= config.spinPlays && JsonRead::intOf(spin["free"]) == 0) spin["free"] = 2;
    Json::Value& quest = JsonRead::objectAt(JsonRead::objectAt(change.save, "DailyQuest"), "DailyQuest_data");
    int useBuffTimes = JsonRead::intOf(quest["use_buff_times"]);
    for (bool chosen : input.buffsChosen)
        if (chosen) ++useBuffTimes;
    quest["use_buff_times"] = useBuffTimes;

    change.changed = true;
    change.post(Msg::RefreshItemsMsg);
    return change;
}
