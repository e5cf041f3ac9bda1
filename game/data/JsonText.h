#pragma once

#include <string>

#include <json/json.h>

// JSON text into a value, never throwing (the documents come from disk and may be damaged).
namespace JsonText {

// Parses plain JSON text (no comments, nothing after the document) through the engine's one
// guarded parse: nesting beyond its limit or any other parser failure gives false, the null
// value in `out` and a log line naming `what`.
bool parse(const char* begin, const char* end, Json::Value& out, const std::string& what = "JSON text");
bool parse(const std::string& text, Json::Value& out, const std::string& what = "JSON text");

}  // namespace JsonText
