/*
 * Runs the lucky spin: a daily reset of its counters, a weighted draw, and the turn that pays for
 * and credits the prize. buildPool expands the configured weights into a list, turn draws a type
 * from that list, finds the wheel segment to stop on and books the result on a copy of the save.
 * The pool is passed in, so it can be built once and used for many turns. buildPool and segmentFor
 * expect the "luckySpin" part of the configuration, whereas turn takes the whole.
 */
#include "game/rules/daily/LuckySpinRules.h"

#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/JsonRead.h"
#include "game/data/DocSchema.h"
#include "game/rules/shop/ItemCatalog.h"

namespace LuckySpinRules {

using JsonRead::intOf;
using JsonRead::member;
namespace Key = DocSchema::Save;

// Gives one value for all moments of a calendar day, so 09:15 and 23:40 compare equal and the
// result can serve as a day key.
int64_t dayStamp(int64_t t) {
    // The calendar day of `t`, back at 00:00:00 with daylight saving off.
    std::tm local = eng::Clock::localTime(t);
    std::tm day{};
    day.tm_year = local.tm_year;
    day.tm_mon = local.tm_mon;
    day.tm_mday = local.tm_mday;
    day.tm_isdst = 0;
    return static_cast<int64_t>(std::mktime(&day));
}

SaveChange cleanLuckySpinData(const Json::Value& save, int64_t now) {
    SaveChange change;
    const int64_t midnight = dayStamp(now);
    // Tests for equality, not for later, so a clock set back to an earlier day resets the counters
    // as well.
    if (JsonRead::int64Of(member(member(save, Key::luckySpin), Key::timeStamp)) == midnight) return change;
    if (!save.isObject()) return change;
    change.save = save;
    Json::Value& spin = change.save[Key::luckySpin];
    spin = Json::Value(Json::objectValue);
    spin[Key::timeStamp] = static_cast<Json::Int64>(midnight);
    spin[Key::spinFree] = 0;
    spin[Key::playTimes] = 0;
    change.changed = true;
    return change;
}

std::vector<int> buildPool(const Json::Value& cfg) {
    std::vector<int> pool;
    const Json::Value& prob = member(cfg, "itemsProbability");
    const Json::Value& types = member(prob, "itemsType");
    if (!types.isArray()) return pool;
    for (const Json::Value& t : types) {
        const int type = intOf(t);
        const int weight = intOf(member(member(prob, std::to_string(type)), "probability"));
        // A type goes in once per unit of weight: weight 3 for type 1 and weight 1 for type 4 give
        // 1, 1, 1, 4, so type 1 comes up three times in four. Zero or negative weights add
        // nothing, and the cap bounds the memory one entry can take.
        for (int i = 0; i < weight && i < 100000; ++i) pool.push_back(type);
    }
    return pool;
}

int draw(const std::vector<int>& pool) {
    // 0 stands for no draw and also avoids a modulo by zero.
    if (pool.empty()) return 0;
    return pool[static_cast<std::size_t>(eng::Random::next()) % pool.size()];
}

int segmentFor(const Json::Value& cfg, int itemType) {
    const Json::Value& segments = member(cfg, "luckySpinType");
    if (!segments.isArray() || segments.empty()) return 0;
    for (Json::ArrayIndex i = 0; i < segments.size(); ++i)
        if (intOf(segments[i]) == itemType) return static_cast<int>(i);
    // A type that is not on the wheel stops at the last segment.
    return static_cast<int>(segments.size()) - 1;
}

// Ten full turns, then one more less 36 degrees per segment: segment 0 gives 3960 and segment 3
// gives 3852. The step of 36 fits a wheel of ten segments.
float turnDegrees(int segment) { return 3600.f + 360.f - 36.f * static_cast<float>(segment); }

Turn turn(const Json::Value& save, const Json::Value& config, const std::vector<int>& pool, TurnKind kind,
          int price) {
    namespace Key = DocSchema::Save;
    Turn out;
    SaveChange& change = out.change;
    if (pool.empty()) {
        change.refused = "pool";
        return out;
    }
    change = SaveChange::from(save);
    if (!change.refused.empty()) return out;
    Json::Value& items = JsonRead::objectAt(change.save, Key::items);
    if (kind == TurnKind::Paid) {
        const int coins = intOf(items[Key::coin]);
        // Checked before any prize is drawn or counted, so a refused turn leaves changed unset.
        if (coins < price) {
            change.refuse("coins");
            return out;
        }
        items[Key::coin] = coins - price;
    }
    const Json::Value& spin = member(config, "luckySpin");
    // The drawn type drives the rest: it selects the segment, the count and the item name, so
    // wheel and credit agree.
    out.drawn = draw(pool);
    out.segment = segmentFor(spin, out.drawn);
    out.count = intOf(member(member(member(spin, "itemsProbability"), std::to_string(out.drawn)), "count"));

    Json::Value& quest = JsonRead::objectAt(JsonRead::objectAt(change.save, Key::dailyQuest), Key::dailyQuestData);
    JsonRead::addCount(quest, "play_lucy_spin_times", 1);
    if (kind == TurnKind::Free) JsonRead::objectAt(change.save, Key::luckySpin)[Key::spinFree] = 1;
    const std::string name = ItemCatalog::getItemsInfoByType(config, out.drawn, "itemName");
    if (name.empty())
        eng::log("lucky spin: item type %d has no item name", out.drawn);
    else
        JsonRead::addCount(items, name, out.count);
    change.changed = true;
    return out;
}

// Of the values spinFree takes, 2 means waiting; the daily reset writes 0 and a Free turn writes
// 1, and neither counts. turn does not ask this itself.
bool freeTurnWaiting(const Json::Value& save) {
    namespace Key = DocSchema::Save;
    return intOf(member(member(save, Key::luckySpin), Key::spinFree)) == 2;
}

}  // namespace LuckySpinRules
