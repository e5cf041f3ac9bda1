#pragma once

#include <vector>

#include "game/rules/daily/CheckInRules.h"
#include "game/ui/BaseDialogLayer.h"

namespace eng {
class Sprite;
}
class BaseButton;

// The daily check-in dialog: a month of day cells; one button collects every waiting day,
// stamps the cells 0.8 s apart and then opens the reward reveal, whose OK also closes this
// dialog. Its closing posts "CloseRewardLayerMsg" so the map goes on with its start-up.
class RewardLayer : public BaseDialogLayer {
public:
    ENG_CREATE_FUNC(RewardLayer)
    ~RewardLayer() override;
    bool init() override;
    void onExit() override;

    // Advances the calendar (saving when it moved) and says whether the dialog must open.
    static bool CheckIns();
    static void initCheckIns();
    static std::vector<int> splitLocalDate(int64_t t);

    void showInfo();
    void showReward(eng::Sprite* grid);
    void pressBtn(BaseButton* button);
    void showRewardDialog();
    void getOKSound();

    // Entries collected by the last press (what the reveal shows).
    const std::vector<CheckInRules::Collected>& collected() const { return collected_; }

protected:
    RewardLayer() = default;

private:
    eng::Sprite* bg_ = nullptr;
    eng::Vec2 c_;
    std::vector<CheckInRules::Collected> collected_;
};
