#include "game/board/BoardSearch.h"

#include "game/board/DrawShuffle.h"
#include "game/board/LinkRule.h"

std::vector<int> BoardSearch::liveSet(const Board& b) {
    std::vector<int> out;
    for (int h : b.boardOrder()) {
        const BoardTile& t = b.tile(h);
        if (t.type == BoardTile::kOrdinary && t.status == 0) out.push_back(h);
    }
    return out;
}

std::vector<int> BoardSearch::freeSet(const Board& b) {
    std::vector<int> out;
    for (int h : liveSet(b)) {
        const BoardTile& t = b.tile(h);
        if (!(t.coverIs(101) || t.coverIs(104) || t.coverIs(105))) out.push_back(h);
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

// Marks every cell a straight run of at most three segments from `from` ends on: cells
// reached over passable cells with at most two turns, plus the first blocked cell of each run.
class ReachScan {
public:
    explicit ReachScan(const Board& b)
        : b_(b), passable_(b.cellCount()), hit_(b.cellCount(), 0), seen_{std::vector<unsigned>(b.cellCount(), 0),
                                                                          std::vector<unsigned>(b.cellCount(), 0)} {
        LinkRule rule(b);
        for (int g = 0; g < b.cellCount(); ++g) passable_[g] = rule.isLink(b.cellOf(g));
    }

    void run(BoardCell from) {
        ++stamp_;
        first_.clear();
        second_.clear();
        for (int d = 0; d < 4; ++d) scan(from, d, &first_);
        for (auto [gnp, d] : first_) {
            scan(b_.cellOf(gnp), (d + 1) % 4, &second_);
            scan(b_.cellOf(gnp), (d + 3) % 4, &second_);
        }
        for (auto [gnp, d] : second_) {
            scan(b_.cellOf(gnp), (d + 1) % 4, nullptr);
            scan(b_.cellOf(gnp), (d + 3) % 4, nullptr);
        }
    }

    bool reached(BoardCell c) const { return hit_[b_.gnpOf(c)] == stamp_; }

private:
    // Walks one direction over passable cells, collecting them into `out` (once per cell
    // and axis: a second visit along the same axis would turn into the same runs); the
    // first blocked cell is reached.
    void scan(BoardCell c, int d, std::vector<std::pair<int, int>>* out) {
        static constexpr int kDx[] = {1, 0, -1, 0};
        static constexpr int kDy[] = {0, 1, 0, -1};
        for (;;) {
            c = {c.x + kDx[d], c.y + kDy[d]};
            if (!b_.inside(c)) return;
            int g = b_.gnpOf(c);
            if (!passable_[g]) {
                hit_[g] = stamp_;
                return;
            }
            if (out) {
                unsigned& seen = seen_[d % 2][g];
                if (seen != stamp_) {
                    seen = stamp_;
                    out->push_back({g, d});
                }
            }
        }
    }

    const Board& b_;
    std::vector<bool> passable_;
    std::vector<unsigned> hit_;
    std::vector<unsigned> seen_[2];
    unsigned stamp_ = 0;
    std::vector<std::pair<int, int>> first_, second_;
};

}  // namespace

std::optional<BoardSearch::Pair> BoardSearch::firstLinkableFast(const Board& b, const std::vector<int>& set) {
    if (set.size() < 2) return std::nullopt;
    LinkRule rule(b);
    ReachScan reach(b);
    for (size_t i = 0; i + 1 < set.size(); ++i) {
        BoardCell a = b.cellOfTile(set[i]);
        bool scanned = false;
        for (size_t j = i + 1; j < set.size(); ++j) {
            BoardCell c = b.cellOfTile(set[j]);
            if (!rule.isLinkPlus(a, c)) continue;
            if (!scanned) {
                reach.run(a);
                scanned = true;
            }
            if (reach.reached(c)) return Pair{set[i], set[j]};
        }
    }
    return std::nullopt;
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
