#pragma once

#include <cstdint>
#include <string>

#include <json/json.h>

// Reads of loaded documents that never throw: a missing or wrongly typed value reads as
// 0 or "" (the documents come from disk and may be damaged).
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

// Parses plain JSON text (no comments, nothing after the document) through the engine's one
// guarded parse: nesting beyond its limit or any other parser failure gives false, the null
// value in `out` and a log line naming `what`.
bool parse(const char* begin, const char* end, Json::Value& out, const std::string& what = "JSON text");
bool parse(const std::string& text, Json::Value& out, const std::string& what = "JSON text");

}  // namespace JsonRead
