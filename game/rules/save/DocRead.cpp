/*
 * Turns a JSON value into an integer or text by switching on its stored type, so an unexpected
 * kind yields a default instead of an exception. The At forms look the member up first and hand it
 * on, which gives a missing key the same answer as null.
 */
#include "game/rules/save/DocRead.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/base/Value.h"
#include "game/core/JsonRead.h"

namespace DocRead {

namespace {

// A real passes through float on its way to an integer, as the dictionaries hold it.
float asFloat(double d) {
    // Casting a double outside float's range is undefined, so such values become infinities first.
    // In range, precision still drops: 16777217.0 comes out as 16777216.
    constexpr float kMax = std::numeric_limits<float>::max();
    if (d > kMax) return std::numeric_limits<float>::infinity();
    if (d < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

}  // namespace

bool has(const Json::Value& obj, const std::string& key) { return !JsonRead::member(obj, key).isNull(); }

int intOf(const Json::Value& v, int fallback) {
    switch (v.type()) {
        case Json::intValue:
        case Json::uintValue: return JsonRead::intOf(v);
        case Json::realValue: return eng::saturatingInt(asFloat(v.asDouble()));
        case Json::booleanValue: return v.asBool() ? 1 : 0;
        case Json::stringValue: {
            // Extraction skips leading blanks and stops at the first character that does not fit:
            // "12abc" gives 12, "abc" gives 0. Text never takes the fallback.
            std::istringstream in(v.asString());
            int n = 0;
            in >> n;
            return in.fail() ? 0 : n;
        }
        default: return fallback;
    }
}

int intAt(const Json::Value& obj, const std::string& key, int fallback) {
    return intOf(JsonRead::member(obj, key), fallback);
}

std::string textOf(const Json::Value& v) {
    switch (v.type()) {
        case Json::stringValue: return v.asString();
        case Json::intValue:
        case Json::uintValue: return std::to_string(JsonRead::intOf(v));
        case Json::realValue: {
            // The stream's default six significant digits apply: 3.0 reads "3", 1234567.0 reads
            // "1.23457e+06".
            std::ostringstream out;
            out << asFloat(v.asDouble());
            return out.str();
        }
        case Json::booleanValue: return v.asBool() ? "true" : "false";
        default: return "";
    }
}

std::string textAt(const Json::Value& obj, const std::string& key) {
    return textOf(JsonRead::member(obj, key));
}

}  // namespace DocRead
