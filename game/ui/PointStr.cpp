#include "game/ui/PointStr.h"

#include "game/ui/StrExt.h"

namespace {

// The two pieces between the brackets, or false. A text too short to hold two brackets has
// nothing inside them.
bool innerPieces(const std::string& text, std::vector<std::string>& pieces) {
    if (text.size() < 2) return false;
    pieces = StrExt::split(text.substr(1, text.size() - 2), ",");
    return pieces.size() == 2;
}

}  // namespace

eng::Vec2 PointStr::stringToPosition(const std::string& text) {
    std::vector<std::string> p;
    if (!innerPieces(text, p)) return {0.f, 0.f};
    return {StrExt::stringToNum<float>(p[0]), StrExt::stringToNum<float>(p[1])};
}

eng::Vec2 PointStr::stringToPositionInt(const std::string& text) {
    std::vector<std::string> p;
    if (!innerPieces(text, p)) return {0.f, 0.f};
    return {static_cast<float>(StrExt::stringToNum<int>(p[0])), static_cast<float>(StrExt::stringToNum<int>(p[1]))};
}

std::string PointStr::positionToStringInt(const eng::Vec2& point) {
    return StrExt::stringWithFormat("(%d,%d)", static_cast<int>(point.x), static_cast<int>(point.y));
}
