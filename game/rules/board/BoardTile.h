#pragma once

#include <string>

#include "game/core/GameIds.h"

// What the rules know of one tile: its picture, kind, cover and state.
struct BoardTile {
    static constexpr int kOrdinary = 10;
    static constexpr int kBlock = 1;

    // What the board scans read first, side by side in one cache line; the names after.
    int gnp = -1;            // tile number of the cell it stands on
    int id = 0;              // picture identity: equal ids match
    int type = kOrdinary;    // 10 ordinary, 1 fixed block
    TileStatus status = TileStatus::OnBoard;
    CoverKind cover = CoverKind::None;
    bool hasCover = false;   // the cover dictionary is not empty
    bool buffOvix = false;
    bool buffOvixBomb = false;
    std::string image;       // picture file name
    std::string coverImage;

    bool coverIs(CoverKind kind) const { return hasCover && cover == kind; }
    // Iced or frozen: cannot be touched or linked.
    bool locked() const { return coverIs(CoverKind::Ice) || coverIs(CoverKind::Frozen); }
    void clearCover() {
        hasCover = false;
        cover = CoverKind::None;
        coverImage.clear();
    }
    void setCover(CoverKind kind, std::string img) {
        hasCover = true;
        cover = kind;
        coverImage = std::move(img);
    }
};
