/*
 * Turns removed tiles into combo counts and points. onTileRemoved raises the combo and restarts
 * its window at the second tile of a picture, while tick, called once per frame, ends the combo
 * when the window has passed. The two share the combo and its tick count, and changes made between
 * two ticks are reported together by the next one.
 */
#include "game/rules/level/ComboScore.h"

#include "game/core/JsonRead.h"

#include <algorithm>
#include <cstdio>

namespace {
std::string pointText(float x, float y) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%f,%f)", x, y);
    return buf;
}
}  // namespace

// Combo 0 or 1 gives 10 points, 5 gives 50, 9 gives 90, and 10 or more stays at 110.
int ComboScore::pointsForCombo(int combo) {
    if (combo < 0) return 0;
    if (combo <= 1) return 10;
    if (combo <= 9) return 10 * combo;
    return 110;
}

void ComboScore::addComboTime() {
    comboTicks_ = 0;
    // Tested before the increment, so a streak is counted once, as it goes from 9 to 10.
    if (combo_ == 9) ++tenComboTimes_;
    ++combo_;
}

ComboScore::RemovalOutcome ComboScore::onTileRemoved(int pictureId, float x, float y) {
    RemovalOutcome out;
    int n = pairCounters_[pictureId] + 1;
    pending_.push_back(pointText(x, y));
    if (n > 1) {
        addComboTime();
        // Tiles removed out of pair order (bombs, fire) leave more than two pending: the pair
        // still counts for the combo but scores nothing.
        if (pending_.size() == 2) {
            if (combo_ > 1) {
                out.showCombo = true;
                out.combo = combo_;
                out.comboPosition = pending_.front();
                pending_.erase(pending_.begin());
            }
            for (const std::string& pos : pending_) {
                // At combo 1 both positions score 10 points. At combo 3 the first position went to
                // the combo pop-up, so the other scores alone, doubled: 30 * 2 = 60.
                int points = calculScore() * (combo_ > 1 ? 2 : 1);
                totalScore_ = JsonRead::addSaturated(totalScore_, points);
                out.scores.push_back({points, pos, combo_});
            }
        }
        pending_.clear();
        n = 0;
    }
    pairCounters_[pictureId] = n;
    return out;
}

ComboScore::TickOutcome ComboScore::tick() {
    TickOutcome out;
    const float w = static_cast<float>(comboWindow_ * 60);
    // The comparison is strict: with a 2-second window the combo survives at 120 ticks and ends at
    // 121.
    if ((w - static_cast<float>(comboTicks_)) / w < 0.f) combo_ = 0;
    ++comboTicks_;

    if (combo_ != lastReportedCombo_) {
        out.comboChanged = true;
        out.combo = combo_;
        if (comboSoundsEnabled_) {
            if (combo_ != 0 && comboSoundAllowed_) out.comboSound = std::min(combo_, 10);
            // Turning the sound off through setComboSoundAllowed therefore silences just the next
            // combo change.
            comboSoundAllowed_ = true;
        }
    }
    lastReportedCombo_ = combo_;
    comboWindow_ = combo_ < 10 ? 2 : 5;
    return out;
}
