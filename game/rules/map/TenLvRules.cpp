/*
 * Reads and rewrites the "tenLevel" record that holds a challenge's start time, file and level
 * stars. pickFile supplies the name that startChallenge stores, and savedFile checks that name
 * against the configuration again whenever it is read back. dropChallenge and payRewards end the
 * challenge by removing the record. The functions that change something work on a copy and return
 * it, so nothing counts until the caller stores the change.
 */
#include "game/rules/map/TenLvRules.h"

#include <algorithm>
#include <cstdio>

#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"

namespace Key = DocSchema::Save;

namespace TenLvRules {

namespace {

using JsonRead::intOf;
using JsonRead::member;
using JsonRead::objectAt;

}  // namespace

std::optional<int> secondsLeft(const Json::Value& save, int64_t now) {
    const Json::Value& stamp = member(member(save, Key::tenLevel), Key::timeStamp);
    // A missing stamp, or one that is not a whole number, ends here instead of being read as a
    // time.
    if (!stamp.isIntegral()) return std::nullopt;
    // Taken as unsigned, a stamp in the future reads as long expired.
    const uint64_t age = static_cast<uint64_t>(now - JsonRead::int64Of(stamp));
    // This check also keeps the cast to int below in range. An age of 90 s leaves 86310, and an
    // age of 86399 leaves 1.
    if (age >= static_cast<uint64_t>(kWindowSeconds)) return std::nullopt;
    return kWindowSeconds - static_cast<int>(age);
}

bool isUsingScrollTenLv(const Json::Value& save, int64_t now) {
    const int64_t started = JsonRead::timeOf(member(member(save, Key::tenLevel), Key::timeStamp));
    if (started == 0) return false;  // missing, or no real time
    // Ages 0 to 86399 count, the same window in which secondsLeft gives a value.
    return static_cast<uint64_t>(now - started) <= 86399u;  // a stamp ahead reads as long past
}

std::string formatLeft(int seconds) {
    // A negative time would print minus signs, so it shows as "00:00:00".
    seconds = std::max(0, seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return buf;
}

std::vector<std::string> challengeFiles(const Json::Value& config) {
    std::vector<std::string> out;
    const Json::Value& files = member(member(config, "ten_lv"), "tenlv_file");
    if (!files.isArray()) return out;
    for (const Json::Value& f : files)
        if (f.isString() && !f.asString().empty()) out.push_back(f.asString());
    return out;
}

bool isChallengeFile(const Json::Value& config, const std::string& name) {
    if (name.empty()) return false;
    const std::vector<std::string> files = challengeFiles(config);
    return std::find(files.begin(), files.end(), name) != files.end();
}

std::string pickFile(const Json::Value& config, long random) {
    const std::vector<std::string> files = challengeFiles(config);
    if (files.empty()) return "";
    const long n = static_cast<long>(files.size());
    // Adding n before the second modulo keeps the index in range even for a negative draw: with 4
    // files, -1 becomes -1, then 3, and picks the last one.
    return files[static_cast<std::size_t>(((random % n) + n) % n)];
}

std::string savedFile(const Json::Value& save, const Json::Value& config) {
    const std::string name = JsonRead::stringOf(member(member(save, Key::tenLevel), Key::fileName));
    return isChallengeFile(config, name) ? name : "";
}

SaveChange startChallenge(const Json::Value& save, const std::string& file, int64_t now) {
    SaveChange change = SaveChange::from(save);
    if (!change.refused.empty()) return change;
    Json::Value& items = objectAt(change.save, Key::items);
    const int scrolls = intOf(member(items, "scroll_tenLv"));
    if (scrolls < 1) return change.refuse("scroll");
    items["scroll_tenLv"] = scrolls - 1;
    Json::Value ten(Json::objectValue);
    ten[Key::timeStamp] = Json::Int64(now);
    // The 0 marks level 1 as open but not won; without the entry LevelRecords::getTenLvStarCount
    // would give -1.
    ten["1"][Key::star] = 0;
    ten[Key::fileName] = file;
    // The record is replaced, not merged, so stars from an earlier challenge cannot carry over.
    change.save[Key::tenLevel] = ten;
    change.changed = true;
    return change;
}

SaveChange dropChallenge(const Json::Value& save) {
    SaveChange change = SaveChange::from(save);
    if (!change.refused.empty()) return change;
    // The empty reason tells "nothing to drop" apart from the "save" refusal.
    if (!save.isMember(Key::tenLevel)) return change.refuse("");
    change.save.removeMember(Key::tenLevel);
    change.changed = true;
    return change;
}

SaveChange buyScrolls(const Json::Value& save, int price, int count) {
    SaveChange change = SaveChange::from(save);
    if (!change.refused.empty()) return change;
    Json::Value& items = objectAt(change.save, Key::items);
    const int gems = intOf(member(items, Key::gems));
    if (gems < price) return change.refuse("gems");
    // The price covers the whole purchase, not each scroll: 100 gems, price 30 and count 3 leave
    // 70 gems and add 3 scrolls.
    items[Key::gems] = gems - price;
    JsonRead::addCount(items, "scroll_tenLv", count);
    change.changed = true;
    change.post(Msg::RefreshItemsMsg);
    return change;
}

SaveChange payRewards(const Json::Value& save, const std::vector<Reward>& rewards) {
    SaveChange change = SaveChange::from(save);
    if (!change.refused.empty()) return change;
    Json::Value& items = objectAt(change.save, Key::items);
    // An entry without a name is skipped, as it would otherwise be counted under an empty key.
    // Entries with the same name add up: 2 and 3 give 5.
    for (const Reward& r : rewards)
        if (!r.itemName.empty()) JsonRead::addCount(items, r.itemName, r.count);
    // The removal travels in the same change as the rewards, so storing it cannot pay the bag and
    // still keep the challenge.
    change.save.removeMember(Key::tenLevel);
    change.changed = true;
    change.post(Msg::RefreshItemsMsg);
    return change;
}

}  // namespace TenLvRules
