/*
 * Hands JSON text, given as a pointer range or a string, to the engine's parser and passes its
 * success flag back.
 */
#include "game/data/JsonText.h"

#include <string_view>

#include "engine/storage/JsonParse.h"

namespace JsonText {

bool parse(const char* begin, const char* end, Json::Value& out, const std::string& what) {
    return eng::parseJson(std::string_view(begin, static_cast<std::size_t>(end - begin)), what, out);
}

bool parse(const std::string& text, Json::Value& out, const std::string& what) {
    return eng::parseJson(text, what, out);
}

}  // namespace JsonText
