#pragma once

#include <string>

namespace eng {

// A message for the person in front of the screen before any window of ours exists: a small
// system dialog with one button. False when none can be shown (no display); the caller then
// has its other way of telling.
class AlertBox {
public:
    static bool show(const std::string& title, const std::string& text);
};

}  // namespace eng
