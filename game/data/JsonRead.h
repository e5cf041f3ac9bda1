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

// Parses JSON text (comments allowed). Never throws: nesting beyond the parser's limit or any
// other parser failure gives false and the null value in `out`.
bool parse(const char* begin, const char* end, Json::Value& out);
bool parse(const std::string& text, Json::Value& out);

}  // namespace JsonRead
