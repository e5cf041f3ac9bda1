#pragma once

#include <utility>
#include <vector>

#include "game/rules/board/Board.h"

// The timed hazards and the two board buffs, as changes to the board.
class Hazards {
public:
    struct Spawn {
        bool playSound = false;
        std::vector<std::pair<int, int>> tiles;  // (tile number, index into the picture list)
    };
    // One mushroom spawn of `dui` pairs into empty usable cells; pictures are indices into
    // the catalogue of `pictureCount` entries. An odd number of free cells spawns nothing,
    // and so does an empty catalogue.
    static Spawn scheduleMushroom(const Board& b, int dui, int pictureCount);

    // Freeze placement tests: no covered usable tile among the inner neighbours and at least
    // two free ones; `list` receives the free neighbours' cells.
    static bool get4UsablePoint(const Board& b, BoardCell c, std::vector<BoardCell>& list);
    static bool get8UsablePoint(const Board& b, BoardCell c, std::vector<BoardCell>& list);
    // One freeze pass: up to `count` tiles get the freezing cover; returns their handles.
    static std::vector<int> scheduleFreeze(Board& b, int count);

    // The ovix buff: the first matching usable pair in board order becomes a buffed bonus
    // pair (id 150). Returns the pair, or (-1, -1).
    static std::pair<int, int> buffOvix(Board& b);
    // The easy buff: up to five pictures, in catalogue order, become picture 131.
    static std::vector<int> buffEasy(Board& b, const std::vector<int>& catalogueIds);

    static constexpr int kEasyId = 131;
    static constexpr int kOvixId = 150;
};
