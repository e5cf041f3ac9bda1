/*
 * Slides tiles along rows or columns to close gaps. movementByID takes the lines from the touched
 * sets, ruleFor turns mode and line number into a direction, and pack moves one stretch of a line
 * and collects its moves. The outer ring is left out of the stretches. The board is altered while
 * the passes are built, so the returned list reports slides already made.
 */
#include "game/rules/board/Movement.h"

namespace {

enum class Rule { None, Low, High, OutwardHalves, InwardHalves };

// Which way a line moves under `mode`. `line` is y for row modes and x for column modes;
// `count` is the number of rows or columns, ring included.
Rule ruleFor(int mode, int line, int count) {
    bool firstHalf = line <= (count - 2) / 2;
    bool secondHalf = line >= count / 2 + count % 2;
    bool even = line % 2 == 0;
    // Each case pairs a row mode with the column mode 17 higher, so the two must be changed
    // together.
    switch (mode) {
        case 1: case 18: return Rule::Low;
        case 2: case 19: return firstHalf ? Rule::Low : Rule::None;
        case 3: case 20: return secondHalf ? Rule::Low : Rule::None;
        case 4: case 21: return even ? Rule::Low : Rule::None;
        case 7: case 24: return Rule::High;
        case 8: case 25: return firstHalf ? Rule::High : Rule::None;
        case 9: case 26: return secondHalf ? Rule::High : Rule::None;
        case 10: case 27: return even ? Rule::High : Rule::None;
        case 13: case 30: return even ? Rule::High : Rule::Low;
        case 14: case 31: return firstHalf ? Rule::Low : secondHalf ? Rule::High : Rule::None;
        case 15: case 32: return firstHalf ? Rule::High : secondHalf ? Rule::Low : Rule::None;
        case 16: case 33: return Rule::OutwardHalves;
        case 17: case 34: return Rule::InwardHalves;
        default: return Rule::None;
    }
}

}  // namespace

// Walks the stretch from the end being packed and sends the k-th usable tile to the k-th cell. In
// cells 1 to 5 with tiles at 2 and 5, Low gives 1 and 2, while High leaves 5 alone and takes 2 to
// 4.
void Movement::pack(Board& b, bool row, int line, int lo, int hi, Toward toward, LinePass& out) {
    if (lo > hi) return;
    auto cellAt = [&](int k) { return row ? BoardCell{k, line} : BoardCell{line, k}; };
    std::vector<int> walk;
    for (int k = 0; k <= hi - lo; ++k) walk.push_back(toward == Toward::Low ? lo + k : hi - k);
    std::vector<int> listed;
    for (int k : walk) {
        int h = b.handleAt(cellAt(k));
        if (h >= 0 && b.tile(h).status == TileStatus::OnBoard) listed.push_back(h);
    }
    LinePass moves;
    for (size_t k = 0; k < listed.size(); ++k) {
        int target = b.gnpOf(cellAt(walk[k]));
        int from = b.tile(listed[k]).gnp;
        if (target != from) moves.push_back({listed[k], from, target});
    }
    if (moves.empty()) return;
    std::vector<std::pair<int, int>> relocation;
    for (auto& m : moves) relocation.push_back({m.handle, m.toGnp});
    // Relocated as one batch, since a target may still hold a tile that moves too: packing cells 2
    // and 3 low sends the second tile to cell 2.
    b.relocate(relocation);
    out.insert(out.end(), moves.begin(), moves.end());
}

std::vector<Movement::LinePass> Movement::movementByID(Board& b, int mode, const std::set<int>& touchedColumns,
                                                       const std::set<int>& touchedRows) {
    std::vector<LinePass> passes;
    if (mode == 0 || touchedColumns.empty() || touchedRows.empty()) return passes;
    const int columns = b.columns(), rows = b.rows();
    bool rowMode = mode >= 1 && mode <= 17;
    bool columnMode = mode >= 18 && mode <= 34;
    if (!rowMode && !columnMode) return passes;
    const int count = rowMode ? columns : rows;  // cells along a moving line
    const int across = rowMode ? rows : columns; // lines, for the halves rules
    const int lastInner = count - 2;
    // These halves cut along a line, whereas those in ruleFor sort whole lines. With count 9,
    // cells 1 to 3 and 5 to 7 are packed and the middle cell 4 keeps its tile.
    const int firstHalfEnd = (count - 2) / 2, secondHalfStart = count / 2 + count % 2;
    for (int line : rowMode ? touchedRows : touchedColumns) {
        Rule rule = ruleFor(mode, line, across);
        LinePass pass;
        switch (rule) {
            case Rule::None: break;
            case Rule::Low: pack(b, rowMode, line, 1, lastInner, Toward::Low, pass); break;
            case Rule::High: pack(b, rowMode, line, 1, lastInner, Toward::High, pass); break;
            case Rule::OutwardHalves:
                pack(b, rowMode, line, 1, firstHalfEnd, Toward::Low, pass);
                pack(b, rowMode, line, secondHalfStart, lastInner, Toward::High, pass);
                break;
            case Rule::InwardHalves:
                pack(b, rowMode, line, 1, firstHalfEnd, Toward::High, pass);
                pack(b, rowMode, line, secondHalfStart, lastInner, Toward::Low, pass);
                break;
        }
        if (!pass.empty()) passes.push_back(std::move(pass));
    }
    return passes;
}
