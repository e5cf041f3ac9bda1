#pragma once

#include <string>

#include "game/rules/map/ChapterRules.h"
#include "game/ui/BaseDialogLayer.h"

namespace eng {
class Scale9Sprite;
}
class BaseButton;

// The dialog that opens a chapter lock, by the player's total stars or by gems.
class UnlockChapterLayer : public BaseDialogLayer {
public:
    static UnlockChapterLayer* create();
    ~UnlockChapterLayer() override;
    bool init() override;

    void showInfo(int level, int starsNeeded, int price, const std::string& name);
    void pressBtn(BaseButton* button);

private:
    UnlockChapterLayer() = default;
    // Opens the chapter as the chapter rules decide; a refusal says why (and offers the shop).
    void unlock(ChapterRules::Pay pay);

    eng::Scale9Sprite* panel_ = nullptr;
    eng::Vec2 panelCentre_;
    int lv_ = 0;
    int price_ = 0;
    int starsNeeded_ = 0;
};
