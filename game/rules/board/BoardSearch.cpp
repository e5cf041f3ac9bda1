#include "game/rules/board/BoardSearch.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

#include "game/rules/board/DrawShuffle.h"
#include "game/rules/board/LinkRule.h"

std::vector<int> BoardSearch::liveSet(const Board& b) {
    std::vector<int> out;
    for (int g = 0, n = b.cellCount(); g < n; ++g) {
        int h = b.handleAt(g);
        if (h < 0) continue;
        const BoardTile& t = b.tile(h);
        if (t.type == BoardTile::kOrdinary && t.status == TileStatus::OnBoard) out.push_back(h);
    }
    return out;
}

std::vector<int> BoardSearch::freeSet(const Board& b) {
    std::vector<int> out;
    for (int g = 0, n = b.cellCount(); g < n; ++g) {
        int h = b.handleAt(g);
        if (h < 0) continue;
        const BoardTile& t = b.tile(h);
        if (t.type == BoardTile::kOrdinary && t.status == TileStatus::OnBoard && !(t.coverIs(CoverKind::Ice) || t.coverIs(CoverKind::Freezing) || t.coverIs(CoverKind::Frozen)))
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

using Compact = Board::Compact;

// Where a straight run of passable cells from a tile ends, along one row or column mask:
// the farthest cell reached above `at` (or `at` itself), and below it.
inline int runHigh(uint64_t line, int at) { return at >= 63 ? at : at + std::countr_one(line >> (at + 1)); }
inline int runLow(uint64_t line, int at) { return at == 0 ? 0 : at - std::countl_one(line << (64 - at)); }
// Bits lo..hi, both included.
inline uint64_t span(int lo, int hi) { return (~uint64_t{0} >> (63 - hi)) & (~uint64_t{0} << lo); }

// A path of at most two turns between the tiles on cells ga and gb, from their straight runs
// of passable cells: runs that meet the other tile, a corner both runs see, or a middle segment
// between two cells of their runs. Each test is a few word operations on the masks.
bool linked(const Compact& k, int ga, int gb) {
    const int ax = k.x[ga], ay = k.y[ga], bx = k.x[gb], by = k.y[gb];
    const uint64_t rowA = k.rowPass[ay], columnA = k.columnPass[ax];
    const uint64_t rowB = k.rowPass[by], columnB = k.columnPass[bx];
    const int la = runLow(rowA, ax), ra = runHigh(rowA, ax), ua = runLow(columnA, ay), da = runHigh(columnA, ay);
    if (ay == by && (bx == ra + 1 || bx == la - 1)) return true;
    if (ax == bx && (by == da + 1 || by == ua - 1)) return true;
    const int lb = runLow(rowB, bx), rb = runHigh(rowB, bx), ub = runLow(columnB, by), db = runHigh(columnB, by);
    if (ax != bx && ay != by) {
        // Corner (ax, by), then corner (bx, ay).
        if (by >= ua && by <= da && ax >= lb && ax <= rb) return true;
        if (bx >= la && bx <= ra && ay >= ub && ay <= db) return true;
    }
    if (ax != bx) {
        const uint64_t across = span(std::min(ax, bx), std::max(ax, bx));
        for (int y = std::max(ua, ub), hi = std::min(da, db); y <= hi; ++y)
            if (y != ay && y != by && (k.rowPass[y] & across) == across) return true;
    }
    if (ay != by) {
        const uint64_t down = span(std::min(ay, by), std::max(ay, by));
        for (int x = std::max(la, lb), hi = std::min(ra, rb); x <= hi; ++x)
            if (x != ax && x != bx && (k.columnPass[x] & down) == down) return true;
    }
    return false;
}

// The first pair in board order whose tiles share a picture and link, over the candidates
// `members(word)` lets in. Only tiles whose picture has another candidate are visited, in board
// order, and of those only the ones with a way out or a same picture beside them: a walled-in
// tile links only with a tile it touches. Each is tried against its later partners in board
// order, so the first pair found is the one the all-pairs search finds. Reads the compact state
// only; allocates nothing.
template <class Members>
std::optional<BoardSearch::Pair> search(const Board& b, Members members) {
    const Compact& k = b.compact();
    const int columns = b.columns(), rows = b.rows(), words = k.words;
    auto pair = [&b](int g, int j) { return BoardSearch::Pair{b.handleAt(g), b.handleAt(j)}; };
    auto member = [&members](int g) { return ((members(g >> 6) >> (g & 63)) & 1) != 0; };
    auto bit = [](int g, int v) { return g >= 0 && (g >> 6) == v ? uint64_t{1} << (g & 63) : 0; };
    for (int w = 0; w < words; ++w) {
        for (uint64_t visit = k.paired[w] & members(w) & (k.open[w] | k.touching[w]); visit != 0;
             visit &= visit - 1) {
            const int g = w * 64 + std::countr_zero(visit);
            const int p = k.picture[g];
            const int x = k.x[g], y = k.y[g];
            const int right = x + 1 < columns ? g + 1 : -1, below = y + 1 < rows ? g + columns : -1;
            if (!((k.open[w] >> (g & 63)) & 1)) {
                // Walled in: of the tiles it touches, only these two come later.
                if (right >= 0 && k.picture[right] == p && member(right)) return pair(g, right);
                if (below >= 0 && k.picture[below] == p && member(below)) return pair(g, below);
                continue;
            }
            // Later partners with a way out, and the two it touches.
            const uint64_t* cells = &k.cellsOf[size_t(p - 1) * words];
            auto partners = [&](int v) { return cells[v] & members(v) & (k.open[v] | bit(right, v) | bit(below, v)); };
            uint64_t later = partners(w) & (g % 64 == 63 ? 0 : ~uint64_t{0} << (g % 64 + 1));
            for (int v = w;;) {
                for (; later != 0; later &= later - 1) {
                    const int j = v * 64 + std::countr_zero(later);
                    if (j == right || j == below || linked(k, g, j)) return pair(g, j);
                }
                if (++v >= words) break;
                later = partners(v);
            }
        }
    }
    return std::nullopt;
}

#ifndef NDEBUG
// Debug builds check the compact state against the tile records at every check.
#define PAIRBURST_CHECK_COMPACT(b) assert((b).compactMatchesRecords())
#else
#define PAIRBURST_CHECK_COMPACT(b) ((void)0)
#endif

}  // namespace

std::optional<BoardSearch::Pair> BoardSearch::firstLinkableFast(const Board& b, const std::vector<int>& set) {
    if (set.size() < 2) return std::nullopt;
    const Compact& k = b.compact();
    if (!k.fits) return firstLinkableLiteral(b, set);
    PAIRBURST_CHECK_COMPACT(b);
    // The set's cells as a bit set, kept per thread so a check allocates nothing once grown.
    thread_local std::vector<uint64_t> marked;
    if (int(marked.size()) < k.words) marked.resize(k.words);
    std::fill(marked.begin(), marked.begin() + k.words, 0);
    for (int h : set)
        if (b.alive(h)) marked[b.tile(h).gnp >> 6] |= uint64_t{1} << (b.tile(h).gnp & 63);
    const uint64_t* in = marked.data();
    return search(b, [&k, in](int w) { return k.candidates[w] & in[w]; });
}

std::optional<BoardSearch::Pair> BoardSearch::firstLinkableFast(const Board& b, Among among) {
    const Compact& k = b.compact();
    if (!k.fits) return firstLinkableLiteral(b, among == Among::Live ? liveSet(b) : freeSet(b));
    PAIRBURST_CHECK_COMPACT(b);
    if (among == Among::Live) return search(b, [&k](int w) { return k.candidates[w]; });
    return search(b, [&k](int w) { return k.candidates[w] & ~k.freezing[w]; });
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
    if (t.type != BoardTile::kOrdinary || t.status != TileStatus::OnBoard) return -1;
    for (int h : liveSet(b))
        if (h != handle && b.tile(h).id == t.id) return h;
    return -1;
}
