/*
 * Two static tables describe the dotted paths of the save and configuration documents, and the
 * functions below are driven by the save table. pathMatches compares a path with a row's pattern,
 * and findSaveEntry returns the first row that fits. firstRunDocument, completeFirstRun and
 * hasFirstRunEntries use the rows marked firstRun, through setPath and hasPath. conform first
 * repairs wrong kinds with conformNode and then puts back missing first-run rows; kindProblems
 * runs the same conformNode on a copy to report without changing anything.
 */
#include "game/data/DocSchema.h"

#include <cctype>
#include <cstring>
#include <iterator>

#include "engine/base/Log.h"

namespace DocSchema {

namespace {

using K = Kind;

// The first matching row wins, so a literal row must stand above the wildcard that also covers it.
// "level.1.star" comes before "level.#.star", which makes level 1 alone part of the first run, and
// "items.vip" comes before "items.*", which keeps conform from resetting a VIP value that is not a
// number. Rows marked firstRun need literal paths, because setPath would use "#" or "*" as an
// ordinary key.
const Entry kSave[] = {
    {"items", K::Object, false, 0, "item counts by item name"},
    {"items.find", K::Int, true, 0, "hint items"},
    {"items.fire", K::Int, true, 0, "fire items"},
    {"items.refresh", K::Int, true, 0, "shuffle items"},
    {"items.bomb", K::Int, true, 0, "bomb items"},
    {"items.coin", K::Int, true, 0, "coins"},
    {"items.gems", K::Int, true, 0, "gems"},
    {"items.power", K::Int, true, 10, "power units"},
    {"items.powerCD", K::Time, true, 0, "start of the running power refill interval; 0 when none runs"},
    {"items.buff_addTime", K::Int, true, 0, "extra-time buffs"},
    {"items.buff_ovix", K::Int, true, 0, "mascot buffs"},
    {"items.buff_easy", K::Int, true, 0, "easy-board buffs"},
    {"items.scroll_passLv", K::Int, true, 0, "pass-level scrolls"},
    {"items.scroll_tenLv", K::Int, true, 0, "ten-level scrolls"},
    {"items.scroll_power", K::Int, true, 0, "power scrolls"},
    {"items.scroll_power_cd", K::Time, false, 0, "when a power scroll was used (in force 30 minutes)"},
    {"items.vip", K::Presence, false, 0, "the player owns the VIP benefit"},
    {"items.*", K::Int, false, 0, "any other reward item, credited under its item name"},

    {"level", K::Object, false, 0, "regular levels; level N is open once its entry exists"},
    {"level.1.star", K::Int, true, 0, "level 1 is open from the start"},
    {"level.#", K::Object, false, 0, "one opened level"},
    {"level.#.star", K::Int, false, 0, "best stars 0-3 (-1 reads as closed when the entry is missing)"},
    {"level.#.bestTime", K::Int, false, 0, "shortest winning time in seconds"},
    {"level.#.bestScore", K::Int, false, 0, "best score"},
    {"level.#.lock", K::Int, false, 0, "1 once the chapter gate after this level was opened"},
    {"level.#.lv_reward", K::Int, false, 0, "1 once the one-time level reward was paid"},

    {"stars", K::Int, true, 0, "total best stars, kept equal to totalStar"},
    {"totalStar", K::Int, true, 0, "total best stars; gates chapters"},
    {"totalScore", K::Int, true, 0, "total best scores; uploaded to the leaderboard"},
    {"alltime", K::Int, true, 0, "written at first run only"},

    {"tenLevel", K::Object, false, 0, "the current ten-level challenge"},
    {"tenLevel.timeStamp", K::Time, false, 0, "start of the 24-hour challenge window"},
    {"tenLevel.file_name", K::String, false, 0, "asset path of the challenge's level document"},
    {"tenLevel.totalStar", K::Int, false, 0, "stars of the current challenge"},
    {"tenLevel.#", K::Object, false, 0, "one challenge level (1-10)"},
    {"tenLevel.#.star", K::Int, false, 0, "best stars"},
    {"tenLevel.#.bestTime", K::Int, false, 0, "shortest winning time in seconds"},
    {"tenLevel.#.bestScore", K::Int, false, 0, "best score"},

    {"guide", K::Object, false, 0, "tutorial progress"},
    {"guide.2", K::Presence, false, 0, "the items tutorial is done"},
    {"guide.luckSpinGude", K::Int, false, 0, "lucky-spin tutorial: 1 due, 2 done"},
    {"guide.TenLvGuide", K::Int, false, 0, "ten-level tutorial: 1 due, 2 done"},
    {"guide.postQuiskaFlag", K::Int, false, 0, "set when level 5 is won"},
    {"guide.postVIPFlag", K::Int, false, 0, "set when level 9 is won"},
    {"guide.*", K::Presence, false, 0, "the tutorial of a buff is done"},

    {"buffSwitch", K::Object, false, 0, "unlocked buffs"},
    {"buffSwitch.*", K::Presence, false, 0, "the buff is unlocked (0 still counts)"},

    {"LuckySpin", K::Object, false, 0, "the day's lucky-spin counters"},
    {"LuckySpin.timeStamp", K::Time, false, 0, "day stamp of the counters"},
    {"LuckySpin.free", K::Int, false, 0, "free spin: 0 none, 2 waiting, 1 used"},
    {"LuckySpin.playTimes", K::Int, false, 0, "levels started today"},

    {"checkIns", K::Object, false, 0, "the check-in calendar"},
    {"checkIns.timeStamp", K::Time, false, 0, "day stamp of the last check-in"},
    {"checkIns.times", K::Int, false, 0, "check-ins in the current run of days"},
    {"checkIns.reward", K::Object, false, 0, "state of each check-in reward"},
    {"checkIns.reward.*", K::Int, false, 0, "2 reached and waiting, 1 collected"},

    {"DailyQuest", K::Object, false, 0, "the day's quests"},
    {"DailyQuest.DailyQuest_data", K::Object, false, 0, "the day's counters"},
    {"DailyQuest.DailyQuest_data.timeStamp", K::Time, false, 0, "day stamp of the quests"},
    {"DailyQuest.DailyQuest_data.*", K::Int, false, 0, "one counter of the day"},
    {"DailyQuest.DailyQuest_info", K::Object, false, 0, "the quests drawn for today"},
    {"DailyQuest.DailyQuest_info.*", K::Int, false, 0, "state of one quest"},
    {"DailyQuest.big_reward", K::Int, false, 0, "state of the daily big reward"},
};

// A row covers paths of its own depth alone: "items.*" fits "items.find" but not
// "items.find.1.coins", which has a row of its own. Mixed rows name a whole subtree without
// describing the keys inside it.
const Entry kConfig[] = {
    {"items.*.1.coins", K::Int, false, 0, "coin price of one board item"},
    {"items.*.price", K::Int, false, 0, "price of a buff, scroll or extension"},
    {"items.*", K::Mixed, false, 0, "purchase dialogs, shop lists and bundles"},
    {"rewards.type.#.itemName", K::String, false, 0, "name of an item type number"},
    {"rewards.type.#.img", K::String, false, 0, "picture of an item type number"},
    {"rewards.*", K::Mixed, false, 0, "daily check-in rewards"},
    {"lv_info.id", K::Mixed, false, 0, "ids of level ranges (array of strings)"},
    {"lv_info.*.min", K::Int, false, 0, "first level of a range"},
    {"lv_info.*.max", K::Int, false, 0, "last level of a range"},
    {"lv_info.*.bg", K::String, false, 0, "board background of the range"},
    {"lv_reward.#", K::Object, false, 0, "item type number -> count, for three stars"},
    {"map.specialLv.#", K::Object, false, 0, "chapter gate after level #"},
    {"map.specialLv.#.lock", K::Int, false, 0, "1 when the gate holds the next level shut"},
    {"map.*", K::Mixed, false, 0, "world map layout"},
    {"ten_lv", K::Mixed, false, 0, "ten-level map layout, data files and rewards"},
    {"luckySpin", K::Mixed, false, 0, "lucky-spin price, prizes, odds, levels per free spin"},
    {"DailyQuest", K::Mixed, false, 0, "daily-quest pool and rewards"},
    {"itemsPosition", K::Mixed, false, 0, "layout of the reward reveal"},
    {"powerTimeSec", K::Int, false, 0, "seconds per power unit"},
    {"maxPower", K::Int, false, 0, "power cap"},
    {"nsGuide", K::Mixed, false, 0, "tutorial steps"},
    {"text.*", K::String, false, 0, "message texts by key"},
};

// Digits only: "12" passes, while "-1", "1a" and the empty key do not.
bool isNumberKey(const char* s, std::size_t n) {
    if (n == 0) return false;
    // The cast matters because isdigit is undefined for negative values, and a byte of a non-ASCII
    // key can be negative where char is signed.
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// Booleans pass as numbers, so conform leaves a true or false found in a counter as it is.
bool isNumeric(const Json::Value& v) { return v.isNumeric() || v.isBool(); }

// Stores a value at a dotted path and creates the objects on the way. For "level.1.star" in an
// empty document it makes "level", then "1" inside it, then writes "star".
void setPath(Json::Value& root, const std::string& path, const Json::Value& value) {
    Json::Value* node = &root;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Whatever non-object stood here is lost: with "items" holding 5, setting "items.coin" to
        // 0 turns it into {"coin": 0}.
        if (!node->isObject()) *node = Json::Value(Json::objectValue);  // indexing anything else throws
        if (dot == std::string::npos) {
            (*node)[key] = value;
            return;
        }
        // Indexing a missing key inserts a null member, which the next round turns into an object.
        node = &(*node)[key];
        start = dot + 1;
    }
}

// Tests that the key exists, not what it holds: a member stored as null still counts as present.
// Unlike indexing, find adds nothing to the document.
bool hasPath(const Json::Value& root, const std::string& path) {
    const Json::Value* node = &root;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Must come before find, which accepts no arrays, strings or numbers. A path that runs
        // through such a value counts as missing.
        if (!node->isObject()) return false;
        node = node->find(key.data(), key.data() + key.size());
        if (!node) return false;
        if (dot == std::string::npos) return true;
        start = dot + 1;
    }
}

// Save paths are at most three keys deep, so the walk is bounded whatever the file holds. Each
// value that is repaired is told to `problem` ("items.coin is not a number").
template <class Tell>
int conformNode(Json::Value& node, const std::string& path, int depth, Tell&& problem) {
    int repaired = 0;
    // Members to remove are gathered first and removed after the loop, when no reference into them
    // is in use. At each level the dropped members are therefore reported after the reset numbers
    // and the nested repairs.
    std::vector<std::string> drop;
    for (const std::string& name : node.getMemberNames()) {
        std::string child = path.empty() ? name : path + "." + name;
        Json::Value& v = node[name];
        const Entry* e = findSaveEntry(child);
        // A path without a row is left alone along with everything below it, so keys the table
        // does not know survive a repair.
        if (!e) continue;
        // A container of the wrong kind cannot be mended value by value, so it is dropped whole.
        // Its first-run entries come back later in conform.
        if (e->kind == Kind::Object && !v.isObject()) {
            drop.push_back(name);
            continue;
        }
        if ((e->kind == Kind::Int || e->kind == Kind::Time) && !isNumeric(v)) {
            problem(child + " is not a number", "reset to 0");
            // The reset value is 0 for every row, not firstRunValue: "items.power" holding "x"
            // becomes 0, not 10. Since the key now exists, the later search for missing entries
            // leaves that 0 in place.
            v = 0;
            ++repaired;
        } else if (e->kind == Kind::String && !v.isString()) {
            // Text has no neutral value to reset to here, so the member goes and reads as missing.
            drop.push_back(name);
        } else if (v.isObject() && depth < 3) {
            // Top-level keys are at depth 1, so objects at depths 1 and 2 are entered and those at
            // depth 3 are not. "DailyQuest.DailyQuest_data.timeStamp" sits at depth 3 and is still
            // checked.
            repaired += conformNode(v, child, depth + 1, problem);
        }
    }
    for (const std::string& name : drop) {
        problem((path.empty() ? "" : path + ".") + name + " has the wrong kind", "dropped");
        node.removeMember(name);
        ++repaired;
    }
    return repaired;
}

}  // namespace

