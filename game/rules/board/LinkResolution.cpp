/*
 * Resolves a link, a bomb or a sweep in a fixed order: both tiles are hit first, then the ice
 * beside their two cells breaks, then a Bonus cover on either cell may draw a further pair, which
 * goes through the same stages. Changes land in b_ at once while steps_ grows alongside, so the
 * order of calls here is also the order of playback. The bonus stage looks tiles up by cell, so a
 * tile marked Removing must still be found at its cell with its cover in place.
 */
#include "game/rules/board/LinkResolution.h"

#include "game/rules/board/BoardSearch.h"
#include "game/rules/board/DrawShuffle.h"

bool LinkResolution::link(BoardCell a, BoardCell b, LinkRule::Path& path) {
    if (!LinkRule(b_).isLink(a, b, path)) return false;
    runLinkAction(b_.handleAt(a));
    runLinkAction(b_.handleAt(b));
    breakIceAround(a, b);
    takeBonusPair(a);
    takeBonusPair(b);
    return true;
}

bool LinkResolution::bombAt(BoardCell c) {
    int t = b_.handleAt(c);
    int s = BoardSearch::bombPartner(b_, t);
    if (s < 0) return false;
    removePair(t, s, LinkAction::Bomb);
    return true;
}

bool LinkResolution::runBombAction(LinkAction kind) {
    // The board-wide bomb ignores covers, or an iced pair would survive a stopped clock.
    auto pair = kind == LinkAction::SweepBomb ? BoardSearch::firstSamePicturePair(b_) : BoardSearch::firstMatchingPair(b_);
    if (!pair) return false;
    removePair(pair->first, pair->second, kind);
    return true;
}

void LinkResolution::removePair(int first, int second, LinkAction kind) {
    // Both cells are read before either tile changes, because the ice and bonus stages work from
    // cells.
    BoardCell a = b_.cellOfTile(first), c = b_.cellOfTile(second);
    runLinkAction(first, kind);
    runLinkAction(second, kind);
    breakIceAround(a, c);
    takeBonusPair(a);
    takeBonusPair(c);
}

void LinkResolution::runLinkAction(int handle) {
    if (!b_.alive(handle)) return;
    const BoardTile& t = b_.tile(handle);
    // Logged even when the tile stays: a shell yields Linked just as a plain tile does.
    steps_.push_back({handle, LinkAction::Linked});
    if (!t.hasCover) {
        b_.setStatus(handle, TileStatus::Removing);
    } else if (t.cover == CoverKind::Shell) {
        b_.clearCover(handle);  // the shell breaks; the tile stays
    } else if (t.cover == CoverKind::Bonus || t.cover == CoverKind::Hidden || t.cover == CoverKind::Freezing) {
        b_.setStatus(handle, TileStatus::Removing);
    }
}

void LinkResolution::runLinkAction(int handle, LinkAction kind) {
    if (!b_.alive(handle)) return;
    const BoardTile& t = b_.tile(handle);
    switch (kind) {
        case LinkAction::Remove: case LinkAction::BonusPair: case LinkAction::Fire: case LinkAction::Bomb:
        case LinkAction::SweepBomb:
            // A shell takes one removal, as it takes one link, or a copy of its picture could be
            // left one link short. The board-wide bomb is the exception: it clears the board
            // with one removal per tile and has none to spare for shells.
            if (t.coverIs(CoverKind::Shell) && kind != LinkAction::SweepBomb) {
                // Hands over to the link touch and returns, so a bombed shell logs one Linked step
                // and no Bomb step.
                runLinkAction(handle);
                return;
            }
            b_.setStatus(handle, TileStatus::Removing);
            break;
        case LinkAction::BreakIce: case LinkAction::BreakFreezing: case LinkAction::BreakFrozen:
            b_.clearCover(handle);
            break;
        default:
            break;
    }
    steps_.push_back({handle, kind});
}

// A cell beside both a and b is listed twice; the first visit clears its cover, so the second
// finds nothing to break.
void LinkResolution::breakIceAround(BoardCell a, BoardCell b) {
    std::vector<BoardCell> around;
    b_.get4Point(a, around);
    b_.get4Point(b, around);
    for (BoardCell c : around) {
        int h = b_.handleAt(c);
        if (h < 0) continue;
        const BoardTile& t = b_.tile(h);
        if (t.coverIs(CoverKind::Ice) || t.coverIs(CoverKind::Freezing) || t.coverIs(CoverKind::Frozen)) runLinkAction(h, breakOf(t.cover));
    }
}

// The recursion ends because a tile needs a Bonus cover to draw again, and such a tile has just
// been set to Removing, which keeps it out of later pools.
void LinkResolution::takeBonusPair(BoardCell c) {
    int trigger = b_.handleAt(c);
    if (trigger < 0 || !b_.tile(trigger).coverIs(CoverKind::Bonus)) return;
    std::vector<int> pool;
    for (int h : b_.boardOrder()) {
        const BoardTile& t = b_.tile(h);
        if (t.type == BoardTile::kOrdinary && t.status == TileStatus::OnBoard && !t.locked()) pool.push_back(h);
    }
    if (pool.size() < 2) return;
    pool = drawShuffle(std::move(pool));
    // The first match in shuffled order wins: pictures 5, 3, 7, 3, 5 give the two 5s, since i = 0
    // is tried against all later j before i moves on.
    for (size_t i = 0; i < pool.size(); ++i) {
        for (size_t j = i + 1; j < pool.size(); ++j) {
            if (b_.tile(pool[i]).id != b_.tile(pool[j]).id) continue;
            // Logged once a pair is certain and ahead of its two BonusPair steps; a pool without a
            // match leaves no step.
            steps_.push_back({-1, LinkAction::SilentCombo});
            if (b_.tile(trigger).buffOvix) {
                for (int h : {pool[i], pool[j]}) b_.edit(h, [](BoardTile& t) { t.buffOvixBomb = true; });
            }
            BoardCell p = b_.cellOfTile(pool[i]), q = b_.cellOfTile(pool[j]);
            runLinkAction(pool[i], LinkAction::BonusPair);
            runLinkAction(pool[j], LinkAction::BonusPair);
            breakIceAround(p, q);
            takeBonusPair(p);
            takeBonusPair(q);
            return;
        }
    }
}
