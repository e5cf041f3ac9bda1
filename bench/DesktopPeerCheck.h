#pragma once
// The board check as desktop link games do it, kept as the yardstick for ours: the game keeps a
// grid of picture numbers; the check scans the tiles column by column, lists each picture's
// tiles (room for four copies, as those games deal pictures in fours), and for each tile tries
// the later listed tiles of its picture with the straight, one-turn and two-turn path tests,
// stopping at the first link. A fifth or later copy of a picture is never listed, so pairs
// among such copies are missed. Looks among the free tiles, as the game's own check does.

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/rules/board/Board.h"
#include "game/rules/board/BoardSearch.h"

class DesktopPeerCheck {
  public:
    static constexpr int kCopies = 4;

    // Most free copies of one picture on `b`, from the game's own free set: above kCopies the
    // peer may miss a pair, nowhere else.
    static int mostFreeCopies(const Board& b) {
        std::map<int, int> copies;
        int most = 0;
        for (int h : BoardSearch::freeSet(b)) most = std::max(most, ++copies[b.tile(h).id]);
        return most;
    }

    // The grid is the desktop game's own state, made once here; the check reads nothing else.
    explicit DesktopPeerCheck(const Board& b) : columns_(b.columns()), rows_(b.rows()) {
        grid_.assign(b.cellCount(), kEmpty);
        std::map<int, int> numbers;
        for (int g = 0; g < b.cellCount(); ++g) {
            const int h = b.handleAt(g);
            if (h < 0) continue;
            const BoardTile& t = b.tile(h);
            if (t.status == TileStatus::Removing) continue;
            const bool free = t.type == BoardTile::kOrdinary && t.status == TileStatus::OnBoard && !t.locked() && !t.coverIs(CoverKind::Freezing);
            if (!free) {
                grid_[g] = kWall;
                continue;
            }
            auto [it, added] = numbers.emplace(t.id, int(numbers.size()));
            grid_[g] = it->second;
        }
        count_.assign(numbers.size(), 0);
        slots_.assign(numbers.size() * kCopies, 0);
    }

    // The first pair found, as tile numbers in column-scan order; none when nothing links (or
    // only unlisted copies would).
    std::optional<std::pair<int, int>> firstLinkable() {
        std::fill(count_.begin(), count_.end(), 0);
        for (int x = 0; x < columns_; ++x)
            for (int y = 0; y < rows_; ++y) {
                const int p = grid_[y * columns_ + x];
                if (p >= 0 && count_[p] < kCopies) slots_[p * kCopies + count_[p]++] = y * columns_ + x;
            }
        for (int x = 0; x < columns_; ++x)
            for (int y = 0; y < rows_; ++y) {
                const int g = y * columns_ + x, p = grid_[g];
                if (p < 0) continue;
                const int* slots = &slots_[p * kCopies];
                int k = 0;
                while (k < count_[p] && slots[k] != g) ++k;
                for (++k; k < count_[p]; ++k)
                    if (connect(x, y, slots[k] % columns_, slots[k] / columns_)) return std::pair{g, slots[k]};
            }
        return std::nullopt;
    }

  private:
    static constexpr int kEmpty = -1;  // no tile, or one being removed
    static constexpr int kWall = -2;   // a tile that may not pair: block, iced, freezing, frozen

    bool empty(int x, int y) const {
        return x >= 0 && y >= 0 && x < columns_ && y < rows_ && grid_[y * columns_ + x] == kEmpty;
    }
    // Every cell strictly between two cells of one row or column is empty.
    bool clear(int x1, int y1, int x2, int y2) const {
        if (x1 == x2) {
            for (int y = std::min(y1, y2) + 1; y < std::max(y1, y2); ++y)
                if (!empty(x1, y)) return false;
            return true;
        }
        for (int x = std::min(x1, x2) + 1; x < std::max(x1, x2); ++x)
            if (!empty(x, y1)) return false;
        return true;
    }
    bool straight(int x1, int y1, int x2, int y2) const { return (x1 == x2 || y1 == y2) && clear(x1, y1, x2, y2); }
    bool oneTurn(int x1, int y1, int x2, int y2) const {
        if (x1 == x2 || y1 == y2) return false;
        return (empty(x1, y2) && clear(x1, y1, x1, y2) && clear(x1, y2, x2, y2)) ||
               (empty(x2, y1) && clear(x1, y1, x2, y1) && clear(x2, y1, x2, y2));
    }
    // Two turns: walk out from the first tile over empty cells; from one of them the second
    // tile is in sight straight or round one corner.
    bool twoTurns(int x1, int y1, int x2, int y2) const {
        static constexpr int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d)
            for (int x = x1 + dx[d], y = y1 + dy[d]; empty(x, y); x += dx[d], y += dy[d])
                if (straight(x, y, x2, y2) || oneTurn(x, y, x2, y2)) return true;
        return false;
    }
    bool connect(int x1, int y1, int x2, int y2) const {
        return straight(x1, y1, x2, y2) || oneTurn(x1, y1, x2, y2) || twoTurns(x1, y1, x2, y2);
    }

    int columns_, rows_;
    std::vector<int> grid_;   // picture number per cell, or kEmpty / kWall
    std::vector<int> count_;  // listed tiles per picture
    std::vector<int> slots_;  // their tile numbers, kCopies per picture
};
