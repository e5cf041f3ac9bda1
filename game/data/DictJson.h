#pragma once

#include <json/json.h>

#include "engine/base/Value.h"

// Turns parsed JSON into the engine's value objects that screens query: integers (signed and
// unsigned, as 32-bit int), floats (any number written with a fraction, single precision),
// strings, booleans, arrays and dictionaries. Null members and elements are skipped. Object
// members keep the order the JSON library lists their names in.
class DictJson {
public:
    // Empties `dict`, then fills it from the object `value` (nothing for a non-object).
    static void parseJsonToDic(eng::Dictionary* dict, const Json::Value& value);
    static void parseMemberToDic(eng::Dictionary* dict, const Json::Value& value);
    static void parseMemberToArray(eng::Array* array, const Json::Value& value);

    // The engine value of one JSON value; null for JSON null. Autoreleased.
    static eng::Ref* convert(const Json::Value& value);
};