// The spans point into static tables, so they and the entries they give stay valid until the
// program ends.
std::span<const Entry> saveEntries() { return {std::begin(kSave), std::end(kSave)}; }
std::span<const Entry> configEntries() { return {std::begin(kConfig), std::end(kConfig)}; }

// Compares one dot-separated segment per round. "level.#.star" against "level.12.star" takes three
// rounds: equal text, a number key for "#", equal text. "*" accepts any segment, even an empty
// one, but never more than one.
bool pathMatches(const char* pattern, const std::string& path) {
    const char* p = pattern;
    const char* s = path.c_str();
    while (true) {
        const char* pe = std::strchr(p, '.');
        const char* se = std::strchr(s, '.');
        // Segments are not zero-terminated, so lengths are measured up to the next dot. Comparing
        // them before strncmp keeps "star" from matching "stars".
        std::size_t pn = pe ? static_cast<std::size_t>(pe - p) : std::strlen(p);
        std::size_t sn = se ? static_cast<std::size_t>(se - s) : std::strlen(s);
        bool same;
        if (pn == 1 && *p == '*')
            same = true;
        else if (pn == 1 && *p == '#')
            same = isNumberKey(s, sn);
        else
            same = pn == sn && std::strncmp(p, s, pn) == 0;
        if (!same) return false;
        // At the last segment of either side, both must end together: "level" does not match
        // "level.#", nor the other way round.
        if (!pe || !se) return !pe && !se;
        p = pe + 1;
        s = se + 1;
    }
}

