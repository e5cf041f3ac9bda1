/*
 * Looks up and converts values of a parsed JSON document, testing the type before each conversion
 * so that a wrong type falls back to a default instead of throwing. Text goes in through the two
 * parse forms, which both end in the engine's parser.
 */
#include "game/data/JsonRead.h"

#include <cmath>
#include <limits>

#include "engine/storage/JsonParse.h"

namespace JsonRead {

const Json::Value& member(const Json::Value& obj, const std::string& key) {
    // One static null serves every miss, so the returned reference stays valid after the call.
    static const Json::Value null;
    if (!obj.isObject()) return null;
    const Json::Value* v = obj.find(key.data(), key.data() + key.size());
    return v ? *v : null;
}

int64_t int64Of(const Json::Value& v) {
    if (v.isInt64()) return v.asInt64();
    if (v.isUInt64()) return static_cast<int64_t>(v.asUInt64());
    if (v.isDouble()) {
        // Saturate: a damaged document may hold any real, and the plain conversion is undefined.
        double d = v.asDouble();
        // NaN must go first: it fails every comparison, so the next test would turn it into the
        // maximum.
        if (std::isnan(d)) return 0;
        if (!(d < 9223372036854775808.0)) return std::numeric_limits<int64_t>::max();
        if (d < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(d);
    }
    if (v.isBool()) return v.asBool() ? 1 : 0;
    return 0;
}

int intOf(const Json::Value& v) {
    if (v.isInt()) return v.asInt();
    return static_cast<int>(int64Of(v));
}

std::string stringOf(const Json::Value& v) { return v.isString() ? v.asString() : ""; }

bool parse(const char* begin, const char* end, Json::Value& out, const std::string& what) {
    return eng::parseJson(std::string_view(begin, static_cast<std::size_t>(end - begin)), what, out);
}

bool parse(const std::string& text, Json::Value& out, const std::string& what) {
    return eng::parseJson(text, what, out);
}

}  // namespace JsonRead
