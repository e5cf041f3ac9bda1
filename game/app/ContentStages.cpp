/*
 * Keeps one process-wide record of which content stages have arrived. It begins at kAll;
 * startWithFirstStage() drops it to kStart, overwriting earlier setArrived() calls, which
 * afterwards raise it again.
 */
#include "game/app/ContentStages.h"

#include <algorithm>

#include "game/core/GameIds.h"

namespace {

int g_arrived = ContentStages::kAll;
bool g_staged = false;
ContentStages::WaitListener g_waitListener = nullptr;

}  // namespace

int ContentStages::arrived() { return g_arrived; }

// Clamps to 0..kAll, then keeps the larger value: 0 reported after 1 leaves 1, and 7 counts as 2.
void ContentStages::setArrived(int stage) { g_arrived = std::max(g_arrived, std::clamp(stage, 0, int(kAll))); }

void ContentStages::startWithFirstStage() {
    g_arrived = kStart;
    g_staged = true;
}

bool ContentStages::staged() { return g_staged; }

void ContentStages::reset() {
    g_arrived = kAll;
    g_staged = false;
    g_waitListener = nullptr;
}

int ContentStages::neededFor(int pageID, int level, bool tenLevel) {
    switch (pageID) {
        case idOf(PageID::Title): return kStart;
        case idOf(PageID::FirstMap):
        case idOf(PageID::Map): return kPlay;
        // Level 1 with tenLevel set needs kAll, like the later levels.
        case idOf(PageID::Level): return level == 1 && !tenLevel ? kPlay : kAll;
        default: return kAll;
    }
}

void ContentStages::setWaitListener(WaitListener listener) { g_waitListener = listener; }

void ContentStages::tellWaiting(bool waiting) {
    if (g_waitListener) g_waitListener(waiting);
}