// "level.1.star" finds its own row, while "level.2.star" falls through to "level.#.star". The
// pointer leads into the static table; callers do not own it.
const Entry* findSaveEntry(const std::string& path) {
    for (const Entry& e : kSave)
        if (pathMatches(e.path, path)) return &e;
    return nullptr;
}

// Nested objects appear as setPath needs them, so container rows such as "items" need no first-run
// mark. The result has "items.power" at 10, and every other first-run value is 0.
Json::Value firstRunDocument() {
    Json::Value doc(Json::objectValue);
    for (const Entry& e : kSave)
        if (e.firstRun) setPath(doc, e.path, Json::Value(e.firstRunValue));
    return doc;
}

// Wrong kinds are handled before missing entries, because dropping a container creates missing
// entries. With "items" holding 5 in an otherwise good save, the drop counts as 1 and its fourteen
// first-run entries as 14, so the result is 15.
int conform(Json::Value& save) {
    if (!save.isObject()) return 0;
    int repaired = conformNode(save, "", 1, [](const std::string& what, const char* done) {
        eng::log("error : save %s; %s", what.c_str(), done);
    });
    // Every save holds what a first run writes (nothing deletes it later): a missing entry
    // means damage, and putting it back keeps the map and the counters usable.
    for (const Entry& e : kSave) {
        // Existing values are skipped here whatever they hold, so a player's counts are not
        // overwritten by first-run values.
        if (!e.firstRun || hasPath(save, e.path)) continue;
        eng::log("error : save %s is missing; set to %d", e.path, e.firstRunValue);
        setPath(save, e.path, Json::Value(e.firstRunValue));
        ++repaired;
    }
    return repaired;
}

