#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "game/rules/board/Board.h"

// The link rule: two equal usable pictures join when a path of at most three straight
// segments runs between them over empty cells (or cells whose tile is being removed),
// the ring included. The search order fixes which path is found, and so the bolt drawn.
// `Tiles` answers tileAt(cell), columns() and rows(): the cell-indexed board in the game,
// a walk over tile nodes where that is what is measured.
template <class Tiles>
class BasicLinkRule {
public:
    using Path = std::vector<BoardCell>;

    explicit BasicLinkRule(const Tiles& board) : board_(board) {}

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
    const Tiles& board_;
};

std::vector<BoardCell> linkKeyPoints(const std::vector<BoardCell>& path);

template <class Tiles>
std::vector<BoardCell> BasicLinkRule<Tiles>::keyPoints(const Path& path) {
    return linkKeyPoints(path);
}

template <class Tiles>
bool BasicLinkRule<Tiles>::isLinkPlus(BoardCell a, BoardCell b) const {
    const BoardTile* ta = board_.tileAt(a);
    const BoardTile* tb = board_.tileAt(b);
    if (!ta || !tb) return false;
    if (ta->type != BoardTile::kOrdinary || tb->type != BoardTile::kOrdinary) return false;
    if (ta->id != tb->id) return false;
    if (ta->status != TileStatus::OnBoard || tb->status != TileStatus::OnBoard) return false;
    return !ta->locked() && !tb->locked();
}

template <class Tiles>
bool BasicLinkRule<Tiles>::isLink(BoardCell c) const {
    const BoardTile* t = board_.tileAt(c);
    return !t || t->status == TileStatus::Removing;
}

template <class Tiles>
bool BasicLinkRule<Tiles>::oneLine(BoardCell a, BoardCell b, Path& path, bool checkStart, bool checkEnd) const {
    if (a == b) return false;
    bool sameColumn = a.x == b.x, sameRow = a.y == b.y;
    if (!sameColumn && !sameRow) return false;
    // Walk from the lower coordinate to the higher; each end keeps the flag of its tile.
    bool aIsLow = sameColumn ? a.y < b.y : a.x < b.x;
    BoardCell lo = aIsLow ? a : b, hi = aIsLow ? b : a;
    bool checkLo = aIsLow ? checkStart : checkEnd;
    bool checkHi = aIsLow ? checkEnd : checkStart;
    int from = sameColumn ? lo.y : lo.x, to = sameColumn ? hi.y : hi.x;
    for (int k = from; k <= to; ++k) {
        BoardCell c = sameColumn ? BoardCell{a.x, k} : BoardCell{k, a.y};
        bool mustPass = (k != from && k != to) || (k == from && checkLo) || (k == to && checkHi);
        if (mustPass && !isLink(c)) return false;
    }
    int step = aIsLow ? 1 : -1;
    int start = sameColumn ? a.y : a.x, end = sameColumn ? b.y : b.x;
    for (int k = start;; k += step) {
        path.push_back(sameColumn ? BoardCell{a.x, k} : BoardCell{k, a.y});
        if (k == end) break;
    }
    return true;
}

template <class Tiles>
bool BasicLinkRule<Tiles>::twoLine(BoardCell a, BoardCell b, Path& path) const {
    if (a.x == b.x || a.y == b.y) return false;
    for (BoardCell c : {BoardCell{a.x, b.y}, BoardCell{b.x, a.y}}) {
        Path trial;
        if (oneLine(a, c, trial, false, true) && oneLine(c, b, trial, true, false)) {
            path.insert(path.end(), trial.begin(), trial.end());
            return true;
        }
    }
    return false;
}

template <class Tiles>
bool BasicLinkRule<Tiles>::threeLinePlus(BoardCell a, BoardCell c1, BoardCell c2, BoardCell b, Path& path) const {
    path.clear();
    return oneLine(a, c1, path, false, true) && oneLine(c1, c2, path, true, true) && oneLine(c2, b, path, true, false);
}

template <class Tiles>
bool BasicLinkRule<Tiles>::threeLine(BoardCell a, BoardCell b, Path& path) const {
    const int x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    const int columns = board_.columns(), rows = board_.rows();
    for (int i = std::min(y1, y2) + 1; i <= std::max(y1, y2) - 1; ++i)
        if (threeLinePlus(a, {x1, i}, {x2, i}, b, path)) return true;
    for (int j = std::min(x1, x2) + 1; j <= std::max(x1, x2) - 1; ++j)
        if (threeLinePlus(a, {j, y1}, {j, y2}, b, path)) return true;

    // Detours outward, nearest border of the first tile first; ties go left, up, right, down.
    enum Dir { Left, Up, Right, Down };
    std::array<std::pair<int, Dir>, 4> order = {
        {{x1, Left}, {y1, Up}, {columns - x1 - 1, Right}, {rows - y1 - 1, Down}}};
    std::stable_sort(order.begin(), order.end(), [](auto& l, auto& r) { return l.first < r.first; });
    for (auto [distance, dir] : order) {
        switch (dir) {
            case Left:
                for (int n = x1; n >= 0; --n)
                    if (threeLinePlus(a, {n, y1}, {n, y2}, b, path)) return true;
                break;
            case Up:
                for (int n = y1; n >= 0; --n)
                    if (threeLinePlus(a, {x1, n}, {x2, n}, b, path)) return true;
                break;
            case Right:
                for (int n = x1; n <= columns - 1; ++n)
                    if (threeLinePlus(a, {n, y1}, {n, y2}, b, path)) return true;
                break;
            case Down:
                for (int n = y1; n <= rows - 1; ++n)
                    if (threeLinePlus(a, {x1, n}, {x2, n}, b, path)) return true;
                break;
        }
    }
    return false;
}

template <class Tiles>
bool BasicLinkRule<Tiles>::isLink(BoardCell a, BoardCell b, Path& path) const {
    if (!isLinkPlus(a, b)) return false;
    path.clear();
    if (oneLine(a, b, path, false, false)) return true;
    path.clear();
    if (twoLine(a, b, path)) return true;
    path.clear();
    if (threeLine(a, b, path)) return true;
    path.clear();
    return false;
}


using LinkRule = BasicLinkRule<Board>;
