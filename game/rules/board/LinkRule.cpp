/*
 * Boils a path down to its ends and turns: (1,1) (1,2) (1,2) (2,2) gives (1,1) (1,2) (2,2).
 */
#include "game/rules/board/LinkRule.h"

std::vector<BoardCell> linkKeyPoints(const std::vector<BoardCell>& path) {
    std::vector<BoardCell> out;
    if (path.empty()) return out;
    out.push_back(path.front());
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i] == path[i - 1]) out.push_back(path[i]);
    out.push_back(path.back());
    return out;
}
