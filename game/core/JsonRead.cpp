/*
 * Turns JSON values of uncertain type into plain numbers, strings and objects. intOf and timeOf
 * narrow what int64Of yields. The readers fall back to a default, while addCount and objectAt
 * repair the document in place.
 */
#include "game/core/JsonRead.h"

#include <cmath>
#include <limits>

#include "engine/base/Clock.h"

namespace JsonRead {

const Json::Value& member(const Json::Value& obj, const std::string& key) {
    // Static because a reference to it is returned and must outlive the call.
    static const Json::Value null;
    if (!obj.isObject()) return null;
    const Json::Value* v = obj.find(key.data(), key.data() + key.size());
    return v ? *v : null;
}

int64_t timeOf(const Json::Value& v) {
    const int64_t t = int64Of(v);
    return t < eng::Clock::kEarliest || t > eng::Clock::kLatest ? 0 : t;
}

int64_t int64Of(const Json::Value& v) {
    if (v.isInt64()) return v.asInt64();
    if (v.isUInt64()) {
        const uint64_t u = v.asUInt64();  // above the int64 range only: saturate, not wrap
        return u > uint64_t(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max() : int64_t(u);
    }
    if (v.isDouble()) {
        // Saturate: a damaged document may hold any real, and the plain conversion is undefined.
        double d = v.asDouble();
        if (std::isnan(d)) return 0;
        // 2^63 is exact as a double while the int64 maximum is not, so the test is against 2^63;
        // from there up the cast would be undefined.
        if (!(d < 9223372036854775808.0)) return std::numeric_limits<int64_t>::max();
        if (d < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
        // The cast drops the fraction toward zero: 2.9 gives 2, -2.9 gives -2.
        return static_cast<int64_t>(d);
    }
    if (v.isBool()) return v.asBool() ? 1 : 0;
    return 0;
}

namespace {
int clampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

int intOf(const Json::Value& v) {
    if (v.isInt()) return v.asInt();
    return clampToInt(int64Of(v));
}

int addSaturated(int64_t a, int64_t b) {
    int64_t sum = 0;
    // A sum can overflow only when both terms have the same sign, so the sign of b tells which
    // limit was passed.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return clampToInt(sum);
}

int addCount(Json::Value& obj, const std::string& key, int64_t delta) {
    if (!obj.isObject()) obj = Json::Value(Json::objectValue);
    // A count of 2147483600 plus 100 is stored as 2147483647.
    const int v = addSaturated(intOf(member(obj, key)), delta);
    obj[key] = v;
    return v;
}

std::string stringOf(const Json::Value& v) { return v.isString() ? v.asString() : ""; }

Json::Value& objectAt(Json::Value& obj, const std::string& key) {
    if (!obj.isObject()) obj = Json::Value(Json::objectValue);
    // operator[] inserts a null member for a missing key, which the check below turns into an
    // object; the reference points into obj.
    Json::Value& child = obj[key];
    if (!child.isObject()) child = Json::Value(Json::objectValue);
    return child;
}

}  // namespace JsonRead
