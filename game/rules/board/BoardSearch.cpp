#include "game/rules/board/BoardSearch.h"

#include <algorithm>
#include <cstdint>

#include "game/rules/board/DrawShuffle.h"
#include "game/rules/board/LinkRule.h"

std::vector<int> BoardSearch::liveSet(const Board& b) {
    std::vector<int> out;
    for (int g = 0, n = b.cellCount(); g < n; ++g) {
        int h = b.handleAt(g);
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
        if (t.type == BoardTile::kOrdinary && t.status == 0 && !(t.coverIs(101) || t.coverIs(104) || t.coverIs(105)))
            out.push_back(h);
    }
    return out;
}

std::optional<BoardSearch::Pair> BoardSearch::firstLinkableLiteral(const Board& b, const std::vector<int>& set) {
    LinkRule rule(b);
    LinkRule::Path scratch;
    for (size_t i = 0; i < set.size(); ++i)
        for (size_t j = i + 1; j < set.size(); ++j)
            if (rule.isLink(b.cellOfTile(set[i]), b.cellOfTile(set[j]), scratch)) return Pair{set[i], set[j]};
    return std::nullopt;
}

namespace {

// The fast check works on flat per-cell arrays kept per thread: grown to the largest board met,
// then reused, so a check allocates nothing. Entries carry the generation of the check that
// wrote them, which spares clearing them between checks.
class FastCheck {
  public:
    static FastCheck& forThisThread() {
        thread_local FastCheck check;
        return check;
    }

    // Candidates are the tiles `member` accepts that could pair at all (ordinary, not being
    // removed, not iced or frozen); the first linking pair in board order, as handles.
    template <class Member>
    std::optional<BoardSearch::Pair> run(const Board& b, Member member) {
        if (!prepare(b, member)) return std::nullopt;
        return search(b);
    }

    // Marks the cells of an explicit list of handles as members.
    void markMembers(const Board& b, const std::vector<int>& set) {
        begin(b);
        for (int h : set)
            if (b.alive(h)) member_[b.tile(h).gnp] = generation_;
    }
    bool isMarked(int gnp) const { return member_[gnp] == generation_; }

  private:
    static constexpr int kNone = -1;        // no cell
    static constexpr int kPass = 1;         // a path may cross the cell
    static constexpr int kCandidate = 2;    // a candidate tile stands on it
    static constexpr int kSmallIds = 4096;  // picture ids below this are indexed directly

    struct Cell {
        int state;  // kPass, kCandidate or neither
        int id;     // the candidate's picture (any number)
        int next;   // the next candidate cell in board order with the same picture
    };
    struct Runs {
        int left, right, up, down;  // the farthest passable cell in each direction (or the tile)
    };
    struct Tail {
        uint32_t generation;
        int cell;  // the last candidate cell so far with this picture
    };

    int columns_ = 0, rows_ = 0, cells_ = 0;
    uint32_t generation_ = 0;
    bool begun_ = false;  // begin() already ran for this check
    std::vector<Cell> cell_;
    std::vector<uint32_t> member_;  // generation in which the cell was marked a member
    std::vector<uint32_t> runsAt_;  // generation in which the cell's runs were found
    std::vector<Runs> runs_;
    std::vector<Tail> tail_;                  // by small picture id, and a spare one
    std::vector<std::pair<int, int>> large_;  // (picture, cell) of pictures with other ids

    void begin(const Board& b) {
        columns_ = b.columns();
        rows_ = b.rows();
        cells_ = b.cellCount();
        if (int(cell_.size()) < cells_ + 1) {
            cell_.resize(cells_ + 1);  // and a spare one
            member_.resize(cells_, 0);
            runsAt_.resize(cells_, 0);
            runs_.resize(cells_);
        }
        if (tail_.empty()) tail_.resize(kSmallIds + 1, Tail{0, kNone});  // and a spare one
        if (++generation_ == 0) {
            // Wrapped round: old stamps could look current.
            std::fill(member_.begin(), member_.end(), 0);
            std::fill(runsAt_.begin(), runsAt_.end(), 0);
            std::fill(tail_.begin(), tail_.end(), Tail{0, kNone});
            generation_ = 1;
        }
        begun_ = true;
    }

