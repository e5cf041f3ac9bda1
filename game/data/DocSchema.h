#pragma once

#include <span>
#include <string>
#include <vector>

#include <json/json.h>

// The one catalogue of the game's two documents: the save document ("data.json" in the
// writable folder, encoded) and the configuration ("game/config.json", compressed, shipped).
// Every path the game reads or writes is listed here with its kind and default. The key names
// below are the ones many places share: the rules (game/rules) and the screens' own save
// changes take them from here. Still spelled where they are used: keys one module owns alone
// (the quest counters, the item and buff names, a level file's fields), the shop's tab names
// (which equal the currencies' keys) and the reads through GlobalData's dictionaries.
//
// Paths are dotted; "#" stands for a decimal number key ("1", "2", ... no leading zeros),
// "*" for any key. Rows are matched in order, so specific rows come before general ones.
namespace DocSchema {

inline constexpr const char* kSaveFile = "data.json";
inline constexpr const char* kSaveBackupFile = "data.json.bak";
inline constexpr const char* kConfigFolder = "game/";
inline constexpr const char* kConfigFile = "config.json";
inline constexpr const char* kRegularLevelFile = "game/ovix_CN.json";

enum class Kind {
    Int,       // JSON integer, 0 when missing
    Time,      // seconds since the epoch; read with GlobalData::getSaveTime (64 bits), not
               // from the dictionary mirror, whose integers are 32-bit
    String,
    Object,
    Presence,  // any value; only whether the key exists counts (0 still counts as present)
    Mixed,     // configuration content read by the screens that own it
};

struct Entry {
    const char* path;
    Kind kind;
    bool firstRun;     // part of the first-run save document
    int firstRunValue;
    const char* meaning;
};

std::span<const Entry> saveEntries();
std::span<const Entry> configEntries();

// The first entry whose pattern matches the dotted path, or null.
const Entry* findSaveEntry(const std::string& path);
bool pathMatches(const char* pattern, const std::string& path);

// The save document of a first run: the fourteen item counts, level 1 open with 0 stars,
// and the four top-level totals, all integers.
Json::Value firstRunDocument();

// Gives a loaded save document the shape its writers rely on: a container that is not an
// object is dropped, a count that is not a number becomes 0 and a missing first-run entry is
// put back with its first-run value. Returns how many values were repaired (each is logged);
// a good save needs none. A document that is not an object is left alone.
int conform(Json::Value& save);
// What conform would repair in an object besides missing entries: one line per value
// ("items.coin is not a number", "level has the wrong kind"); nothing is changed or logged.
std::vector<std::string> kindProblems(const Json::Value& save);
// Puts every missing first-run entry into an object with its first-run value, as a first run
// writes it, and returns their paths. Values already there are not looked at.
std::vector<std::string> completeFirstRun(Json::Value& save);
// Whether an object holds every entry of the first-run document (every good save does).
bool hasFirstRunEntries(const Json::Value& save);

// Decimal key of a level, ten-level, quest or reward number.
inline std::string numberKey(int n) { return std::to_string(n); }

// Key names of the save document.
namespace Save {
inline constexpr const char* items = "items";
inline constexpr const char* level = "level";
inline constexpr const char* tenLevel = "tenLevel";
inline constexpr const char* guide = "guide";
inline constexpr const char* buffSwitch = "buffSwitch";
inline constexpr const char* luckySpin = "LuckySpin";
inline constexpr const char* checkIns = "checkIns";
inline constexpr const char* dailyQuest = "DailyQuest";
inline constexpr const char* stars = "stars";
inline constexpr const char* totalStar = "totalStar";
inline constexpr const char* totalScore = "totalScore";
inline constexpr const char* alltime = "alltime";
// under "level".N and "tenLevel".T
inline constexpr const char* star = "star";
inline constexpr const char* bestTime = "bestTime";
inline constexpr const char* bestScore = "bestScore";
inline constexpr const char* lock = "lock";
inline constexpr const char* lvReward = "lv_reward";
// under "tenLevel", "LuckySpin", "checkIns", "DailyQuest"."DailyQuest_data"
inline constexpr const char* timeStamp = "timeStamp";
inline constexpr const char* fileName = "file_name";
inline constexpr const char* spinFree = "free";
inline constexpr const char* playTimes = "playTimes";
inline constexpr const char* times = "times";
inline constexpr const char* reward = "reward";
inline constexpr const char* dailyQuestData = "DailyQuest_data";
inline constexpr const char* dailyQuestInfo = "DailyQuest_info";
inline constexpr const char* bigReward = "big_reward";
// under "items": the item names of ItemCatalog::getItemsTypeByName, of which the currencies
inline constexpr const char* coin = "coin";
inline constexpr const char* gems = "gems";
inline constexpr const char* power = "power";
// and besides them
inline constexpr const char* powerCD = "powerCD";
inline constexpr const char* scrollPowerCD = "scroll_power_cd";
inline constexpr const char* vip = "vip";
// under "guide"
inline constexpr const char* itemsGuideDone = "2";
inline constexpr const char* luckSpinGude = "luckSpinGude";
inline constexpr const char* tenLvGuide = "TenLvGuide";
inline constexpr const char* postQuiskaFlag = "postQuiskaFlag";
inline constexpr const char* postVIPFlag = "postVIPFlag";
}  // namespace Save

// Key names of the configuration document.
namespace Config {
inline constexpr const char* items = "items";
inline constexpr const char* rewards = "rewards";
inline constexpr const char* rewardTypes = "type";  // "rewards"."type"
inline constexpr const char* lvInfo = "lv_info";
inline constexpr const char* lvReward = "lv_reward";
inline constexpr const char* map = "map";
inline constexpr const char* specialLv = "specialLv";
inline constexpr const char* tenLv = "ten_lv";
inline constexpr const char* luckySpin = "luckySpin";
inline constexpr const char* dailyQuest = "DailyQuest";
inline constexpr const char* itemsPosition = "itemsPosition";
inline constexpr const char* powerTimeSec = "powerTimeSec";
inline constexpr const char* maxPower = "maxPower";
inline constexpr const char* text = "text";
}  // namespace Config

}  // namespace DocSchema
