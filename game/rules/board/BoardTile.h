#pragma once

#include <string>

// What the rules know of one tile: its picture, kind, cover and state.
struct BoardTile {
    static constexpr int kOrdinary = 10;
    static constexpr int kBlock = 1;

    // What the board scans read first, side by side in one cache line; the names after.
    int gnp = -1;            // tile number of the cell it stands on
    int id = 0;              // picture identity: equal ids match
    int type = kOrdinary;    // 10 ordinary, 1 fixed block
    int status = 0;          // 0 on the board, 1 being removed
    int cover = 0;           // cover kind (100 shell ... 105 frozen), 0 without a cover
    bool hasCover = false;   // the cover dictionary is not empty
    bool buffOvix = false;
    bool buffOvixBomb = false;
    std::string image;       // picture file name
    std::string coverImage;

    bool coverIs(int kind) const { return hasCover && cover == kind; }
    // Iced or frozen: cannot be touched or linked.
    bool locked() const { return coverIs(101) || coverIs(105); }
    void clearCover() {
        hasCover = false;
        cover = 0;
        coverImage.clear();
    }
    void setCover(int kind, std::string img) {
        hasCover = true;
        cover = kind;
        coverImage = std::move(img);
    }
};
