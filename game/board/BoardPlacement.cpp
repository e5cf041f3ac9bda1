/*
 * Computes the board's lower-left corner, centred horizontally and shifted by the level's own
 * vertical offset.
 */
#include "game/board/BoardPlacement.h"

#include <algorithm>

#include "engine/scene/Director.h"

eng::Vec2 BoardPlacement::corner(const LevelSetup::Settings& s) {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    const float designHeight = director->getWinSize().height;
    // Visible height beyond the design height is split evenly: 1100 against 1000 lifts the band by
    // 50, while a shorter area lifts it by nothing.
    const float bandBottom = origin.y + std::max(0.f, visible.height - designHeight) / 2;
    return {visible.width / 2 + origin.x - s.columns * s.width / 2 - 4, bandBottom + s.gcpY + 20};
}
