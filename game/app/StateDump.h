#pragma once

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

// The state dump: one JSON object that tests, tools and bug reports read. The frame shell fills
// frame, clock, page and overlays and the settings store; the level page, the board and the save
// document add their sections through DumpSections (null until then).
// Layout checks read "visible" (the visible rectangle in design coordinates), "dialogs" (one entry
// per overlay: its class, the box of its panel and of each of its buttons) and "pageButtons"
// (the page's own buttons; "scrolling" marks those inside a scrolling table).
class StateDump {
public:
    static Json::Value build(int64_t frame);
    // Writes the dump (styled) as a named file: atomically over a regular file or a new name,
    // in place into a pipe or a terminal. False with a log line (and the reason in `error`).
    static bool write(const std::string& path, int64_t frame, std::string* error = nullptr);

    // Classes of the open dialogs and overlays in z order: children of the running scene that are
    // not its fixed furniture, the overlays opened on the page, and the dialogs opened inside
    // either (each right after the one that holds it). Hidden dialogs on the page are left out.
    static std::vector<std::string> overlays(eng::Scene* scene);
};
