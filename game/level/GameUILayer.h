#pragma once

#include <json/json.h>

#include <string>

#include "engine/scene/Layer.h"
#include "game/core/GameIds.h"
#include "game/rules/board/Grid.h"
#include "game/rules/level/ComboScore.h"
#include "game/rules/level/LevelClock.h"
#include "game/ui/EdgeFollower.h"

namespace eng {
class Armature;
class Bool;
class Integer;
class LabelBMFont;
class ProgressTimer;
class Sprite;
enum class MovementEventType;
}  // namespace eng
class BaseButton;

// The heads-up layer of a level: level number, the frame-counted clock with its time bar and
// star marks, the pause button and the four item buttons. It owns the clock, the combo and the
// score, starts the chosen buffs and turns the end of play into "GameOverMsg".
class GameUILayer : public eng::Layer {
public:
    static GameUILayer* create();
    ~GameUILayer() override;
    bool init() override;

    // Board geometry and tile container from the level page; starts a tutorial when one is due.
    void setParameter(const Grid& grid, eng::Node* tiles);

    void onEnter() override;
    void onExit() override;

    void waitGameStatusMsg(eng::Integer* status);
    void waitLinkSpriteRemoveMsg(eng::Ref* tile);
    void waitRefreshItemsMsg(eng::Ref* unused);
    void waitPauseOrResumeMsg(eng::Integer* pause);
    void waitMagicTimeLayerMsg(eng::Integer* answer);
    void waitUseBombItemsMsg(eng::Ref* unused);
    void waitIsPlayComboSoundEffectMsg(eng::Bool* allowed);

    void scheduGameTime(float dt);
    void scheduComboTime(float dt);
    void checkBuff(float dt);
    void delayPostBuffOvixMsg(float dt);
    void delayPostBuffEasyMsg(float dt);
    void buffAddTimeCallBack();
    void scheduBuffAddTime(float dt);
    void timeOver();

    void pressBtn(BaseButton* button);
    // The back key (Escape on the desktop) pauses play as the pause button does, while no dialog
    // is open over the level; the pause dialog's own back key resumes.
    void keyBackClicked() override;
    void useItems(ItemID item);
    int getItemPrice(const std::string& name) const;

    // "99+" beyond 99, shown smaller.
    static std::string countText(int count);
    static float countScale(int count);

    // The "level" member of a state dump.
    Json::Value stateJson() const;

    // Read by tests and the dump.
    const LevelClock& clock() const { return clock_; }
    const ComboScore& combo() const { return combo_; }
    int gameStatus() const { return gameStatus_; }
    bool isBuffAddTimeRunning() const { return buffAddTimeRunning_; }
    int buffTicks() const { return buffTicks_; }
    BaseButton* itemButton(ItemID item) const {
        const int i = idOf(item) - idOf(ItemID::Find);
        return i >= 0 && i < 4 ? items_[i] : nullptr;
    }
    eng::Sprite* starMark(int i) const { return (i >= 0 && i < 3) ? stars_[i] : nullptr; }
    eng::ProgressTimer* timeBar() const { return timeBar_; }
    eng::ProgressTimer* addTimeBar() const { return addTimeBar_; }
    eng::LabelBMFont* timeLabel() const { return timeLabel_; }
    eng::Sprite* timeUpOverlay() const { return timeUp_; }
    eng::Armature* bombArmed() const { return bombArmed_; }

    static constexpr const char* kItemEffectFile = "gameui2/ani_item-effect.ExportJson";
    static constexpr const char* kAddTimeFile = "action2/ani_addtime.ExportJson";
    // The white disc of the clock badge on "gameui2/progress_bar_2.png" that the time label sits on.
    static constexpr float kClockDiscWidth = 42.f;

protected:
    GameUILayer();

private:
    void readLevel();
    void buildHud();
    void createItemsCount(BaseButton* button, int count);
    void refreshCounts();
    void startClock();
    void stopClock();
    void endOfPlay();
    void stopWarning();
    void showTime(int seconds);
    void addTimeMovement(eng::Armature* armature, eng::MovementEventType type, const std::string& id);
    void openPurchase(const std::string& item);

    int level_ = 0;
    bool tenLevel_ = false;
    int levelTime_ = 0;
    int star2_ = 0;
    int star3_ = 0;
    float gridHeight_ = 0.f;
    float gridScale_ = 1.f;
    LevelClock clock_{0, 0, 0};
    ComboScore combo_;
    int buffTicks_ = 0;
    int gameStatus_ = 0;
    bool ended_ = false;
    bool buffAddTimeRunning_ = false;
    Grid grid_;
    eng::Node* tiles_ = nullptr;  // the board's, not owned

    eng::LabelBMFont* timeLabel_ = nullptr;
    eng::ProgressTimer* timeBar_ = nullptr;
    eng::ProgressTimer* addTimeBar_ = nullptr;
    eng::Armature* addTime_ = nullptr;
    eng::Sprite* stars_[3] = {nullptr, nullptr, nullptr};
    BaseButton* pause_ = nullptr;
    BaseButton* items_[4] = {nullptr, nullptr, nullptr, nullptr};
    eng::Armature* bombArmed_ = nullptr;
    eng::Sprite* timeUp_ = nullptr;
    EdgeFollower edges_;  // the top bar and the item row
    void coverWithTimeUp();
};
