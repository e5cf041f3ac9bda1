#pragma once

#include <cstdint>
#include <string>

#include <json/json.h>

// Reads of loaded documents that never throw: a missing or wrongly typed value reads as
// 0 or "" (the documents come from disk and may be damaged). Parsing text is JsonText's.
namespace JsonRead {

const Json::Value& member(const Json::Value& obj, const std::string& key);
// The integer of a number, saturated to the int range (2^31 reads as INT_MAX, not as -1).
int intOf(const Json::Value& v);
int64_t int64Of(const Json::Value& v);
// A time stamp in seconds since the epoch; one outside any real clock (before 1970 or after
// the year 9999, as a damaged or edited save may hold) reads as 0, missing.
int64_t timeOf(const Json::Value& v);
std::string stringOf(const Json::Value& v);

// a + b held to the int range: counters (coins, gems, scores, quest and spin counters) stop
// at the limit instead of wrapping.
int addSaturated(int64_t a, int64_t b);
// Adds `delta` to the count obj[key] (0 when missing or not a number), saturating; returns
// the new count. `obj` becomes an object when it is null.
int addCount(Json::Value& obj, const std::string& key, int64_t delta);
// The object under obj[key], made one when it is missing or of another kind (a damaged save must
// not stop play); `obj` becomes an object when it is not one.
Json::Value& objectAt(Json::Value& obj, const std::string& key);

}  // namespace JsonRead
