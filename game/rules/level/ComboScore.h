#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// Combo and score of one level, as the HUD counts them: removed tiles are paired by picture,
// each completed pair inside the combo window raises the combo, and points grow with it.
// Pure state; the HUD turns the outcomes into notifications and sounds.
class ComboScore {
public:
    struct ScorePopup {
        int score;
        std::string position;  // "(%f,%f)"
        int comboCount;
    };
    struct RemovalOutcome {
        bool showCombo = false;  // a combo pop-up at comboPosition
        std::string comboPosition;
        int combo = 0;
        std::vector<ScorePopup> scores;
    };
    struct TickOutcome {
        bool comboChanged = false;  // post the combo count
        int combo = 0;
        int comboSound = 0;  // 1..10: play that combo sound; 0: none
    };

    // One removed picture tile at a screen position.
    RemovalOutcome onTileRemoved(int pictureId, float x, float y);
    // One frame of the combo window while play runs.
    TickOutcome tick();

    // Points of one scoring step at the current combo.
    int calculScore() const { return pointsForCombo(combo_); }
    static int pointsForCombo(int combo);

    void setComboSoundAllowed(bool allowed) { comboSoundAllowed_ = allowed; }
    void disableComboSounds() { comboSoundsEnabled_ = false; }

    int combo() const { return combo_; }
    int totalScore() const { return totalScore_; }
    int tenComboTimes() const { return tenComboTimes_; }
    int comboWindowSeconds() const { return comboWindow_; }
    int comboTicks() const { return comboTicks_; }
    bool comboSoundAllowed() const { return comboSoundAllowed_; }

private:
    void addComboTime();

    int combo_ = 0;
    int lastReportedCombo_ = 0;
    int comboWindow_ = 2;
    int comboTicks_ = 120;
    int tenComboTimes_ = 0;
    int totalScore_ = 0;
    bool comboSoundAllowed_ = true;
    bool comboSoundsEnabled_ = true;
    std::unordered_map<int, int> pairCounters_;
    std::vector<std::string> pending_;
};
