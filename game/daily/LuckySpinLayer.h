#pragma once

#include <string>
#include <vector>

#include "game/ui/BaseDialogLayer.h"

namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
}  // namespace eng
class BaseButton;
class PlayVideoADCallBck;

// The prize wheel opened from the world map. A turn is paid with coins, free once a day after
// enough level starts, or paid by a rewarded video. The prize is drawn and saved together with
// the charge when the turn starts, so a turn that was paid for is never lost; the wheel then
// only shows it: 0.2 s, a 9.6 s ease-out of ten turns and a part-turn, 0.3 s, the reveal.
class LuckySpinLayer : public BaseDialogLayer {
public:
    static constexpr float kStartDelay = 0.2f;
    static constexpr float kTurnSeconds = 9.6f;
    static constexpr float kRevealDelay = 0.3f;

    // Turn kinds.
    enum Kind { kNone = 0, kVideo = 1, kFree = 2, kPaid = 3 };

    static LuckySpinLayer* create();
    ~LuckySpinLayer() override;
    bool init() override;

    // The map's marker: a free turn waits or a video can be watched.
    static bool CheckIsFree();
    // The day's free turn is earned and not used.
    static bool CheckIsFree_0();
    // A wheel is on the stage (the map's back key waits for it).
    static bool isOpen() { return !onStage_.empty(); }
    // A wheel on the stage is turning (the currency bar ignores its buttons meanwhile).
    static bool isTurning();

    void onEnter() override;
    void onExit() override;

    void pressBtn(BaseButton* button);
    void playVideoADCallBck(PlayVideoADCallBck* flow);

    bool isReady() const { return ready_; }
    int drawnType() const { return drawn_; }
    int drawnSegment() const { return segment_; }
    const std::vector<int>& pool() const { return pool_; }
    // The draw pool is built from the configuration on creation; tests hand in their own.
    void setPool(std::vector<int> pool) { pool_ = std::move(pool); }
    eng::Sprite* wheel() const { return wheel_; }
    std::string textLine() const;
    std::string priceText() const;

protected:
    LuckySpinLayer() = default;

private:
    static std::vector<const LuckySpinLayer*> onStage_;
    void addInfo();
    void addBtns();
    void readData();
    void checkBtnFreeType();
    // Draws the prize and saves it with the charge of `kind`; false (nothing charged) when the
    // wheel has nothing to draw or the coins do not cover a paid turn.
    bool startTurn(Kind kind);
    void playLuckySpin();
    void playLuckySpin_0();
    void showLuckySpinReward();

    std::vector<int> pool_;
    int drawn_ = 0;
    int drawnCount_ = 0;
    int segment_ = 0;
    bool ready_ = true;
    bool free_ = false;
    Kind kind_ = kNone;
    int lastVideoStatus_ = 2;
    int price_ = 0;

    eng::Sprite* bg_ = nullptr;
    eng::Vec2 c_;
    eng::Sprite* wheel_ = nullptr;
    eng::Sprite* coin_ = nullptr;
    eng::LabelBMFont* priceLabel_ = nullptr;
    eng::LabelTTF* text_ = nullptr;
    BaseButton* videoBtn_ = nullptr;
};
