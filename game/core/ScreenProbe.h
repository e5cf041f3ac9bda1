#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Geometry.h"

namespace eng {
class Node;
}

// What scripted runs and state dumps ask of the screens, answered by the screens that know:
// buttons tell their ID, dialogs tell they are overlays, the level page tells where a board cell is
// and which pair the hint would link. Every answer is optional; a screen not built yet answers
// nothing.
class ScreenProbe {
public:
    // ID of a node that can be pressed (a button or menu item that would take a tap now).
    using PressableProbe = std::function<std::optional<int>(eng::Node*)>;
    // True for a dialog or layer that opens over a page rather than belonging to it.
    using OverlayProbe = std::function<bool(eng::Node*)>;
    // Design point of the centre of board cell (column, row); empty off the level page.
    using CellLocator = std::function<std::optional<eng::Vec2>(int column, int row)>;
    // Design points of a linkable pair, as the hint finds it; empty when there is none.
    using PairFinder = std::function<std::optional<std::pair<eng::Vec2, eng::Vec2>>()>;
    // Where a tutorial on the stage wants the next tap (empty while it wants none).
    using GuideTarget = std::function<std::optional<eng::Vec2>()>;

    static void addPressable(PressableProbe probe);
    static void addOverlay(OverlayProbe probe);
    static void setCellLocator(CellLocator locator);  // empty to clear
    static void setPairFinder(PairFinder finder);     // empty to clear
    // A tutorial registers while it is on the stage; the newest one answers.
    static void addGuide(const void* owner, GuideTarget target);
    static void removeGuide(const void* owner);
    static void reset();                              // forget everything (tests)

    static std::optional<int> pressableID(eng::Node* node);
    static bool isOverlay(eng::Node* node);
    static std::optional<eng::Vec2> cellCentre(int column, int row);
    static std::optional<std::pair<eng::Vec2, eng::Vec2>> linkablePair();
    // True while a tutorial restricts the touches; guideTarget() is then the only tap that helps.
    static bool guideActive();
    static std::optional<eng::Vec2> guideTarget();

    // The newest visible node of the class (last in drawing order) and, inside it, the centre in
    // design coordinates of its first visible pressable with the ID. On failure `error` names
    // what was there instead.
    static std::optional<eng::Vec2> findPressPoint(eng::Node* root, const std::string& className, int id,
                                                   std::string& error);
    // The pressable itself (null, with `error`, when there is none).
    static eng::Node* findPressable(eng::Node* root, const std::string& className, int id, std::string& error);
};
