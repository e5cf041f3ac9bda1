#include "engine/storage/JsonParse.h"

#include <exception>
#include <memory>

#include <json/reader.h>

#include "engine/base/Log.h"

namespace eng {

bool parseJson(std::string_view text, const std::string& what, Json::Value& out, JsonDialect dialect) {
    out = Json::Value();
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    // A literal at the root is JSON too; the readers check for the object they need.
    builder["strictRoot"] = false;
    builder["allowComments"] = dialect == JsonDialect::WithComments;
    builder["collectComments"] = false;
    builder["stackLimit"] = kJsonNestingLimit;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool ok = false;
    try {
        ok = reader->parse(text.data(), text.data() + text.size(), &out, &errors);
    } catch (const std::exception& e) {
        // The parser reports nesting past its limit by throwing; it must not end the game.
        errors = e.what();
        ok = false;
    }
    if (!ok) {
        out = Json::Value();
        std::string first = errors.substr(0, errors.find('\n', errors.find('\n') + 1));
        while (!first.empty() && (first.back() == '\n' || first.back() == ' ')) first.pop_back();
        for (char& c : first)
            if (c == '\n') c = ' ';
        log("error : %s is not readable JSON (%s)", what.c_str(), first.empty() ? "no detail" : first.c_str());
    }
    return ok;
}

Json::Value parseJson(std::string_view text, const std::string& what, JsonDialect dialect) {
    Json::Value out;
    parseJson(text, what, out, dialect);
    return out;
}

}  // namespace eng
