/*
 * Finds tiles and matching pairs by scanning the board, and shuffles the tiles that are free to
 * move. liveSet and freeSet list tile handles in cell order; the pair searches walk a list from
 * the front, so its order decides which pair is found first. firstLinkableFast makes the same walk
 * as firstLinkableLiteral, but groups tiles by picture beforehand and answers the path question
 * from PathIndex. shuffleFree is the one method here that changes the board.
 */
#include "game/board/BoardSearch.h"

#include <algorithm>

#include "game/board/DrawShuffle.h"
#include "game/board/LinkRule.h"

std::vector<int> BoardSearch::liveSet(const Board& b) {
    std::vector<int> out;
    for (int g = 0, n = b.cellCount(); g < n; ++g) {
        int h = b.handleAt(g);
        // A negative handle marks an empty cell, which has no tile to look up.
        if (h < 0) continue;
        const BoardTile& t = b.tile(h);
        if (t.type == BoardTile::kOrdinary && t.status == 0) out.push_back(h);
    }
    return out;
}

std::vector<int> BoardSearch::freeSet(const Board& b) {
    std::vector<int> out;
    for (int g = 0, n = b.cellCount(); g < n; ++g) {
        int h = b.handleAt(g);
        if (h < 0) continue;
        const BoardTile& t = b.tile(h);
        // Besides the two covers that locked() names, 104 also keeps a tile out of the shuffle.
        if (t.type == BoardTile::kOrdinary && t.status == 0 && !(t.coverIs(101) || t.coverIs(104) || t.coverIs(105)))
            out.push_back(h);
    }
    return out;
}

// Tries the pairs i < j in list order and asks LinkRule for each, so the work grows with the
// square of the list. The path it finds is thrown away.
std::optional<BoardSearch::Pair> BoardSearch::firstLinkableLiteral(const Board& b, const std::vector<int>& set) {
    LinkRule rule(b);
    LinkRule::Path scratch;
    for (size_t i = 0; i < set.size(); ++i)
        for (size_t j = i + 1; j < set.size(); ++j)
            if (rule.isLink(b.cellOfTile(set[i]), b.cellOfTile(set[j]), scratch)) return Pair{set[i], set[j]};
    return std::nullopt;
}

namespace {

// Answers "is there a path with at most two turns" for one pair from each tile's four
// straight runs of passable cells: a corner both runs see, or a middle segment between
// two cells of their runs.
class PathIndex {
public:
    struct Runs {
        int left, right, up, down;  // the farthest passable cell in each direction (or the tile)
    };

    explicit PathIndex(const Board& b) : b_(b), columns_(b.columns()), rows_(b.rows()) {}

    // Starts from the tile's own cell and stops at the board's edge, so no path leaves the board.
    // A tile at x = 3 with cells 1 and 2 passable and 0 blocked gets left = 1; with cell 2
    // blocked, left stays 3.
    Runs runsOf(BoardCell c) const {
        Runs r{c.x, c.x, c.y, c.y};
        while (r.left > 0 && passable(r.left - 1, c.y)) --r.left;
        while (r.right < columns_ - 1 && passable(r.right + 1, c.y)) ++r.right;
        while (r.up > 0 && passable(c.x, r.up - 1)) --r.up;
        while (r.down < rows_ - 1 && passable(c.x, r.down + 1)) ++r.down;
        return r;
    }

    // Expects runs taken from the same, unchanged board. Neighbouring tiles count as straight:
    // with a at x = 2 and b at x = 3, a's right run stays at 2 and 2 + 1 meets b. For two turns,
    // row runs 0 to 4 and 3 to 6 overlap in columns 3 and 4, and each of those is tested between
    // the two rows.
    bool linked(BoardCell a, const Runs& ra, BoardCell b, const Runs& rb) const {
        // Straight: the runs meet the other tile.
        if (a.y == b.y && (ra.right + 1 == b.x || ra.left - 1 == b.x)) return true;
        if (a.x == b.x && (ra.down + 1 == b.y || ra.up - 1 == b.y)) return true;
        // One turn at a corner both tiles see.
        if (a.x != b.x && a.y != b.y) {
            if (inColumnRun(ra, a, b.y) && inRowRun(rb, b, a.x)) return true;
            if (inRowRun(ra, a, b.x) && inColumnRun(rb, b, a.y)) return true;
        }
        // Two turns: a middle segment on a column both tiles' row runs reach...
        for (int x = std::max(ra.left, rb.left), hi = std::min(ra.right, rb.right); x <= hi; ++x)
            if (x != a.x && x != b.x && columnClear(x, std::min(a.y, b.y), std::max(a.y, b.y))) return true;
        // ...or on a row both column runs reach.
        for (int y = std::max(ra.up, rb.up), hi = std::min(ra.down, rb.down); y <= hi; ++y)
            if (y != a.y && y != b.y && rowClear(y, std::min(a.x, b.x), std::max(a.x, b.x))) return true;
        return false;
    }

private:
    // A tile already being removed no longer blocks a path, although it still has its handle in
    // the cell.
    bool passable(int x, int y) const {
        int h = b_.handleAt(y * columns_ + x);
        return h < 0 || b_.tile(h).status == 1;
    }
    bool rowClear(int y, int x0, int x1) const {
        for (int x = x0; x <= x1; ++x)
            if (!passable(x, y)) return false;
        return true;
    }
    bool columnClear(int x, int y0, int y1) const {
        for (int y = y0; y <= y1; ++y)
            if (!passable(x, y)) return false;
        return true;
    }
    // A run includes the tile's own cell, which cannot serve as a corner, so it is ruled out here.
    static bool inRowRun(const Runs& r, BoardCell c, int x) { return x != c.x && x >= r.left && x <= r.right; }
    static bool inColumnRun(const Runs& r, BoardCell c, int y) { return y != c.y && y >= r.up && y <= r.down; }