    // One pass in board order: what may be crossed, and each candidate's next same picture.
    // False when no two candidates share a picture.
    template <class Member>
    bool prepare(const Board& b, Member member) {
        if (!begun_) begin(b);
        begun_ = false;
        bool anyPartner = false;
        large_.clear();
        // Raw pointers: the stores below would otherwise make the compiler reload every member.
        Cell* cells = cell_.data();
        Tail* tails = tail_.data();
        const int* handles = b.cellHandles();
        const BoardTile* tiles = b.tileData();
        const uint32_t generation = generation_;
        for (int g = 0, n = cells_; g < n; ++g) {
            const int h = handles[g];
            if (h < 0) {
                cells[g].state = kPass;
                continue;
            }
            const BoardTile& t = tiles[h];
            if (t.status != 0 || t.type != BoardTile::kOrdinary || t.locked() || !member(g, t)) {
                cells[g].state = t.status == 1 ? kPass : 0;
                continue;
            }
            cells[g] = Cell{kCandidate, t.id, kNone};
            if (t.id >= 0 && t.id < kSmallIds) {
                Tail& tail = tails[t.id];
                if (tail.generation == generation) {
                    cells[tail.cell].next = g;
                    anyPartner = true;
                }
                tail = Tail{generation, g};
            } else {
                large_.push_back({t.id, g});
            }
        }
        if (!large_.empty()) {
            std::sort(large_.begin(), large_.end());
            for (size_t k = 0; k + 1 < large_.size(); ++k)
                if (large_[k].first == large_[k + 1].first) {
                    cells[large_[k].second].next = large_[k + 1].second;
                    anyPartner = true;
                }
        }
        return anyPartner;
    }

    bool passAt(int g) const { return cell_[g].state == kPass; }
    bool passable(int x, int y) const {
        return x >= 0 && y >= 0 && x < columns_ && y < rows_ && passAt(y * columns_ + x);
    }
    // A tile with no passable neighbour links only with a tile it touches.
    bool open(int x, int y) const {
        if (x > 0 && y > 0 && x + 1 < columns_ && y + 1 < rows_) {
            // Inside the ring, where every tile of a level stands: no bounds to check.
            const Cell* c = &cell_[y * columns_ + x];
            return ((c[-1].state | c[1].state | c[-columns_].state | c[columns_].state) & kPass) != 0;
        }
        return passable(x - 1, y) || passable(x + 1, y) || passable(x, y - 1) || passable(x, y + 1);
    }

    const Runs& runsOf(int g) {
        if (runsAt_[g] == generation_) return runs_[g];
        const int x = g % columns_, y = g / columns_;
        Runs r{x, x, y, y};
        while (passable(r.left - 1, y)) --r.left;
        while (passable(r.right + 1, y)) ++r.right;
        while (passable(x, r.up - 1)) --r.up;
        while (passable(x, r.down + 1)) ++r.down;
        runsAt_[g] = generation_;
        return runs_[g] = r;
    }

    bool rowClear(int y, int x0, int x1) const {
        for (int x = x0; x <= x1; ++x)
            if (!passAt(y * columns_ + x)) return false;
        return true;
    }
    bool columnClear(int x, int y0, int y1) const {
        for (int y = y0; y <= y1; ++y)
            if (!passAt(y * columns_ + x)) return false;
        return true;
    }

    // A path of at most two turns between the tiles on cells ga and gb, from their straight
    // runs of passable cells: runs that meet the other tile, a corner both runs see, or a
    // middle segment between two cells of their runs.
    bool linked(int ga, int gb) {
        const Runs ra = runsOf(ga), rb = runsOf(gb);
        const int ax = ga % columns_, ay = ga / columns_, bx = gb % columns_, by = gb / columns_;
        if (ay == by && (ra.right + 1 == bx || ra.left - 1 == bx)) return true;
        if (ax == bx && (ra.down + 1 == by || ra.up - 1 == by)) return true;
        if (ax != bx && ay != by) {
            // Corner (ax, by), then corner (bx, ay).
            if (by >= ra.up && by <= ra.down && ax >= rb.left && ax <= rb.right) return true;
            if (bx >= ra.left && bx <= ra.right && ay >= rb.up && ay <= rb.down) return true;
        }
        const int y0 = std::min(ay, by), y1 = std::max(ay, by);
        for (int x = std::max(ra.left, rb.left), hi = std::min(ra.right, rb.right); x <= hi; ++x)
            if (x != ax && x != bx && columnClear(x, y0, y1)) return true;
        const int x0 = std::min(ax, bx), x1 = std::max(ax, bx);
        for (int y = std::max(ra.up, rb.up), hi = std::min(ra.down, rb.down); y <= hi; ++y)
            if (y != ay && y != by && rowClear(y, x0, x1)) return true;
        return false;
    }

