/*
 * Looks up per-level values through one shared helper that supplies a default for a missing
 * record, and combines them with the configured gates to tell whether a level is held shut.
 */
#include "game/rules/map/LevelRecords.h"

#include "game/core/JsonRead.h"
#include "game/data/DocSchema.h"
#include "game/rules/save/DocRead.h"

namespace LevelRecords {

using JsonRead::member;
namespace Key = DocSchema::Save;

namespace {

int recordOf(const Json::Value& save, const char* table, int n, const char* key, int missing) {
    return DocRead::intAt(member(member(save, table), DocSchema::numberKey(n)), key, missing);
}

}  // namespace

int getLvStarCount(const Json::Value& save, int lv) { return recordOf(save, Key::level, lv, Key::star, -1); }

int getLvLock(const Json::Value& save, int lv) { return recordOf(save, Key::level, lv, Key::lock, 0); }

int getTenLvStarCount(const Json::Value& save, int n) {
    return recordOf(save, Key::tenLevel, n, Key::star, -1);
}

bool isCloseLvBtn(const Json::Value& save, const Json::Value& config, int lv) {
    const int gateLevel = lv - 1;
    const Json::Value& gates = member(member(config, DocSchema::Config::map), DocSchema::Config::specialLv);
    const Json::Value& gate = member(gates, DocSchema::numberKey(gateLevel));
    // The two locks mean opposite things: 1 in the configuration sets up a gate, 1 in the save
    // says it was opened. For level 16, gate level 15 needs configured lock 1, at least one star
    // and saved lock 0.
    if (!gate.isObject() || DocRead::intAt(gate, "lock", 0) != 1) return false;
    return getLvStarCount(save, gateLevel) > 0 && getLvLock(save, gateLevel) == 0;
}

}  // namespace LevelRecords
