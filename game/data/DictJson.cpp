/*
 * A recursive walk from a parsed JSON tree to engine objects. convert picks the engine type for
 * one value; for an array or object it creates an empty container and has parseMemberToArray or
 * parseMemberToDic fill it, and these call convert again for each child. parseJsonToDic starts the
 * walk on a dictionary the caller already holds.
 */
#include "game/data/DictJson.h"

#include "game/core/JsonRead.h"

#include <cstdint>
#include <limits>

eng::Ref* DictJson::convert(const Json::Value& value) {
    switch (value.type()) {
        case Json::nullValue:
            return nullptr;
        case Json::intValue:
        case Json::uintValue:
            // Held to the int range: 2^32 - 1 once read as -1, a count beyond the limit as negative.
            return eng::Integer::create(JsonRead::intOf(value));
        case Json::realValue: {
            // Out of float range is undefined for the plain conversion; it reads as infinity.
            double d = value.asDouble();
            // 1e39 lies above the float maximum of about 3.4e38 and becomes infinity; 0.1 takes
            // the last branch and is rounded to single precision.
            float f = d > std::numeric_limits<float>::max()     ? std::numeric_limits<float>::infinity()
                      : d < -std::numeric_limits<float>::max() ? -std::numeric_limits<float>::infinity()
                                                                : static_cast<float>(d);
            return eng::Float::create(f);
        }
        case Json::stringValue:
            return eng::String::create(value.asString());
        case Json::booleanValue:
            return eng::Bool::create(value.asBool());
        case Json::arrayValue: {
            eng::Array* a = eng::Array::createWithCapacity(value.size());
            parseMemberToArray(a, value);
            return a;
        }
        case Json::objectValue: {
            eng::Dictionary* d = eng::Dictionary::create();
            parseMemberToDic(d, value);
            return d;
        }
    }
    return nullptr;
}

void DictJson::parseJsonToDic(eng::Dictionary* dict, const Json::Value& value) {
    if (!dict) return;
    // Emptied in place, so callers that borrowed this dictionary see the new content.
    dict->removeAllObjects();
    parseMemberToDic(dict, value);
}

void DictJson::parseMemberToDic(eng::Dictionary* dict, const Json::Value& value) {
    if (!dict || !value.isObject()) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // {"a": null, "b": 1} stores just "b", so a null member looks the same as a missing one.
        if (eng::Ref* v = convert(*it)) dict->setObject(v, it.name());
    }
}

void DictJson::parseMemberToArray(eng::Array* array, const Json::Value& value) {
    if (!array || !value.isArray()) return;
    for (const Json::Value& element : value) {
        // Skipped nulls close the gap: [1, null, 3] gives two elements, with 3 at index 1.
        if (eng::Ref* v = convert(element)) array->addObject(v);
    }
}
