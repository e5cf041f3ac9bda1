/*
 * Keeps a monthly run of daily rewards in the save's check-in record. There, times is the number
 * of days reached, timeStamp the moment of the last advance, and the reward map holds 2 for a day
 * that waits and 1 for a day collected. checkIns moves the run forward and writes the 2s; collect
 * turns them into 1s and credits the items. Both edit the document they are given, so open and
 * collectChange run them on a copy and hand that back as a SaveChange.
 */
#include "game/rules/daily/CheckInRules.h"

#include "engine/base/Clock.h"
#include "game/core/FutureStamp.h"
#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"

namespace Key = DocSchema::Save;

namespace CheckInRules {

using JsonRead::intOf;
using JsonRead::member;

// std::tm counts years from 1900 and months from 0, hence the two offsets.
Date splitLocalDate(int64_t t) {
    std::tm tm = eng::Clock::localTime(t);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// Replaces the whole record, so marks of collected days and rewards still waiting are both
// dropped. The first day is stored under the literal key "1", while collect looks it up as the
// first entry of the configured ids, so that list has to begin with "1".
void initCheckIns(Json::Value& save, int64_t now) {
    if (!save.isObject()) save = Json::Value(Json::objectValue);
    Json::Value record(Json::objectValue);
    record[Key::times] = 1;
    record[Key::timeStamp] = Json::Int64(now);
    record[Key::reward]["1"] = 2;
    save[Key::checkIns] = record;
}

namespace {

// The order of this list is the order of the days, and times counts into it. Entries that are not
// strings are skipped, which moves the later ones up a place.
std::vector<std::string> dayIds(const Json::Value& rewards) {
    std::vector<std::string> ids;
    const Json::Value& list = member(rewards, "ids");
    if (!list.isArray()) return ids;
    for (const Json::Value& id : list)
        if (id.isString()) ids.push_back(id.asString());
    return ids;
}

Check restart(Json::Value& save, int64_t now) {
    initCheckIns(save, now);
    return {true, true};
}

}  // namespace

Check checkIns(Json::Value& save, const Json::Value& rewards, int64_t now) {
    const std::vector<std::string> ids = dayIds(rewards);
    const Json::Value& record = member(save, Key::checkIns);
    if (record.isNull()) return restart(save, now);
    // A damaged record (a key missing or of the wrong kind, or no day reached) starts over.
    const Json::Value& stampV = member(record, Key::timeStamp);
    const Json::Value& timesV = member(record, Key::times);
    if (!stampV.isNumeric() || !timesV.isNumeric() || !member(record, Key::reward).isObject() ||
        intOf(timesV) < 1)
        return restart(save, now);

    int64_t stamp = JsonRead::timeOf(stampV);
    const int times = intOf(timesV);
    // Left by a clock far ahead: taken as now and stored, so the next day comes round again.
    const bool settled = FutureStamp::isFarAhead(stamp, now);
    if (settled) {
        stamp = FutureStamp::settle(stamp, now, "checkIns.timeStamp");
        save[Key::checkIns][Key::timeStamp] = Json::Int64(now);
    } else if (now <= stamp) {
        return {};  // the clock has not moved past the last advance
    }

    const Date last = splitLocalDate(stamp), today = splitLocalDate(now);
    if (today.day == 1) {
        // A new month restarts once; a second check on the same 1st shows nothing.
        if (last == today) return {false, settled};
        return restart(save, now);
    }
    // Same month number is not enough: without the year test, a player back after exactly a year
    // would carry on the old run.
    if (today.year != last.year || today.month != last.month) return restart(save, now);

    Json::Value& rec = save[Key::checkIns];
    // The run counts days on which the game was opened, not days gone by: after a check on the
    // 3rd, the next on the 7th takes times from 1 to 2. As ids counts from 0, ids[1] is then the
    // second day's id. Once all ids are reached, the run stops growing until a restart.
    if (today.day != last.day && times < static_cast<int>(ids.size())) {
        rec[Key::times] = times + 1;
        rec[Key::timeStamp] = Json::Int64(now);
        rec[Key::reward][ids[static_cast<std::size_t>(times)]] = 2;
        return {true, true};
    }
    // No new day was reached, so the dialog opens just for a reward left uncollected.
    for (int i = 0; i < times && i < static_cast<int>(ids.size()); ++i)
        if (intOf(member(rec[Key::reward], ids[static_cast<std::size_t>(i)])) == 2) return {true, settled};
    return {false, settled};
}

std::vector<Collected> collect(Json::Value& save, const Json::Value& rewards, bool vip) {
    std::vector<Collected> out;
    const std::vector<std::string> ids = dayIds(rewards);
    if (!member(save, Key::checkIns).isObject()) return out;
    Json::Value& rec = save[Key::checkIns];
    if (!rec[Key::reward].isObject()) return out;
    const int times = intOf(member(rec, Key::times));
    const Json::Value& types = member(rewards, "type");
    for (int i = 0; i < times && i < static_cast<int>(ids.size()); ++i) {
        const std::string& id = ids[static_cast<std::size_t>(i)];
        if (intOf(member(rec[Key::reward], id)) != 2) continue;
        // Marked before crediting, so a second call on the same document finds no 2 here and pays
        // nothing.
        rec[Key::reward][id] = 1;
        const Json::Value& day = member(rewards, id);
        const Json::Value& type = member(types, std::to_string(intOf(member(day, "type"))));
        Collected c;
        c.p = JsonRead::stringOf(member(day, "p"));
        c.img = JsonRead::stringOf(member(type, "img"));
        c.itemName = JsonRead::stringOf(member(type, "itemName"));
        c.count = intOf(member(day, "count"));
        // The presence of the "vip" key decides, whatever its value; a count of 3 becomes 6, and
        // special is not doubled.
        if (vip && day.isObject() && day.isMember("vip")) c.count *= 2;
        if (day.isObject() && day.isMember("special")) {
            c.hasSpecial = true;
            c.special = intOf(day["special"]);
        }
        // A day whose type has no item name is still marked and still gets a reveal entry, but
        // credits nothing.
        if (!c.itemName.empty()) {
            Json::Value& items = save[Key::items];
            if (!items.isObject()) items = Json::Value(Json::objectValue);
            JsonRead::addCount(items, c.itemName, c.count);
        }
        out.push_back(c);
    }
    return out;
}

SaveChange restartChange(const Json::Value& save, int64_t now) {
    SaveChange change;
    change.save = save;
    initCheckIns(change.save, now);
    change.changed = true;
    return change;
}

Opening open(const Json::Value& save, const Json::Value& rewards, int64_t now) {
    Opening out;
    out.change.save = save;
    const Check check = checkIns(out.change.save, rewards, now);
    out.show = check.show;
    out.change.changed = check.changed;
    // The copy is dropped when nothing moved, so change.save is meaningful only with changed set.
    // show can be true without it, as when a reward still waits later the same day.
    if (!check.changed) out.change.save = Json::Value();
    return out;
}

Collection collectChange(const Json::Value& save, const Json::Value& rewards, bool vip) {
    Collection out;
    out.change.save = save;
    out.collected = collect(out.change.save, rewards, vip);
    // collect adds one entry for each day it marks, so an empty list means no reward was taken.
    if (out.collected.empty()) {
        out.change.save = Json::Value();
        return out;
    }
    out.change.changed = true;
    out.change.post(Msg::RefreshItemsMsg);
    return out;
}

}  // namespace CheckInRules
