#pragma once

#include <string>
#include <vector>

#include "game/rules/board/Board.h"

// Boards drawn as text, ring included: '.' empty, '#' block, a letter an ordinary tile whose
// picture is the letter, '~' a tile being removed.
inline Board boardFromArt(const std::vector<std::string>& rows) {
    Board b(int(rows.at(0).size()), int(rows.size()));
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[y].size()); ++x) {
            char ch = rows[y][x];
            if (ch == '.') continue;
            BoardTile t;
            t.gnp = b.gnpOf({x, y});
            if (ch == '#') {
                t.type = BoardTile::kBlock;
                t.id = -1;
            } else if (ch == '~') {
                t.id = 999;
                t.status = TileStatus::Removing;
            } else {
                t.id = ch;
            }
            b.place(t);
        }
    return b;
}

inline std::string cellsText(const std::vector<BoardCell>& cells) {
    std::string s;
    for (auto c : cells) s += (s.empty() ? "" : " ") + cellKey(c);
    return s;
}

// The board as text again (ids as letters), for checking moves.
inline std::vector<std::string> artOf(const Board& b) {
    std::vector<std::string> out(b.rows(), std::string(b.columns(), '.'));
    for (int h : b.boardOrder()) {
        const BoardTile& t = b.tile(h);
        BoardCell c = b.cellOf(t.gnp);
        out[c.y][c.x] = t.type == BoardTile::kBlock ? '#' : t.status == TileStatus::Removing ? '~' : char(t.id);
    }
    return out;
}