std::vector<std::string> kindProblems(const Json::Value& save) {
    std::vector<std::string> out;
    if (!save.isObject()) return out;
    // conformNode repairs as it goes, so it gets a copy and the caller's document stays as it was.
    // The second argument of the callback, what was done, is ignored because nothing is done to
    // the original.
    Json::Value copy = save;
    conformNode(copy, "", 1, [&](const std::string& what, const char*) { out.push_back(what); });
    return out;
}

// The second half of conform without the logging: kinds are not checked first, and the caller gets
// the paths instead of a count. Once it has run on an object, hasFirstRunEntries is true for it.
std::vector<std::string> completeFirstRun(Json::Value& save) {
    std::vector<std::string> added;
    if (!save.isObject()) return added;
    for (const Entry& e : kSave) {
        if (!e.firstRun || hasPath(save, e.path)) continue;
        // If a container on the way is not an object, setPath replaces it. The first missing entry
        // below it makes the new object, and the following rows then fill that one.
        setPath(save, e.path, Json::Value(e.firstRunValue));
        added.push_back(e.path);
    }
    return added;
}

// Checks presence, not kind: "items.coin" holding text still counts. GlobalData::flush passes this
// result along with the text it writes.
bool hasFirstRunEntries(const Json::Value& save) {
    if (!save.isObject()) return false;
    for (const Entry& e : kSave)
        if (e.firstRun && !hasPath(save, e.path)) return false;
    return true;
}

}  // namespace DocSchema
