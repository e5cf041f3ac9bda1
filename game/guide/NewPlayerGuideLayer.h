#pragma once

#include <string>
#include <vector>

#include "game/rules/board/Grid.h"
#include "game/guide/GuideLayer.h"

// Level 1's tutorial: over a dimmed board it opens holes along five demonstration paths, draws
// each path, points at its first tile and lets only the two end tiles be touched. The board does
// the real linking; the guide advances on the board's touch reports. It runs whenever level 1 is
// played outside the ten-level challenge, and leaves when the level ends.
class NewPlayerGuideLayer : public GuideLayer {
public:
    static constexpr int kPriority = -2;
    static constexpr float kStartDelay = 4.5f;  // after the ready-go sequence

    ENG_CREATE_FUNC(NewPlayerGuideLayer)
    bool init() override;
    void initGrid(const Grid& grid) { grid_ = grid; }
    void onEnter() override;
    void onExit() override;

    void startGuide(float dt = 0);
    void waitNewPlayerGuideStepMsg(eng::Ref*);
    void waitTouchPositionMsg(eng::Ref* position);

    // The path of entry n ("1" to "5") as cell positions.
    std::vector<eng::Vec2> path(int n) const;
    // Cells along the polyline through the points, each once, from the first to the last; empty
    // for point counts other than 2, 3, 4 and 6.
    static std::vector<eng::Vec2> cellsAlong(const std::vector<eng::Vec2>& points);
    int holeCount() const;
    // Presents one path: its holes cell by cell, its line, the finger on its first tile.
    void showPath(const std::vector<eng::Vec2>& points);
    eng::Node* lines() const { return lines_; }

protected:
    NewPlayerGuideLayer() = default;

private:
    std::string getText(const std::string& key) const;
    void playSound();
    void present(int n);
    void showBlocks(const std::vector<eng::Vec2>& path);
    void showLines(const std::vector<eng::Vec2>& path);
    void showGuideFiner(const std::vector<eng::Vec2>& path);
    void createStartEndBlocks(const std::vector<eng::Vec2>& path);
    void clearLines();
    eng::Vec2 cellPoint(eng::Vec2 cell) const;
    // A cell's rectangle around its centre, and the rectangle of a path's cells.
    eng::Rect cellBox(eng::Vec2 centre) const;
    eng::Rect pathBox(const std::vector<eng::Vec2>& points) const;
    float tileScale() const;

    Grid grid_;
    eng::Node* lines_ = nullptr;
    int sounds_ = 0;
    int path_ = 0;  // the path being shown, 1 to 5
};
