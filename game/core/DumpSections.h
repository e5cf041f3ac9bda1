#pragma once

#include <json/json.h>

#include <functional>
#include <string>

// The sections screens add to the state dump while they are up: the level page, the board, the map
// and the save document each register a provider under their key ("level", "board", "map", "save")
// and put an empty one back when they go. The dump itself is built by the app (StateDump).
class DumpSections {
public:
    using Section = std::function<Json::Value()>;

    // An empty provider removes the key.
    static void set(const std::string& key, Section provider);
    static void clear();

    static bool has(const std::string& key);
    // The section's value now; null when nothing provides the key.
    static Json::Value value(const std::string& key);
};
