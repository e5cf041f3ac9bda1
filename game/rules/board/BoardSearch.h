#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "game/rules/board/Board.h"

// The scans over the whole board: which tiles take part, which pair links first in board
// order, and the shuffle that trades places among the free tiles.
class BoardSearch {
public:
    using Pair = std::pair<int, int>;  // handles, the earlier one in board order first
    // The tiles a check looks among: the free set (the board check, the shuffle) or the live
    // set (the hint, the bot).
    enum class Among { Free, Live };

    // Ordinary tiles not being removed, in board order.
    static std::vector<int> liveSet(const Board& b);
    // Live tiles that are not iced, freezing or frozen.
    static std::vector<int> freeSet(const Board& b);

    // The first pair i < j of the list that links, by trying every pair with the link rule.
    static std::optional<Pair> firstLinkableLiteral(const Board& b, const std::vector<int>& set);
    // The same answer, fast, from the board's compact state: the tiles whose picture has another
    // candidate, in board order, each tried against its later same pictures (a walled-in tile
    // only against the tiles it touches) with path tests on the passable masks. Stops at the
    // first pair and allocates nothing once its scratch has grown to the board. `set` is in
    // board order (as liveSet and freeSet give it). Boards wider or taller than 64 cells get
    // the literal search.
    static std::optional<Pair> firstLinkableFast(const Board& b, const std::vector<int>& set);
    static std::optional<Pair> firstLinkableFast(const Board& b, Among among);

    // Gives the free tiles a random permutation of their own tile numbers and returns the
    // moves made (handle, new tile number), in board order of the free set.
    static std::vector<std::pair<int, int>> shuffleFree(Board& b);

    // First pair in the live set with the same picture, both usable and unlocked; no path.
    static std::optional<Pair> firstMatchingPair(const Board& b);
    // As above but covers play no part (the board-wide bomb must always clear the board).
    static std::optional<Pair> firstSamePicturePair(const Board& b);
    // The bomb's partner of the tile at `handle`: the first other ordinary usable tile in
    // board order with the same picture, whatever covers it; -1 when none.
    static int bombPartner(const Board& b, int handle);
};
