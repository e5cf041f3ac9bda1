/*
 * Writes a cell as its text key and reads it back; a failed parse leaves out unchanged.
 */
#include "game/rules/board/BoardCell.h"

#include <cstdio>
#include <cstdlib>

std::string cellKey(BoardCell c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%d,%d)", c.x, c.y);
    return buf;
}

bool parseCellKey(const std::string& key, BoardCell& out) {
    if (key.size() < 3) return false;
    std::string inner = key.substr(1, key.size() - 2);
    auto comma = inner.find(',');
    if (comma == std::string::npos) return false;
    std::string xs = inner.substr(0, comma), ys = inner.substr(comma + 1);
    char* end = nullptr;
    long x = std::strtol(xs.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so anything but the terminator there
    // means trailing text, as in "3a".
    if (xs.empty() || *end != '\0') return false;
    long y = std::strtol(ys.c_str(), &end, 10);
    if (ys.empty() || *end != '\0') return false;
    // Checked while still long, before narrowing to int.
    if (x < -100000 || x > 100000 || y < -100000 || y > 100000) return false;
    out = {static_cast<int>(x), static_cast<int>(y)};
    return true;
}
