/*
 * Picks places for mushrooms and freezes at random, and applies the two buffs by rewriting tiles.
 * The mushroom spawn only returns a plan and leaves the board as it is, while the freeze pass and
 * the buffs edit the board and return the handles they touched. Random draws go through the shared
 * generator, so their number and order affect whatever is drawn later.
 */
#include "game/rules/board/Hazards.h"

#include "engine/base/Random.h"
#include "game/rules/board/DrawShuffle.h"
#include "game/rules/board/LinkRule.h"

Hazards::Spawn Hazards::scheduleMushroom(const Board& b, int dui, int pictureCount) {
    Spawn out;
    // All usable cells are shuffled, occupied ones too, so the number of draws here does not
    // depend on how full the board is.
    std::vector<int> cells = drawShuffle(b.usableCells());
    std::vector<int> empty;
    for (int g : cells) {
        if (int(empty.size()) >= 2 * dui) break;
        if (b.handleAt(g) < 0) empty.push_back(g);
    }
    // Odd only when the board ran out of empty cells before 2 * dui: with dui 3 and five empty
    // cells nothing spawns and no sound is asked for.
    if (empty.size() % 2 != 0) return out;
    out.playSound = true;
    if (pictureCount <= 0) return out;
    int picture = 0;
    for (size_t k = 0; k < empty.size(); ++k) {
        // One draw serves two cells: entries 0 and 1 share a picture, entry 2 draws the next, so
        // each spawned tile has a partner.
        if (k % 2 == 0) picture = int(eng::Random::next() % pictureCount);
        out.tiles.push_back({empty[k], picture});
    }
    return out;
}

namespace {

bool freeForFreeze(const BoardTile& t) { return t.status == TileStatus::OnBoard && !t.hasCover && t.type != BoardTile::kBlock; }

// One covered tile on the board among the neighbours fails the cell and empties the list. Fixed
// blocks and tiles being removed are merely passed over. A failure for having fewer than two free
// neighbours leaves the one found in the list.
bool usableAround(const Board& b, const std::vector<BoardCell>& around, std::vector<BoardCell>& list) {
    list.clear();
    for (BoardCell c : around) {
        const BoardTile* t = b.tileAt(c);
        if (t && t->status == TileStatus::OnBoard && t->hasCover) {
            list.clear();
            return false;
        }
        if (t && freeForFreeze(*t)) list.push_back(c);
    }
    return list.size() >= 2;
}

}  // namespace

bool Hazards::get4UsablePoint(const Board& b, BoardCell c, std::vector<BoardCell>& list) {
    std::vector<BoardCell> around;
    b.get4Point(c, around);
    return usableAround(b, around, list);
}

bool Hazards::get8UsablePoint(const Board& b, BoardCell c, std::vector<BoardCell>& list) {
    std::vector<BoardCell> around;
    b.get8Point(c, around);
    return usableAround(b, around, list);
}

std::vector<int> Hazards::scheduleFreeze(Board& b, int count) {
    std::vector<int> candidates;
    for (int h : b.boardOrder())
        if (freeForFreeze(b.tile(h))) candidates.push_back(h);
    std::vector<int> frozen;
    if (candidates.empty()) return frozen;
    candidates = drawShuffle(std::move(candidates));
    std::vector<BoardCell> scratch;
    for (int h : candidates) {
        if (int(frozen.size()) >= count) break;
        BoardCell c = b.cellOfTile(h);
        // Tested again for each tile because a cover set earlier in this pass counts as a covered
        // neighbour, which rules out the tiles around it.
        if (get4UsablePoint(b, c, scratch) && get8UsablePoint(b, c, scratch) && freeForFreeze(b.tile(h))) {
            b.setCover(h, CoverKind::Freezing, "104.png");
            frozen.push_back(h);
        }
    }
    return frozen;
}

std::pair<int, int> Hazards::buffOvix(Board& b) {
    LinkRule rule(b);
    auto order = b.boardOrder();
    // Shelled tiles are passed over too: a new cover drops the shell without its link, which
    // can leave another copy of the picture one link short.
    auto skip = [&b](int h) { return b.tile(h).coverIs(CoverKind::Bonus) || b.tile(h).coverIs(CoverKind::Shell); };
    // Written as i + 1 < size because size() - 1 would wrap around on an empty board.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        if (skip(order[i])) continue;
        for (size_t j = i + 1; j < order.size(); ++j) {
            if (skip(order[j])) continue;
            if (!rule.isLinkPlus(b.cellOfTile(order[i]), b.cellOfTile(order[j]))) continue;
            for (int h : {order[i], order[j]})
                b.edit(h, [](BoardTile& t) {
                    // Both tiles get the same id, so they still match each other after the change.
                    t.id = kOvixId;
                    t.setCover(CoverKind::Bonus, "0_1.png");
                    t.buffOvix = true;
                });
            return {order[i], order[j]};
        }
    }
    return {-1, -1};
}

std::vector<int> Hazards::buffEasy(Board& b, const std::vector<int>& catalogueIds) {
    std::vector<int> changed;
    int converted = 0;
    for (int id : catalogueIds) {
        if (converted >= 5) break;
        bool any = false;
        for (int h : b.boardOrder()) {
            const BoardTile& t = b.tile(h);
            // Covers are not looked at, so every ordinary copy on the board changes together and
            // no covered copy keeps the old id.
            if (t.type == BoardTile::kOrdinary && t.status == TileStatus::OnBoard && t.id == id) {
                b.edit(h, [](BoardTile& e) {
                    e.id = kEasyId;
                    e.image = "131.png";
                });
                changed.push_back(h);
                any = true;
            }
        }
        // A picture with no tile left on the board does not use up one of the five conversions.
        if (any) ++converted;
    }
    return changed;
}