    const Board& b_;
    int columns_, rows_;
};

}  // namespace

std::optional<BoardSearch::Pair> BoardSearch::firstLinkableFast(const Board& b, const std::vector<int>& set) {
    if (set.size() < 2) return std::nullopt;
    // Each entry's next entry with the same picture, so partners are met in list order.
    // Picture ids are small numbers; others fall back to a sort.
    std::vector<int> nextSame(set.size(), -1);
    bool anyPartner = false;
    // Holds the latest list index seen for a picture and is all -1 between calls. Keeping it per
    // thread avoids filling 4096 entries on each search.
    thread_local std::vector<int> lastOf(4096, -1);
    bool small = std::all_of(set.begin(), set.end(), [&](int h) {
        return b.tile(h).id >= 0 && b.tile(h).id < int(lastOf.size());
    });
    if (small) {
        // Walking backwards makes each link point forward. Pictures 7, 3, 7, 7 give nextSame 2,
        // -1, 3, -1.
        for (size_t i = set.size(); i-- > 0;) {
            int& last = lastOf[b.tile(set[i]).id];
            nextSame[i] = last;
            anyPartner |= last >= 0;
            last = int(i);
        }
        // Resets just the entries this call used; a leftover index would link the next search's
        // tiles to wrong positions.
        for (int h : set) lastOf[b.tile(h).id] = -1;
    } else {
        std::vector<std::pair<int, int>> byPicture;
        for (size_t i = 0; i < set.size(); ++i) byPicture.push_back({b.tile(set[i]).id, int(i)});
        // Equal pictures end up side by side, ordered by list index, so these links also point
        // forward.
        std::sort(byPicture.begin(), byPicture.end());
        for (size_t k = 0; k + 1 < byPicture.size(); ++k)
            if (byPicture[k].first == byPicture[k + 1].first) {
                nextSame[byPicture[k].second] = byPicture[k + 1].second;
                anyPartner = true;
            }
    }
    if (!anyPartner) return std::nullopt;

    LinkRule rule(b);
    PathIndex paths(b);
    std::vector<PathIndex::Runs> runs(set.size());
    std::vector<bool> haveRuns(set.size(), false);
    // Runs are computed on first need and kept. The vector has its full size from the start, so
    // the two references used together below stay valid.
    auto runsAt = [&](int i) -> const PathIndex::Runs& {
        if (!haveRuns[i]) {
            runs[i] = paths.runsOf(b.cellOfTile(set[i]));
            haveRuns[i] = true;
        }
        return runs[i];
    };
    for (size_t i = 0; i + 1 < set.size(); ++i) {
        BoardCell a = b.cellOfTile(set[i]);
        for (int j = nextSame[i]; j >= 0; j = nextSame[j]) {
            BoardCell c = b.cellOfTile(set[j]);
            // The rule check comes first, so no runs are computed for a pair that fails it.
            if (rule.isLinkPlus(a, c) && paths.linked(a, runsAt(int(i)), c, runsAt(j))) return Pair{set[i], set[j]};
        }
    }
    return std::nullopt;
}

// Permutes the cells among the free tiles: the handles stay, and the set of occupied cells is the
// same afterwards. Handles 4 and 9 on cells 12 and 30, with the numbers drawn as 30, 12, give the
// moves {4, 30} and {9, 12}.
std::vector<std::pair<int, int>> BoardSearch::shuffleFree(Board& b) {
    std::vector<int> handles = freeSet(b);
    std::vector<int> numbers;
    for (int h : handles) numbers.push_back(b.tile(h).gnp);
    numbers = drawShuffle(std::move(numbers));
    std::vector<std::pair<int, int>> moves;
    for (size_t k = 0; k < handles.size(); ++k) moves.push_back({handles[k], numbers[k]});
    // All moves go in together, because a single one may target a cell that another tile has yet
    // to leave.
    b.relocate(moves);
    return moves;
}

// Leaves out the path question: the pair passes isLinkPlus but may have no open path between its
// tiles.
std::optional<BoardSearch::Pair> BoardSearch::firstMatchingPair(const Board& b) {
    LinkRule rule(b);
    auto live = liveSet(b);
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j)
            if (rule.isLinkPlus(b.cellOfTile(live[i]), b.cellOfTile(live[j]))) return Pair{live[i], live[j]};
    return std::nullopt;
}

// Compares picture ids alone, without asking LinkRule.
std::optional<BoardSearch::Pair> BoardSearch::firstSamePicturePair(const Board& b) {
    auto live = liveSet(b);
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j)
            if (b.tile(live[i]).id == b.tile(live[j]).id) return Pair{live[i], live[j]};
    return std::nullopt;
}

int BoardSearch::bombPartner(const Board& b, int handle) {
    // Checked before the tile is looked up, since a handle kept by the caller may have outlived
    // its tile.
    if (!b.alive(handle)) return -1;
    const BoardTile& t = b.tile(handle);
    if (t.type != BoardTile::kOrdinary || t.status != 0) return -1;
    // The first match in cell order wins, whatever its cover and whether or not a path leads to
    // it; -1 means there is none.
    for (int h : liveSet(b))
        if (h != handle && b.tile(h).id == t.id) return h;
    return -1;
}
