#pragma once

#include <string>
#include <vector>

#include "game/rules/level/ResultRules.h"
#include "game/ui/BaseDialogLayer.h"

namespace eng {
class Armature;
class LabelBMFont;
class Sprite;
enum class MovementEventType;
}  // namespace eng
class BaseButton;

// The result of a level: writes a win into the save (stars, bests, totals, unlocks, rewards and
// the daily-quest counters), resets a lost ten-level challenge, reports to the host, and shows
// the win or loss panel with its animations and buttons.
class GameOverLayer : public BaseDialogLayer {
public:
    static GameOverLayer* create();
    ~GameOverLayer() override;
    bool init() override;
    void onExit() override;

    // The numbers of the level; a win is saved here at once, so quitting during the
    // animations keeps it.
    void showInfo(int score, int usedTime, int star, int tenComboTimes);
    void saveData();

    void delayShowInfo(float dt);
    void successEffect();
    void failedEffect();
    void buildPanel(float dt);
    void startScheduShowScore(float dt);
    void scheduShowScore(float dt);
    void showReward();
    void newScoreRecordAction();

    void pressBtn(BaseButton* button);
    void openNextLv();
    void exitGame();
    void keyBackClicked() override { exitGame(); }

    // The dialog's own priority: its buttons, added after it, are served first.
    static constexpr int kButtonPriority = -1;
    enum ButtonId { kExit = 0, kNext = 1, kReplay = 2 };
    static constexpr int kPanelTag = 177;

    int getStar() const { return star_; }
    int getScore() const { return score_; }
    bool isNewRecord() const { return newRecord_; }
    int shownScore() const { return shownScore_; }
    int countStep() const { return step_; }
    const std::vector<ResultRules::RewardEntry>& rewards() const { return rewards_; }
    eng::Sprite* panel() const { return panel_; }

protected:
    GameOverLayer() = default;

private:
    void loadRes();
    void buildWinPanel();
    void buildLossPanel();
    // With a native ad on the lower half: the loss panel above it, inside the visible area.
    void placeAboveNativeAd();
    void visibleAreaChanged(const eng::Vec2& centreShift) override;
    BaseButton* addButton(const char* normal, const char* pressed, int id, const eng::Vec2& at, bool topAnchor);
    void addStar(int k, const eng::Vec2& at);
    void successMovement(eng::Armature* armature, eng::MovementEventType type, const std::string& id);
    int levelId() const;

    int score_ = 0;
    int usedTime_ = 0;
    int star_ = 0;
    int tenComboTimes_ = 0;
    int level_ = 0;
    bool tenLevel_ = false;
    bool saved_ = false;
    bool newRecord_ = false;
    bool aboveAd_ = false;
    int shownScore_ = 0;
    int step_ = 1;
    int starSound_ = 0;
    std::vector<ResultRules::RewardEntry> rewards_;
    std::vector<std::string> armatureFiles_;
    std::string starSheet_;
    eng::Sprite* panel_ = nullptr;
    eng::LabelBMFont* scoreLabel_ = nullptr;
};
