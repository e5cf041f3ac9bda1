/*
 * Finds the run's shared values through an installed pointer, with a standalone value as the
 * fallback.
 */
#include "game/core/RunState.h"

namespace {
RunState g_standalone;
RunState* g_installed = nullptr;
}  // namespace

void RunState::setBuffSelected(int slot, int v) {
    if (slot >= 0 && slot < 3) buffSlots[static_cast<std::size_t>(slot)] = v;
}

int RunState::getBuffSelected(int slot) const {
    return slot >= 0 && slot < 3 ? buffSlots[static_cast<std::size_t>(slot)] : 0;
}

RunState& RunState::current() { return g_installed ? *g_installed : g_standalone; }

void RunState::install(RunState* owned) {
    // Copied while the owner's value still exists; a second null install leaves the copy as it is.
    if (!owned && g_installed) g_standalone = *g_installed;
    g_installed = owned;
}
