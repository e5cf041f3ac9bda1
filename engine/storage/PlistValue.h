#pragma once

#include <string>
#include <utility>
#include <vector>

namespace eng {

// One value of a property list as plain data, for loaders that only read settings out of a
// file: nothing here is an engine object, so reading leaves nothing in the frame's pool.
struct PlistValue {
    enum class Kind { Dict, Array, String, Integer, Real, Bool };
    Kind kind = Kind::String;
    std::string text;     // strings (also data and date)
    double number = 0.0;  // integers and reals
    bool flag = false;    // booleans
    std::vector<std::pair<std::string, PlistValue>> members;  // dictionaries, in file order
    std::vector<PlistValue> items;                              // arrays

    // Member of a dictionary, null when absent or this is no dictionary.
    const PlistValue* find(const std::string& key) const;
    const PlistValue* dict(const std::string& key) const;
    // Readers with the fallbacks of the engine's value objects: numbers from numbers, booleans
    // and numeric strings; texts from strings and numbers.
    std::string str(const std::string& key, const std::string& fallback = "") const;
    float num(const std::string& key, float fallback = 0.f) const;
    int integer(const std::string& key, int fallback = 0) const;
    bool boolean(const std::string& key, bool fallback = false) const;
};

}  // namespace eng
