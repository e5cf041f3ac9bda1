#pragma once

#include <array>
#include <string>

#include "engine/math/Geometry.h"

// What the pages of the running game hand each other: a plain value, owned by the game's scene
// for the run. Documents (configuration, level sets, save) are not in it, and neither is what
// the stage itself can answer (which dialog is open).
struct RunState {
    int level = 0;          // the level being played, or about to start
    bool tenLevel = false;  // levels come from the ten-level set
    int pageID = 0;         // the page shown last (set when a page change is asked for)
    int guideStep = 0;
    float blocksScale = 0.f;
    int effectLv = 0;
    eng::Vec2 tableViewOffset{0.f, 0.f};  // where the ten-level list was scrolled to
    int gameOverStatus = 0;
    std::string powerCDStr;
    bool guideTenLv = false;           // the ten-level tour runs
    bool luckySpinGuideOpen = false;   // the lucky-spin tour is to open on the map
    bool tenLvGuideOpen = false;       // the ten-level tour is to open on the map
    bool paused = false;               // the pause dialog holds the level (sound stays off)
    // Buff selection slots: 0 "buff_addTime", 1 "buff_ovix", 2 "buff_easy"; 1 chosen, 0 not.
    std::array<int, 3> buffSlots{0, 0, 0};

    void setBuffSelected(int slot, int v);
    int getBuffSelected(int slot) const;
    void clearBuffSelected() { buffSlots = {0, 0, 0}; }

    // The value of the running game: the one the scene installed, else (no game scene yet, as
    // in tests and tools) a value of its own. Tests reset it with `RunState::current() = {};`.
    static RunState& current();
    // The scene hands in the value it owns, and takes it back (null) when it goes; the value
    // it held stays readable for what is torn down after it.
    static void install(RunState* owned);
};
