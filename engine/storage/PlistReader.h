#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/PlistValue.h"
#include "engine/base/Value.h"

namespace eng {

// Reads XML property lists (sprite sheets, particle settings). The accepted subset is written
// down in docs/plist-formats.md: dict, array, string, integer, real, true, false (data and date
// are kept as text). Files are stored plain (decode flag 1).
class PlistReader {
public:
    // The root dictionary as plain data; empty (and a log line) when the file is missing, not
    // well-formed, or its root is not a dictionary.
    static std::optional<PlistValue> parseFile(const std::string& path);
    static std::optional<PlistValue> parseText(const std::string& xml, const std::string& nameForLog);

    // The same as the engine's value tree (autoreleased), for callers that keep dictionaries.
    static Dictionary* readFile(const std::string& path);
    static Dictionary* readText(const std::string& xml, const std::string& nameForLog);

    // Every number in a geometric text, in order: "{{2,3},{40,50}}" gives 2, 3, 40, 50.
    static std::vector<float> numbers(const std::string& text);
};

}  // namespace eng
