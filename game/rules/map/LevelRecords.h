#pragma once

#include <json/json.h>

// What the save records of each level, and the chapter gates the map holds shut. A missing
// record or key gives the stated default, whatever else the document holds.
namespace LevelRecords {

// "level".<lv>."star": the best stars, -1 when the level is not open.
int getLvStarCount(const Json::Value& save, int lv);
// "level".<lv>."lock": 1 once the chapter gate after the level was opened, 0 when missing.
int getLvLock(const Json::Value& save, int lv);
// "tenLevel".<n>."star" of the running challenge, -1 when missing.
int getTenLvStarCount(const Json::Value& save, int n);
// Level `lv` is held shut by the gate level before it: that level's "map"."specialLv" entry
// has "lock" 1, it was won and its gate is not opened yet.
bool isCloseLvBtn(const Json::Value& save, const Json::Value& config, int lv);

}  // namespace LevelRecords