    std::optional<BoardSearch::Pair> search(const Board& b) {
        auto pair = [&b](int g, int j) { return BoardSearch::Pair{b.handleAt(g), b.handleAt(j)}; };
        const Cell* cells = cell_.data();
        for (int g = 0, y = 0; y < rows_; ++y) {
            for (int x = 0; x < columns_; ++x, ++g) {
                const Cell& c = cells[g];
                if (c.state != kCandidate || c.next == kNone) continue;
                // The right neighbour is the nearest later cell: a partner there links straight.
                if (c.next == g + 1 && x + 1 < columns_) return pair(g, g + 1);
                const int below = y + 1 < rows_ ? g + columns_ : kNone;
                if (!open(x, y)) {
                    // Walled in: of the tiles it touches, only the one below comes later.
                    if (below != kNone && cells[below].state == kCandidate && cells[below].id == c.id)
                        return pair(g, below);
                    continue;
                }
                for (int j = c.next; j != kNone; j = cells[j].next) {
                    if (j == below) return pair(g, j);
                    if (!open(j % columns_, j / columns_)) continue;
                    if (linked(g, j)) return pair(g, j);
                }
            }
        }
        return std::nullopt;
    }
};

}  // namespace

std::optional<BoardSearch::Pair> BoardSearch::firstLinkableFast(const Board& b, const std::vector<int>& set) {
    if (set.size() < 2) return std::nullopt;
    FastCheck& check = FastCheck::forThisThread();
    check.markMembers(b, set);
    return check.run(b, [&check](int gnp, const BoardTile&) { return check.isMarked(gnp); });
}

std::optional<BoardSearch::Pair> BoardSearch::firstLinkableFast(const Board& b, Among among) {
    FastCheck& check = FastCheck::forThisThread();
    if (among == Among::Live) return check.run(b, [](int, const BoardTile&) { return true; });
    return check.run(b, [](int, const BoardTile& t) { return !t.coverIs(104); });
}

std::vector<std::pair<int, int>> BoardSearch::shuffleFree(Board& b) {
    std::vector<int> handles = freeSet(b);
    std::vector<int> numbers;
    for (int h : handles) numbers.push_back(b.tile(h).gnp);
    numbers = drawShuffle(std::move(numbers));
    std::vector<std::pair<int, int>> moves;
    for (size_t k = 0; k < handles.size(); ++k) moves.push_back({handles[k], numbers[k]});
    b.relocate(moves);
    return moves;
}

std::optional<BoardSearch::Pair> BoardSearch::firstMatchingPair(const Board& b) {
    LinkRule rule(b);
    auto live = liveSet(b);
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j)
            if (rule.isLinkPlus(b.cellOfTile(live[i]), b.cellOfTile(live[j]))) return Pair{live[i], live[j]};
    return std::nullopt;
}

std::optional<BoardSearch::Pair> BoardSearch::firstSamePicturePair(const Board& b) {
    auto live = liveSet(b);
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j)
            if (b.tile(live[i]).id == b.tile(live[j]).id) return Pair{live[i], live[j]};
    return std::nullopt;
}

int BoardSearch::bombPartner(const Board& b, int handle) {
    if (!b.alive(handle)) return -1;
    const BoardTile& t = b.tile(handle);
    if (t.type != BoardTile::kOrdinary || t.status != 0) return -1;
    for (int h : liveSet(b))
        if (h != handle && b.tile(h).id == t.id) return h;
    return -1;
}
