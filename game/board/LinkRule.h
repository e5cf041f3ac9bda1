#pragma once

#include <vector>

#include "game/board/Board.h"

// The link rule: two equal usable pictures join when a path of at most three straight
// segments runs between them over empty cells (or cells whose tile is being removed),
// the ring included. The search order fixes which path is found, and so the bolt drawn.
class LinkRule {
public:
    using Path = std::vector<BoardCell>;

    explicit LinkRule(const Board& board) : board_(board) {}

    // Both cells hold ordinary, usable, unlocked tiles with the same picture.
    bool isLinkPlus(BoardCell a, BoardCell b) const;
    // A path may cross this cell.
    bool isLink(BoardCell c) const;
    bool oneLine(BoardCell a, BoardCell b, Path& path, bool checkStart, bool checkEnd) const;
    bool twoLine(BoardCell a, BoardCell b, Path& path) const;
    bool threeLinePlus(BoardCell a, BoardCell c1, BoardCell c2, BoardCell b, Path& path) const;
    bool threeLine(BoardCell a, BoardCell b, Path& path) const;
    // The whole rule; a is the earlier selection. The path lists every segment's two ends.
    bool isLink(BoardCell a, BoardCell b, Path& path) const;

    // First cell, every turn (a cell listed twice in a row), last cell.
    static std::vector<BoardCell> keyPoints(const Path& path);

private:
    const Board& board_;
};
