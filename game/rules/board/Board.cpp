/*
 * Stores tiles by handle, records which tile owns each cell, and keeps bit sets derived from both
 * for the pair search. Changes to tiles or cell ownership end in refresh(), which compares one
 * cell's records with its compact state and updates only what differs, including the neighbours
 * that depend on it. Passability feeds the open set, while candidate pictures feed the per-picture
 * sets, paired and touching. compactMatchesRecords() recomputes the same facts from the records to
 * prove the two agree.
 */
#include "game/rules/board/Board.h"

#include <algorithm>
#include <bit>

#include "engine/base/Log.h"

namespace {

constexpr int kMaskSide = 64;          // bits in a row or column mask
// The highest picture number is therefore 65534, stored as 65535, the top of a uint16_t.
constexpr int kMaxPictures = 0xFFFF;   // picture numbers stored as 1 + number in 16 bits

// May pair at all: ordinary, on the board and neither iced nor frozen.
bool candidate(const BoardTile& t) { return t.type == BoardTile::kOrdinary && t.status == TileStatus::OnBoard && !t.locked(); }

void setBit(uint64_t& word, int bit, bool on) {
    const uint64_t m = uint64_t{1} << bit;
    word = on ? word | m : word & ~m;
}

}  // namespace

Board::Board(int columns, int rows)
    : columns_(std::max(columns, 0)), rows_(std::max(rows, 0)), cells_(columns_ * rows_, -1) {
    Compact& k = compact_;
    k.fits = columns_ <= kMaskSide && rows_ <= kMaskSide;
    if (!k.fits) return;
    const int n = cellCount();
    // Rounds up to whole words: 64 cells need one, 81 need two.
    k.words = (n + 63) / 64;
    k.picture.assign(n, 0);
    k.x.resize(n);
    k.y.resize(n);
    for (int g = 0; g < n; ++g) {
        k.x[g] = uint8_t(g % columns_);
        k.y[g] = uint8_t(g / columns_);
    }
    // Every cell starts empty, so passable.
    const uint64_t allColumns = columns_ == 64 ? ~uint64_t{0} : (uint64_t{1} << columns_) - 1;
    // Shifting a 64-bit one by 64 is undefined, so a full side takes all ones directly; 10 rows
    // give 1023, ten set bits.
    const uint64_t allRows = rows_ == 64 ? ~uint64_t{0} : (uint64_t{1} << rows_) - 1;
    k.rowPass.assign(rows_, allColumns);
    k.columnPass.assign(columns_, allRows);
    k.candidates.assign(k.words, 0);
    k.freezing.assign(k.words, 0);
    k.paired.assign(k.words, 0);
    k.open.assign(k.words, 0);
    k.touching.assign(k.words, 0);
    // refreshOpen() reads both pass masks, so they must be filled before this loop.
    for (int g = 0; g < n; ++g) refreshOpen(g);
}

// The handle is the tile's index in tiles_ and alive_, which grow together. Erased tiles keep
// their slot, so a handle is never given out twice.
int Board::place(const BoardTile& t) {
    if (t.gnp < 0 || t.gnp >= cellCount()) {
        eng::log("error : tile off the board %d", t.gnp);
        return -1;
    }
    int h = int(tiles_.size());
    tiles_.push_back(t);
    alive_.push_back(true);
    cells_[t.gnp] = h;
    refresh(t.gnp);
    return h;
}

void Board::erase(int handle) {
    if (!alive(handle)) return;
    int gnp = tiles_[handle].gnp;
    alive_[handle] = false;
    // A newer tile may have taken the cell since; then the cell and its compact state belong to
    // that tile and must stay.
    if (gnp >= 0 && gnp < cellCount() && cells_[gnp] == handle) {
        cells_[gnp] = -1;
        refresh(gnp);
    }
}

void Board::relocate(const std::vector<std::pair<int, int>>& handleToGnp) {
    for (auto [h, to] : handleToGnp) {
        if (!alive(h)) continue;
        int from = tiles_[h].gnp;
        if (cells_[from] == h) {
            cells_[from] = -1;
            // The cell counts as empty from here; if another tile arrives in the second pass, it
            // is refreshed again.
            refresh(from);
        }
    }
    for (auto [h, to] : handleToGnp) {
        if (!alive(h) || to < 0 || to >= cellCount()) continue;
        tiles_[h].gnp = to;
        cells_[to] = h;
        refresh(to);
    }
}

// Setting Removing makes the cell passable and ends the tile's candidacy at once, though it still
// owns the cell until erased or replaced.
void Board::setStatus(int handle, TileStatus status) {
    edit(handle, [status](BoardTile& t) { t.status = status; });
}

void Board::setCover(int handle, CoverKind kind, std::string image) {
    edit(handle, [kind, &image](BoardTile& t) { t.setCover(kind, std::move(image)); });
}

void Board::clearCover(int handle) {
    edit(handle, [](BoardTile& t) { t.clearCover(); });
}

