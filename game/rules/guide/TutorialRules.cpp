/*
 * Keeps tutorial progress in the save's guide table and hands out the items and buffs the tours
 * need. Each writer returns a SaveChange and never edits the document passed in; start copies that
 * document into the change, and when it declines, the change goes back without edits. The
 * ten-level tour spans two calls: reachTenLevel raises a due flag, tenLevelTourDue reads it, and
 * finishTenLevelTour removes it.
 */
#include "game/rules/guide/TutorialRules.h"

#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"
#include "game/rules/map/BuffRules.h"
#include "game/rules/save/DocRead.h"

namespace Key = DocSchema::Save;

namespace {

// Set when the ten-level tour has led into the challenge, cleared by its last tap.
constexpr char kTenLevelTourDue[] = "TenLvGuideEnd";

// A change of the document `save`, the currency bars told; none when it is not a document.
bool start(SaveChange& change, const Json::Value& save) {
    // Has to run before any edit of change.save, because the copy made here would overwrite
    // earlier edits.
    if (!save.isObject()) return false;
    change.save = save;
    change.changed = true;
    change.post(Msg::RefreshItemsMsg);
    return true;
}

}  // namespace

SaveChange TutorialRules::mark(const Json::Value& save, const std::string& key, int value) {
    SaveChange change;
    if (start(change, save)) JsonRead::objectAt(change.save, Key::guide)[key] = value;
    return change;
}

SaveChange TutorialRules::lendBuff(const Json::Value& save, const std::string& buff) {
    SaveChange change;
    const int count = JsonRead::intOf(JsonRead::member(JsonRead::member(save, Key::items), buff));
    const bool unlocked = JsonRead::member(save, Key::buffSwitch).isMember(buff);
    // Both conditions must hold to skip. A buff owned but locked still gets its switch, and an
    // unlocked one with none left still gets one piece.
    if (unlocked && count > 0) return change;
    if (!start(change, save)) return change;
    // The trial does not add to a stock: a locked buff owned 3 times stays at 3, and a count of 0
    // becomes 1.
    JsonRead::objectAt(change.save, Key::items)[buff] = count > 0 ? count : 1;
    if (!unlocked) JsonRead::objectAt(change.save, Key::buffSwitch)[buff] = 1;
    return change;
}

SaveChange TutorialRules::lendItems(const Json::Value& save, const std::vector<std::string>& items) {
    SaveChange change;
    if (!save.isObject()) return change;
    // Works on a separate copy, so that no change is marked and no message posted when every item
    // is already owned.
    Json::Value next = save;
    Json::Value& owned = JsonRead::objectAt(next, Key::items);
    bool lent = false;
    for (const std::string& name : items) {
        const int count = JsonRead::intOf(owned[name]);
        if (count >= 1) continue;
        owned[name] = count + 1;
        lent = true;
    }
    // Passes the edited copy rather than `save`, which would lose the lent items.
    if (lent) start(change, next);
    return change;
}

SaveChange TutorialRules::finishItemsTour(const Json::Value& save, const std::vector<std::string>& items) {
    SaveChange change;
    if (!start(change, save)) return change;
    Json::Value& owned = JsonRead::objectAt(change.save, Key::items);
    // Adds one whatever the player owns. A name listed twice is rewarded twice here, while
    // lendItems lends it once, since the second pass finds a count of 1.
    for (const std::string& name : items) owned[name] = JsonRead::intOf(owned[name]) + 1;
    JsonRead::objectAt(change.save, Key::guide)[Key::itemsGuideDone] = 1;
    return change;
}

SaveChange TutorialRules::reachTenLevel(const Json::Value& save) {
    SaveChange change;
    if (!start(change, save)) return change;
    Json::Value& guide = JsonRead::objectAt(change.save, Key::guide);
    // Winning level 20 raises this flag and gives the scroll only while it is 0, so 2 also keeps
    // that from happening again.
    guide[Key::tenLvGuide] = 2;
    guide[kTenLevelTourDue] = 1;
    return change;
}

SaveChange TutorialRules::finishTenLevelTour(const Json::Value& save) {
    SaveChange change;
    if (!start(change, save)) return change;
    Json::Value& guide = JsonRead::objectAt(change.save, Key::guide);
    // Written again so that the challenge is marked even if reachTenLevel was not recorded in this
    // save.
    guide[Key::tenLvGuide] = 2;
    guide.removeMember(kTenLevelTourDue);
    return change;
}

bool TutorialRules::tenLevelTourDue(const Json::Value& save) {
    return JsonRead::intOf(JsonRead::member(JsonRead::member(save, Key::guide), kTenLevelTourDue)) == 1;
}

bool TutorialRules::isUseItemsGuide(const Json::Value& save, bool tenLevel) {
    return !tenLevel && DocRead::has(JsonRead::member(save, Key::guide), Key::itemsGuideDone);
}

bool TutorialRules::isGuideBuff(const Json::Value& save, const std::string& buff) {
    return DocRead::has(JsonRead::member(save, Key::guide), buff) || !BuffRules::isBuffSwitchOpen(save, buff);
}
