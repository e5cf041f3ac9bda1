#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Armature;
class LabelTTF;
class Scale9Sprite;
}  // namespace eng
class BaseButton;

// The mascot's speech box that every tutorial talks through. A full-screen button behind it
// takes the player's tap; a new text can only be tapped away after a second, so a quick double
// tap never skips a step unread.
class NewPlayerDialogBox : public eng::Node {
public:
    enum Mode { kIn = 0, kNow = 1, kAway = 2 };
    static constexpr float kTapDelay = 1.0f;

    static NewPlayerDialogBox* create();
    ~NewPlayerDialogBox() override;

    // Builds the box, hidden below the screen, with its full-screen button at `priority`.
    void showInfo(int priority);
    // kIn animates the box in with the text, kNow shows it at once, kAway sends it off.
    void showInfo(int mode, const std::string& text, float offsetY);
    void pressBtn(BaseButton* button);
    // While `held` answers true a tap on the box does nothing.
    void setHeld(std::function<bool()> held) { held_ = std::move(held); }
    // Lays the box out again for a visible area that moved by `shift`: the full-screen button
    // covers the new area and the box keeps its place above the bottom edge, centred.
    void relayout(eng::Vec2 shift);

    eng::Scale9Sprite* getBox() const { return box_; }
    // Design rectangle the box and its mascot take with `text` at the vertical offset.
    eng::Rect footprint(const std::string& text, float offsetY);
    // Compact: the mascot, smaller, stands beside the box instead of on it, for a band too low
    // for the two stacked. Takes effect with the next text.
    void setCompact(bool on) { compact_ = on; }
    bool isCompact() const { return compact_; }
    bool isTouchable() const { return touchable_; }
    const std::string& text() const { return text_; }

protected:
    NewPlayerDialogBox() = default;

private:
    void fit(const std::string& text);
    void coverScreen();
    // Where the box's bottom centre stands across: the middle of the screen, moved right by
    // half the mascot when it stands beside the box.
    float boxX() const;
    float sideWidth() const;

    eng::Scale9Sprite* box_ = nullptr;
    eng::Armature* mascot_ = nullptr;
    eng::LabelTTF* label_ = nullptr;
    BaseButton* button_ = nullptr;
    bool touchable_ = false;
    bool compact_ = false;
    std::string text_;
    std::function<bool()> held_;
};
