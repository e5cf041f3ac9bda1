#pragma once

#include <string>

#include <json/json.h>

// Reads of a loaded document that answer as the screens' dictionaries of the same document do,
// so a query gives one answer whichever form it reads: a null member is missing, numbers of any
// kind and numeric text read as integers, numbers read as text. Like JsonRead, they never throw.
namespace DocRead {

// obj[key] exists and is not null ("0" and 0 still count).
bool has(const Json::Value& obj, const std::string& key);
// The integer of a value: a real is cut toward zero (held to the int range), a bool is 0 or 1,
// text gives its leading integer (0 when it has none); `fallback` for null, arrays and objects.
int intOf(const Json::Value& v, int fallback = 0);
int intAt(const Json::Value& obj, const std::string& key, int fallback = 0);
// The text of a value: numbers and bools written out ("12", "true"); "" for null and containers.
std::string textOf(const Json::Value& v);
std::string textAt(const Json::Value& obj, const std::string& key);

}  // namespace DocRead
