/*
 * Counts the seconds down; each one takes 61 steps, 60 that count and one that resets ticks_.
 */
#include "game/level/MagicTimeCountdown.h"

MagicTimeCountdown::Step MagicTimeCountdown::step() {
    if (seconds_ <= 0) return Step::Zero;
    if (ticks_ + 1 <= 60) {
        ++ticks_;
        return Step::Running;
    }
    ticks_ = 0;
    --seconds_;
    return seconds_ == 0 ? Step::Zero : Step::Tick;
}