// The pointer leads into tiles_, so a later place() may invalidate it. Null means an empty cell or
// one off the board.
const BoardTile* Board::tileAt(BoardCell c) const {
    int h = handleAt(c);
    return h < 0 ? nullptr : &tiles_[h];
}

int Board::pictureNumber(int id) {
    auto it = pictureNumbers_.find(id);
    if (it != pictureNumbers_.end()) return it->second;
    Compact& k = compact_;
    const int n = int(k.count.size());
    if (n >= kMaxPictures) return -1;
    pictureNumbers_.emplace(id, n);
    k.count.push_back(0);
    // Each picture owns a block of k.words words starting at its number times k.words, so blocks
    // follow the order of numbering.
    k.cellsOf.resize(k.cellsOf.size() + k.words, 0);
    return n;
}

void Board::addCandidate(int gnp, int picture) {
    Compact& k = compact_;
    const int w = gnp >> 6;
    const uint64_t bit = uint64_t{1} << (gnp & 63);
    uint64_t* cells = &k.cellsOf[size_t(picture) * k.words];
    cells[w] |= bit;
    k.candidates[w] |= bit;
    const int count = ++k.count[picture];
    // A lone candidate is not paired, so the second one brings in the whole set, the first cell
    // included. From the third on, only the new cell is missing.
    if (count == 2) {
        for (int v = 0; v < k.words; ++v) k.paired[v] |= cells[v];
    } else if (count > 2) {
        k.paired[w] |= bit;
    }
}

void Board::removeCandidate(int gnp, int picture) {
    Compact& k = compact_;
    const int w = gnp >> 6;
    const uint64_t bit = uint64_t{1} << (gnp & 63);
    uint64_t* cells = &k.cellsOf[size_t(picture) * k.words];
    cells[w] &= ~bit;
    k.candidates[w] &= ~bit;
    k.paired[w] &= ~bit;
    // The removed cell's bit is already gone, so the set now holds just the one left without a
    // partner, and that one stops being paired.
    if (--k.count[picture] == 1)
        for (int v = 0; v < k.words; ++v) k.paired[v] &= ~cells[v];
}

void Board::refreshOpen(int gnp) {
    Compact& k = compact_;
    const int x = k.x[gnp], y = k.y[gnp];
    // After the shifts, bit 0 is the cell before, bit 1 the cell itself and bit 2 the cell after,
    // so 5 (binary 101) picks the two neighbours. With only column 2 passable and x = 3, binary
    // 100 becomes 1000, then 1: open. Past an edge the bits are zero.
    const bool open = (((k.rowPass[y] << 1) >> x) & 5) != 0 || (((k.columnPass[x] << 1) >> y) & 5) != 0;
    setBit(k.open[gnp >> 6], gnp & 63, open);
}

void Board::refreshTouching(int gnp) {
    Compact& k = compact_;
    const int x = k.x[gnp], y = k.y[gnp], p = k.picture[gnp];
    const bool touching = p != 0 && ((x + 1 < columns_ && k.picture[gnp + 1] == p) ||
                                     (y + 1 < rows_ && k.picture[gnp + columns_] == p));
    setBit(k.touching[gnp >> 6], gnp & 63, touching);
}

void Board::refresh(int gnp) {
    Compact& k = compact_;
    if (!k.fits || gnp < 0 || gnp >= cellCount()) return;
    const int x = k.x[gnp], y = k.y[gnp];
    const int h = cells_[gnp];
    const BoardTile* t = h < 0 ? nullptr : &tiles_[h];
    const bool pass = !t || t->status == TileStatus::Removing;
    // A cell's own open bit depends only on its neighbours, so a change here touches theirs and
    // not its own.
    if (pass != (((k.rowPass[y] >> x) & 1) != 0)) {
        setBit(k.rowPass[y], x, pass);
        setBit(k.columnPass[x], y, pass);
        // Whether the cells beside it have a way out.
        if (x > 0) refreshOpen(gnp - 1);
        if (x + 1 < columns_) refreshOpen(gnp + 1);
        if (y > 0) refreshOpen(gnp - columns_);
        if (y + 1 < rows_) refreshOpen(gnp + columns_);
    }
    int now = 0;
    if (t && candidate(*t)) {
        const int number = pictureNumber(t->id);
        if (number < 0) {
            // More pictures than the numbers hold: the check reads the records from now on.
            eng::log("error : %d pictures on one board", kMaxPictures);
            k.fits = false;
            return;
        }
        now = number + 1;
    }
    const int before = k.picture[gnp];
    if (before != now) {
        if (before) removeCandidate(gnp, before - 1);
        if (now) addCandidate(gnp, now - 1);
        // Must be stored before the touching bits are redone, since they read it. Those look only
        // right and below, so the left and upper cells need redoing too.
        k.picture[gnp] = uint16_t(now);
        refreshTouching(gnp);
        if (x > 0) refreshTouching(gnp - 1);
        if (y > 0) refreshTouching(gnp - columns_);
    }
    // Done even when the picture is unchanged, because a cover can change alone.
    setBit(k.freezing[gnp >> 6], gnp & 63, now && t->coverIs(CoverKind::Freezing));
}

