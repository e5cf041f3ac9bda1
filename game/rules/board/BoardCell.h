#pragma once

#include <string>

// A cell position as whole numbers: column x from the left, row y from the top.
struct BoardCell {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const BoardCell&) const = default;
};

// The cell key text "(%d,%d)" the level documents and notifications carry.
std::string cellKey(BoardCell c);
// Drops the first and last character and splits at the comma; false when that leaves no
// two whole numbers.
bool parseCellKey(const std::string& key, BoardCell& out);
