#pragma once

#include "game/ui/BaseDialogLayer.h"

namespace eng {
class LabelBMFont;
class Sprite;
}  // namespace eng
class BaseButton;

// Sells challenge scrolls for gems: the scroll in its turning glow, the pack size, how many the
// player owns, and the buy button. Short of gems, the shop opens on its gems tab.
class ScrollTenLvLayer : public BaseDialogLayer {
public:
    static ScrollTenLvLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void pressBtn(BaseButton* button);
    void waitRefreshItemsMsg(eng::Ref*);

    // The owned-count badge's text, or "" while it is hidden (no scroll owned).
    std::string ownedText() const;

private:
    ScrollTenLvLayer() = default;

    eng::Sprite* panel_ = nullptr;
    eng::Vec2 centre_;
    eng::Sprite* badge_ = nullptr;
    eng::LabelBMFont* owned_ = nullptr;
};