// Allocates nothing, so a debug build's check stays free of allocations too.
bool Board::compactMatchesRecords() const {
    const Compact& k = compact_;
    if (!k.fits) return true;
    auto has = [](const std::vector<uint64_t>& set, int g) { return ((set[g >> 6] >> (g & 63)) & 1) != 0; };
    auto passable = [this](int x, int y) {
        if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return false;
        const int h = cells_[y * columns_ + x];
        return h < 0 || tiles_[h].status == TileStatus::Removing;
    };
    for (int y = 0; y < rows_; ++y) {
        uint64_t row = 0;
        for (int x = 0; x < columns_; ++x)
            if (passable(x, y)) row |= uint64_t{1} << x;
        if (row != k.rowPass[y]) return false;
    }
    for (int x = 0; x < columns_; ++x) {
        uint64_t column = 0;
        for (int y = 0; y < rows_; ++y)
            if (passable(x, y)) column |= uint64_t{1} << y;
        if (column != k.columnPass[x]) return false;
    }
    int candidates = 0;
    for (int g = 0, n = cellCount(); g < n; ++g) {
        const int x = g % columns_, y = g / columns_;
        if (k.x[g] != x || k.y[g] != y) return false;
        const int h = cells_[g];
        const BoardTile* t = h < 0 ? nullptr : &tiles_[h];
        // A cell's owner must be alive and name this same cell in its record.
        if (t && (!alive_[h] || t->gnp != g)) return false;
        int expected = 0;
        if (t && candidate(*t)) {
            auto it = pictureNumbers_.find(t->id);
            if (it == pictureNumbers_.end()) return false;
            expected = it->second + 1;
            ++candidates;
        }
        const int p = k.picture[g];
        if (p != expected || has(k.candidates, g) != (p != 0) || has(k.freezing, g) != (p != 0 && t->coverIs(CoverKind::Freezing)))
            return false;
        if (p && (!((k.cellsOf[size_t(p - 1) * k.words + (g >> 6)] >> (g & 63)) & 1) ||
                  has(k.paired, g) != (k.count[p - 1] >= 2)))
            return false;
        if (!p && has(k.paired, g)) return false;
        const bool open = passable(x - 1, y) || passable(x + 1, y) || passable(x, y - 1) || passable(x, y + 1);
        // This may read a neighbour's picture before it is verified; that cell's own turn in the
        // loop checks it before the result can be true.
        const bool touching =
            p && ((x + 1 < columns_ && k.picture[g + 1] == p) || (y + 1 < rows_ && k.picture[g + columns_] == p));
        if (has(k.open, g) != open || has(k.touching, g) != touching) return false;
    }
    // Every picture's set holds exactly its candidates (each candidate was found in its own set
    // above, so equal totals leave no stray bits), and its count says how many.
    int listed = 0;
    for (size_t p = 0; p < k.count.size(); ++p) {
        int bits = 0;
        for (int v = 0; v < k.words; ++v) bits += std::popcount(k.cellsOf[p * k.words + v]);
        if (bits != k.count[p]) return false;
        listed += bits;
    }
    return listed == candidates;
}

std::vector<int> Board::boardOrder() const {
    std::vector<int> out;
    for (int h : cells_)
        if (h >= 0) out.push_back(h);
    return out;
}

// On a 4 by 4 board this gives 5, 9, 6, 10. A side shorter than 3 has no inner cells, so the list
// is empty.
std::vector<int> Board::usableCells() const {
    std::vector<int> out;
    for (int x = 1; x <= columns_ - 2; ++x)
        for (int y = 1; y <= rows_ - 2; ++y) out.push_back(gnpOf({x, y}));
    return out;
}

// Adds to out without clearing it. The outer ring is left out: (1,1) on a 4 by 4 board yields only
// (2,1) and (1,2).
void Board::get4Point(BoardCell c, std::vector<BoardCell>& out) const {
    if (!inner(c)) return;
    if (c.x > 1) out.push_back({c.x - 1, c.y});
    if (c.x + 1 < columns_ - 1) out.push_back({c.x + 1, c.y});
    if (c.y > 1) out.push_back({c.x, c.y - 1});
    if (c.y + 1 < rows_ - 1) out.push_back({c.x, c.y + 1});
}

void Board::get8Point(BoardCell c, std::vector<BoardCell>& out) const {
    if (!inner(c)) return;
    static constexpr int kDx[] = {-1, -1, 0, 1, 1, 1, 0, -1};
    static constexpr int kDy[] = {0, -1, -1, -1, 0, 1, 1, 1};
    for (int i = 0; i < 8; ++i) {
        BoardCell n{c.x + kDx[i], c.y + kDy[i]};
        if (inner(n)) out.push_back(n);
    }
}
