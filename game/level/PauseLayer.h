#pragma once

#include "game/ui/BaseDialogLayer.h"

namespace eng {
class Sprite;
}
class BaseButton;

// The pause dialog: freezes the whole game (the director stops every callback and action) and
// offers resume, replay, home and the sound switch; the host may show a native advert on it.
class PauseLayer : public BaseDialogLayer {
public:
    static PauseLayer* create();
    ~PauseLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void showInfo2();
    void scheduPauseGame(float dt);
    void resumeGame();
    void pressBtn(BaseButton* button);
    void keyBackClicked() override { resumeGame(); }

    // The dialog's own priority: its buttons, added after it, are served first.
    static constexpr int kButtonPriority = -1;
    enum ButtonId { kHome = 0, kResume = 1, kReplay = 2, kSound = 3 };

    BaseButton* soundSwitch() const { return sound_; }
    eng::Sprite* panel() const { return panel_; }
    static const char* soundImage(bool on) { return on ? "pause2/radio_btn_0.png" : "pause2/radio_btn_1.png"; }

protected:
    PauseLayer() = default;

private:
    BaseButton* addButton(const char* normal, const char* pressed, int id, const eng::Vec2& at);
    void flipSound();

    eng::Sprite* panel_ = nullptr;
    BaseButton* sound_ = nullptr;
    bool leaving_ = false;  // home, replay or resume chosen
};
