#pragma once

#include <string>

// What the rules know of one tile: its picture, kind, cover and state.
struct BoardTile {
    static constexpr int kOrdinary = 10;
    static constexpr int kBlock = 1;

    int gnp = -1;            // tile number of the cell it stands on
    std::string image;       // picture file name
    int id = 0;              // picture identity: equal ids match
    int type = kOrdinary;    // 10 ordinary, 1 fixed block
    bool hasCover = false;   // the cover dictionary is not empty
    int cover = 0;           // cover kind (100 shell ... 105 frozen), 0 without a cover
    std::string coverImage;
    int status = 0;          // 0 on the board, 1 being removed
    bool buffOvix = false;
    bool buffOvixBomb = false;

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
