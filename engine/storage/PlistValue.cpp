/*
 * Looks up dictionary members by key and converts them to the type the caller asks for. str(),
 * num() and boolean() take the fallback when find() returns null and otherwise switch on the
 * stored kind; integer() narrows what num() returns.
 */
#include "engine/storage/PlistValue.h"

#include <cmath>
#include <cstdlib>

namespace eng {

const PlistValue* PlistValue::find(const std::string& key) const {
    if (kind != Kind::Dict) return nullptr;
    // Scans in file order, so the first of two equal keys wins. The pointer leads into members and
    // lasts only while that vector is unchanged.
    for (const auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

const PlistValue* PlistValue::dict(const std::string& key) const {
    const PlistValue* v = find(key);
    return v && v->kind == Kind::Dict ? v : nullptr;
}

std::string PlistValue::str(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    if (!v) return fallback;
    switch (v->kind) {
        case Kind::String: return v->text;
        case Kind::Integer: return std::to_string(static_cast<long long>(v->number));
        case Kind::Real: {
            std::string s = std::to_string(v->number);
            return s;
        }
        default: return fallback;
    }
}

float PlistValue::num(const std::string& key, float fallback) const {
    const PlistValue* v = find(key);
    if (!v) return fallback;
    switch (v->kind) {
        case Kind::Integer:
        case Kind::Real: return std::isfinite(v->number) ? static_cast<float>(v->number) : fallback;
        case Kind::Bool: return v->flag ? 1.f : 0.f;
        case Kind::String: {
            const char* t = v->text.c_str();
            char* end = nullptr;
            float f = std::strtof(t, &end);
            // A leading number is enough: "12px" gives 12. "abc" parses nothing and "1e99"
            // overflows to infinity, so both give the fallback.
            return end == t || !std::isfinite(f) ? fallback : f;
        }
        default: return fallback;
    }
}

int PlistValue::integer(const std::string& key, int fallback) const {
    float f = num(key, static_cast<float>(fallback));
    // 2147483520 is the largest float below 2^31. Pinning both ends keeps the cast defined;
    // between them it truncates, so 2.9 gives 2.
    if (f >= 2147483520.f) return 2147483647;
    if (f <= -2147483648.f) return -2147483647 - 1;
    return static_cast<int>(f);
}

bool PlistValue::boolean(const std::string& key, bool fallback) const {
    const PlistValue* v = find(key);
    if (!v) return fallback;
    switch (v->kind) {
        case Kind::Bool: return v->flag;
        case Kind::Integer:
        case Kind::Real: return v->number != 0.0;
        // Other texts count by their leading integer: "2" is true, "no" is false whatever the
        // fallback.
        case Kind::String: return v->text == "true" || v->text == "YES" || v->text == "yes" || std::atoi(v->text.c_str()) != 0;
        default: return fallback;
    }
}

}  // namespace eng
