#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

namespace eng {
class Dictionary;
class LabelBMFont;
class ProgressTimer;
}  // namespace eng
class BaseButton;

// One row of the quest dialog: description, a progress bar counting up to the day's counter,
// and a claim button that only reacts once the quest is finished.
class BoxBar : public eng::Sprite {
public:
    static BoxBar* create();
    void showInfo(eng::Dictionary* entry, const eng::Rect& touchRect);
    void showProgress(int type, int param, eng::ProgressTimer* timer);
    void pressBtn(BaseButton* button);

    const std::string& questID() const { return questID_; }
    int shownValue() const { return shown_; }

protected:
    BoxBar() = default;

private:
    void countUp(float dt);
    std::string questID_;
    eng::LabelBMFont* label_ = nullptr;
    int shown_ = 0;
    int target_ = 0;
    int value_ = 0;
};
