#pragma once

#include <string>
#include <string_view>

#include <json/value.h>

namespace eng {

// The one way outside JSON text (saves, settings, level documents, animation exports, host
// files) is parsed. Comments are allowed. Never throws and never aborts: text nested deeper
// than any of our documents, or anything else the parser refuses, gives the null value and a
// log line naming `what` (a path or a short description).
Json::Value parseJson(std::string_view text, const std::string& what);
// The same, telling a failed parse apart from text that holds a literal null.
bool parseJson(std::string_view text, const std::string& what, Json::Value& out);

// Deepest nesting accepted; our deepest document (a level's tile entry) nests five deep.
inline constexpr int kJsonNestingLimit = 200;

}  // namespace eng
