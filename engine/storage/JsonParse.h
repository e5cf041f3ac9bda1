#pragma once

#include <string>
#include <string_view>

#include <json/value.h>

namespace eng {

// What a document may hold besides JSON. Only a format that documents comments (the animation
// exports) reads them; every other reader takes plain JSON and nothing after it.
enum class JsonDialect { Strict, WithComments };

// The one way outside JSON text (saves, settings, level documents, animation exports, host
// files) is parsed. Plain JSON: no comments, no trailing commas, no key twice, nothing but white
// space after the document (`{}}` is refused). Never throws and never aborts: text nested
// deeper than any of our documents, or anything else the parser refuses, gives the null value
// and a log line naming `what` (a path or a short description) and the line and column of the
// fault.
Json::Value parseJson(std::string_view text, const std::string& what, JsonDialect dialect = JsonDialect::Strict);
// The same, telling a failed parse apart from text that holds a literal null.
bool parseJson(std::string_view text, const std::string& what, Json::Value& out,
               JsonDialect dialect = JsonDialect::Strict);

// Deepest nesting accepted; our deepest document (a level's tile entry) nests five deep.
inline constexpr int kJsonNestingLimit = 200;

}  // namespace eng
