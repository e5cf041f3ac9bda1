#pragma once

#include "game/ui/BaseDialogLayer.h"

namespace eng {
class Armature;
class Sprite;
enum class MovementEventType;
}  // namespace eng
class BaseButton;

// The ten-level entry: what the challenge is, and the start button that spends a challenge
// scroll, draws the challenge's level file, opens the 24-hour window and, after the start
// animation, changes to the ten-level page. Without a scroll it offers the scroll dialog.
class TenLvPrepareLayer : public BaseDialogLayer {
public:
    static TenLvPrepareLayer* create();
    ~TenLvPrepareLayer() override;
    bool init() override;

    void pressBtn(BaseButton* button);
    void armatureCallBack(eng::Armature* armature, eng::MovementEventType type, const std::string& movement);

    static void loadRes();
    static void unloadRes();

    // True once a scroll was spent: the dialog only waits for the page change.
    bool isStarting() const { return starting_; }

private:
    TenLvPrepareLayer() = default;
    void startChallenge();
    void changePage(float dt);

    eng::Sprite* panel_ = nullptr;
    eng::Vec2 centre_;
    BaseButton* startBtn_ = nullptr;
    bool starting_ = false;
    bool changed_ = false;
};
