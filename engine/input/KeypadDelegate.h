#pragma once

namespace eng {

// Receives the back key (Escape/Backspace on the desktop, the back button on a phone).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace eng
