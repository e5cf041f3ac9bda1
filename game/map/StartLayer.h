#pragma once

#include <array>
#include <string>

#include "game/ui/BaseDialogLayer.h"

namespace eng {
class Armature;
class LabelBMFont;
class LabelTTF;
class Sprite;
enum class MovementEventType;
}  // namespace eng
class BaseButton;

// The level start dialog: level number, time, stars and star-reward progress, lucky-spin
// progress, the three buffs to equip, and the start button that spends power and opens the
// level. Buffs are paid when equipped and given back when unequipped or when the dialog closes
// without starting.
class StartLayer : public BaseDialogLayer {
public:
    // Buff states.
    static constexpr int kEquippedCoins = 1;
    static constexpr int kPriced = 2;
    static constexpr int kEquippedOwned = 3;
    static constexpr int kOwned = 4;

    static StartLayer* create();
    ~StartLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void pressBtn(BaseButton* button);
    bool buyBuff(const std::string& name, int index, int state);
    void giveBackBuffAndCoin();
    int getBuffStatus(const std::string& name) const;
    int getBuffGuideStatus(const std::string& name) const;
    std::string getBuffInfo(const std::string& name) const;
    int getBuffCount(const std::string& name) const;
    static std::string getBuffNameByIndex(int index);
    void waitRefreshItemsMsg(eng::Ref*);

    int buffState(int index) const { return buffStates_[static_cast<std::size_t>(index)]; }
    bool isStarted() const { return started_; }
    int levelTime() const { return levelTime_; }
    std::string infoText() const;
    std::pair<std::string, std::string> timeTexts() const;
    // The level's time plate (left of the "READY" words, then in the middle once they are gone).
    const eng::Sprite* timePlate() const { return timePlate_; }

private:
    // Lays the tutorial that is due over the dialog, if any.
    void launchGuide();
    StartLayer() = default;
    void addPageBtn();
    void addItemsBuyBtn();
    void addStarAndRainbow();
    void addOtherInfo();
    void createItemsCount(BaseButton* button, const std::string& name, int index, bool visible);
    void buffInfoFlagAction(bool equipped, bool animate, BaseButton* button);
    void startGame();
    void delayToStartGame(eng::Node* icon);
    void delayToStartGame_0();
    void armatureCallBack(eng::Armature* a, eng::MovementEventType type, const std::string& movement);
    void showInfoText(const std::string& text);

    eng::Sprite* panel_ = nullptr;
    BaseButton* startBtn_ = nullptr;
    int levelTime_ = 0;
    std::array<int, 3> buffStates_{0, 0, 0};
    std::array<eng::LabelBMFont*, 3> countLabels_{};
    std::array<BaseButton*, 3> buffBtns_{};
    eng::LabelTTF* info_ = nullptr;
    float infoWidth_ = 0.f;
    eng::Sprite* marker_ = nullptr;
    eng::LabelBMFont* minutes_ = nullptr;
    eng::Sprite* timePlate_ = nullptr;
    eng::LabelBMFont* seconds_ = nullptr;
    bool started_ = false;
    bool launched_ = false;
};
