#pragma once

#include "game/level/MagicTimeCountdown.h"
#include "game/ui/BaseDialogLayer.h"

namespace eng {
class Bool;
class LabelBMFont;
class ProgressTimer;
class Sprite;
}  // namespace eng
class BaseButton;
struct SaveChange;

// The time-up offer: when the clock first runs out with tiles left, ten seconds to buy ten more
// seconds with gems or to spend a pass-level scroll that clears the board. Declining, closing
// or letting the countdown run out ends the level lost. The HUD is paused while it is open and
// hears the answer as "MagicTimeLayerMsg": 0 declined or expired, 1 ten seconds, 2 passed.
class MagicTimeLayer : public BaseDialogLayer {
public:
    static constexpr const char* kAnimationFile = "gameover2/ani_passlv.ExportJson";

    enum class Phase {
        Checking,    // waiting for the board to say whether tiles remain
        Announcing,  // "time is up" passes over the screen
        Offering,    // the offer with its countdown
        Closing,     // declined or expired: the answer follows a second later
    };

    static MagicTimeLayer* create();
    ~MagicTimeLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void waitIsHaveLinkSpriteMsg(eng::Bool* tilesLeft);
    void waitResumeMagicTimeMsg(eng::Bool* resume);
    void waitShowItemsLayerMsg(eng::Ref* shown);
    void pressBtn(BaseButton* button);
    void useTimeItems(int type, int amount);
    void scheduCD(float dt);

    Phase phase() const { return phase_; }
    bool isFrozen() const { return frozen_; }
    const MagicTimeCountdown& countdown() const { return countdown_; }
    eng::ProgressTimer* ring() const { return ring_; }
    eng::LabelBMFont* secondsLabel() const { return seconds_; }
    eng::Sprite* panel() const { return bg_; }
    static int tenSecondsPrice();

private:
    MagicTimeLayer();
    void delayCheckLinkSprite(float dt);
    void showOffer();
    void buildOffer();
    BaseButton* addOfferButton(const char* file, int id, eng::Vec2 at, const char* icon, float iconScale,
                               const std::string& amount);
    void freeze();
    void delayShowItemsBar(float dt);
    void closeLater();
    void delayReleaseLayer(float dt);
    void finish(const SaveChange& change);

    Phase phase_ = Phase::Checking;
    MagicTimeCountdown countdown_;
    bool frozen_ = false;
    eng::Sprite* bg_ = nullptr;
    eng::ProgressTimer* ring_ = nullptr;
    eng::LabelBMFont* seconds_ = nullptr;
};
