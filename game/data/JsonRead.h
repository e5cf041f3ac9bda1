#pragma once

#include <cstdint>
#include <string>

#include <json/json.h>

// Reads of loaded documents that never throw: a missing or wrongly typed value reads as
// 0 or "" (the documents come from disk and may be damaged).
namespace JsonRead {

const Json::Value& member(const Json::Value& obj, const std::string& key);
int intOf(const Json::Value& v);
int64_t int64Of(const Json::Value& v);
std::string stringOf(const Json::Value& v);

// Parses JSON text (comments allowed) through the engine's one guarded parse: nesting beyond
// its limit or any other parser failure gives false, the null value in `out` and a log line
// naming `what`.
bool parse(const char* begin, const char* end, Json::Value& out, const std::string& what = "JSON text");
bool parse(const std::string& text, Json::Value& out, const std::string& what = "JSON text");

}  // namespace JsonRead
