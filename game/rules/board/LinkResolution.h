#pragma once

#include <vector>

#include "game/core/GameIds.h"
#include "game/rules/board/Board.h"
#include "game/rules/board/LinkRule.h"

// What a link, a bonus pair or a bomb does to the board. It changes the board at once and
// records, in order, the steps the tile nodes must play, so the page replays them exactly.
class LinkResolution {
public:
    struct Step {
        int handle;       // -1 for LinkAction::SilentCombo
        LinkAction kind;
    };

    explicit LinkResolution(Board& b) : b_(b) {}

    // The player's second touch: a at the earlier selection, b at the touched tile.
    bool link(BoardCell a, BoardCell b, LinkRule::Path& path);
    // The bomb item on the touched tile; false (and nothing done) when no partner exists.
    bool bombAt(BoardCell c);
    // One board-wide pair removal: LinkAction::Fire or LinkAction::SweepBomb.
    bool runBombAction(LinkAction kind);

    // A link's touch of one tile, and a removal or cover break of one tile.
    void runLinkAction(int handle);
    void runLinkAction(int handle, LinkAction kind);
    // The ice and frost beside either cell break.
    void breakIceAround(BoardCell a, BoardCell b);
    // A bonus tile at the cell takes one more matching pair along, drawn at random.
    void takeBonusPair(BoardCell c);

    const std::vector<Step>& steps() const { return steps_; }

private:
    void removePair(int first, int second, LinkAction kind);

    Board& b_;
    std::vector<Step> steps_;
};
