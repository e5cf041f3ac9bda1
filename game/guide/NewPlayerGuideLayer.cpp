/*
 * Leads the player through five demonstration links as a small state machine whose state is
 * RunState's guideStep. The delayed start speaks the greeting and sets step 1, and a guide step
 * message then opens path 1 at step 2. From there touch reports drive it: an even step waits for
 * the path's first tile, an odd one for the next touch, which brings the next path. After the
 * fifth path, step 12 waits for one more step message and the layer leaves. path_ names the path
 * on show and has to change before a speech position is worked out from it.
 */
#include "game/guide/NewPlayerGuideLayer.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/core/ScreenProbe.h"
#include "game/data/GlobalData.h"
#include "game/guide/NewPlayerDialogBox.h"
#include "game/ui/PointStr.h"
#include "game/core/RunState.h"

namespace {
constexpr int kPaths = 5;
// Tags of the two touchable holes. The holes that merely show the path carry tag 0, so these two
// must stay different from 0.
constexpr int kTagStart = 1;
constexpr int kTagEnd = 2;
}  // namespace

bool NewPlayerGuideLayer::init() {
    if (!initGuide(kPriority, 80)) return false;
    // At step 0 both message handlers do nothing, so taps made before the first speech cannot
    // advance the tour.
    RunState::current().guideStep = 0;
    // Made here, before any message can arrive, because showLines and clearLines use it without a
    // check.
    lines_ = eng::Node::create();
    lines_->setVisible(false);
    addChild(lines_, 3);
    scheduleOnce(&NewPlayerGuideLayer::startGuide, kStartDelay);
    return true;
}

void NewPlayerGuideLayer::onEnter() {
    GuideLayer::onEnter();
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, &NewPlayerGuideLayer::waitNewPlayerGuideStepMsg, Msg::NewPlayerGuideStepMsg);
    nc->addObserver(this, &NewPlayerGuideLayer::waitTouchPositionMsg, Msg::TouchPositionMsg);
    nc->addObserver(this, [this](eng::Ref*) { removeFromParent(); }, Msg::GameOverMsg);
}

void NewPlayerGuideLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    GuideLayer::onExit();
}

std::string NewPlayerGuideLayer::getText(const std::string& key) const {
    return text(configDict("nsGuideText"), key + "CH");
}

void NewPlayerGuideLayer::playSound() {
    // One spoken line per step of the tour, then silence.
    if (sounds_ < 7) GameSound::playEffect("sound/np_sound_" + std::to_string(sounds_ + 1) + ".mp3");
    // The count goes up after playing: the first call plays np_sound_1, since startGuide plays
    // np_sound_0 itself.
    ++sounds_;
}

void NewPlayerGuideLayer::startGuide(float) {
    showOverlay(true);
    speech(kPriority);
    say(NewPlayerDialogBox::kIn, getText("1"), 0);
    GameSound::playEffect("sound/np_sound_0.mp3");
    RunState::current().guideStep = 1;
}

std::vector<eng::Vec2> NewPlayerGuideLayer::path(int n) const {
    std::vector<eng::Vec2> points;
    eng::Dictionary* paths = configDict("nsGuide");
    eng::Array* list = paths ? paths->arrayForKey(std::to_string(n)) : nullptr;
    // A missing dictionary or entry gives an empty path; the finger and the end holes are then
    // left out, and touches at even steps are ignored.
    if (!list) return points;
    for (std::size_t i = 0; i < list->count(); ++i) points.push_back(PointStr::stringToPosition(list->stringAt(i)));
    return points;
}

// Walks leg by leg in unit steps. (1,1), (3,1), (3,2) gives (1,1), (2,1), (3,1), (3,2): a leg
// starts at k = 1, so the corner it shares with the leg before is not repeated. Legs have to run
// along a row or a column; a slanted one such as (0,0) to (3,1) would end at (3,3).
std::vector<eng::Vec2> NewPlayerGuideLayer::cellsAlong(const std::vector<eng::Vec2>& points) {
    std::vector<eng::Vec2> cells;
    const std::size_t n = points.size();
    if (n != 2 && n != 3 && n != 4 && n != 6) return cells;
    cells.push_back(points.front());
    for (std::size_t i = 1; i < n; ++i) {
        const eng::Vec2 a = points[i - 1], b = points[i];
        const int dx = b.x > a.x ? 1 : (b.x < a.x ? -1 : 0);
        const int dy = b.y > a.y ? 1 : (b.y < a.y ? -1 : 0);
        const int steps = static_cast<int>(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
        for (int k = 1; k <= steps; ++k) cells.emplace_back(a.x + dx * k, a.y + dy * k);
    }
    return cells;
}

eng::Vec2 NewPlayerGuideLayer::cellPoint(eng::Vec2 cell) const {
    const int c = static_cast<int>(cell.x), r = static_cast<int>(cell.y);
    // The board's own answer comes first, as it follows the board on the screen; the grid copy
    // from initGrid is the fallback.
    if (auto p = ScreenProbe::cellCentre(c, r)) return *p;
    return grid_.GpToGCP(cell);
}

float NewPlayerGuideLayer::tileScale() const {
    const float s = RunState::current().blocksScale;
    return s > 0 ? s : 1.f;
}

// Tag 0 leaves out the start and end holes, which lie over cells already counted.
int NewPlayerGuideLayer::holeCount() const {
    int n = 0;
    for (eng::Node* hole : holeLayer()->getChildren())
        if (hole->getTag() == 0) ++n;
    return n;
}

eng::Rect NewPlayerGuideLayer::cellBox(eng::Vec2 centre) const {
    // Without a grid size the cell falls back to 72 by 80 times the tile scale: at scale 0.5 that
    // is 36 by 40, so a centre of (100,100) gives the corner (82,80).
    const float w = grid_.getPerGridWidth() > 0 ? grid_.getPerGridWidth() : 72.f * tileScale();
    const float h = grid_.getPerGridHeight() > 0 ? grid_.getPerGridHeight() : 80.f * tileScale();
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

eng::Rect NewPlayerGuideLayer::pathBox(const std::vector<eng::Vec2>& points) const {
    std::vector<eng::Vec2> cells = cellsAlong(points);
    // A point count that cellsAlong does not take still gets a box, around the bare points.
    if (cells.empty()) cells = points;
    eng::Rect box;
    for (const eng::Vec2& cell : cells) box = merged(box, cellBox(cellPoint(cell)));
    return box;
}

void NewPlayerGuideLayer::showBlocks(const std::vector<eng::Vec2>& points) {
    const std::vector<eng::Vec2> cells = cellsAlong(points);
    const float w = grid_.getPerGridWidth() > 0 ? grid_.getPerGridWidth() : 72.f * tileScale();
    const float h = grid_.getPerGridHeight() > 0 ? grid_.getPerGridHeight() : 80.f * tileScale();
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const eng::Vec2 at = cellPoint(cells[k]);
        // The last argument grows by 0.1 per cell, 0.1 for the first and 0.4 for the fourth, so
        // the holes follow the path in order.
        addHole(eng::Rect(at.x - w / 2, at.y - h / 2, w, h), 0, 0.1f * static_cast<float>(k + 1));
    }
}

// Puts a dot on each point and a stretched piece between neighbours, so three points give three
// dots and two pieces. The dots lie above the pieces and hide the joints.
void NewPlayerGuideLayer::showLines(const std::vector<eng::Vec2>& points) {
    clearLines();
    const float scale = tileScale();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const eng::Vec2 a = cellPoint(points[i]);
        if (eng::Sprite* dot = eng::Sprite::create("nsguide2/line2.png")) {
            dot->setPosition(local(a));
            dot->setScale(scale);
            lines_->addChild(dot, 2);
        }
        if (i + 1 == points.size()) break;
        const eng::Vec2 b = cellPoint(points[i + 1]);
        eng::Scale9Sprite* piece = eng::Scale9Sprite::create("nsguide2/line1.png");
        if (!piece) continue;
        // A vertical piece stretched to the distance of the two points, turned for a horizontal run.
        const float length = a.distance(b);
        // Only the width takes the tile scale; the length is already the distance between two
        // placed cells.
        piece->setContentSize(eng::Size(piece->getContentSize().width * scale, length));
        piece->setPosition(local(eng::Vec2((a.x + b.x) / 2, (a.y + b.y) / 2)));
        if (std::fabs(b.x - a.x) > std::fabs(b.y - a.y)) piece->setRotation(90);
        lines_->addChild(piece, 1);
    }
    // Three points give (4 + 0.5) * 0.1 = 0.45 seconds before the line appears. The closing Show
    // leaves it visible whatever state the blinking ended in.
    const float showAt = (static_cast<float>(points.size() + 1) + 0.5f) * 0.1f;
    lines_->runAction(eng::Sequence::create(eng::DelayTime::create(showAt), eng::Show::create(),
                                            eng::DelayTime::create(0.8f), eng::Blink::create(0.5f, 3), eng::Show::create(),
                                            nullptr));
}

void NewPlayerGuideLayer::showGuideFiner(const std::vector<eng::Vec2>& points) {
    if (points.empty()) return;
    showFinger(cellPoint(points.front()), 0.3f);
    setAllowed(kTagStart, true);
}

void NewPlayerGuideLayer::createStartEndBlocks(const std::vector<eng::Vec2>& points) {
    if (points.empty()) return;
    const float w = grid_.getPerGridWidth() > 0 ? grid_.getPerGridWidth() : 72.f * tileScale();
    const float h = grid_.getPerGridHeight() > 0 ? grid_.getPerGridHeight() : 80.f * tileScale();
    const eng::Vec2 a = cellPoint(points.front()), b = cellPoint(points.back());
    addHole(eng::Rect(a.x - w / 2, a.y - h / 2, w, h), kTagStart, 0, false);
    addHole(eng::Rect(b.x - w / 2, b.y - h / 2, w, h), kTagEnd, 0, false);
}

void NewPlayerGuideLayer::present(int n) {
    path_ = n;
    showPath(path(n));
}

void NewPlayerGuideLayer::showPath(const std::vector<eng::Vec2>& points) {
    // The drawing is handed over as a function so that it can run again after a layout change; it
    // keeps its own copy of the points for that.
    setHoles([this, points] {
        showBlocks(points);
        showLines(points);
        // Drawn again after a layout change, the finger stays on the tile that is due.
        if (isAllowed(kTagEnd) && !points.empty())
            showFinger(cellPoint(points.back()));
        else
            showGuideFiner(points);
        createStartEndBlocks(points);
    });
}

void NewPlayerGuideLayer::clearLines() {
    // A delayed Show still running from the previous path would otherwise reveal the next line too
    // early.
    lines_->stopAllActions();
    lines_->removeAllChildren();
    lines_->setVisible(false);
}

void NewPlayerGuideLayer::waitNewPlayerGuideStepMsg(eng::Ref*) {
    // Only steps 1 and 12 react, as the steps between them belong to the touch reports.
    const int step = RunState::current().guideStep;
    if (step == 1) {
        clearHoles();
        present(1);
        sayBeside(NewPlayerDialogBox::kNow, getText("2"), 0, pathBox(path(1)));
        RunState::current().guideStep = 2;
        playSound();
    } else if (step == 12) {
        clearHoles();
        clearLines();
        hideFinger();
        say(NewPlayerDialogBox::kAway, "", 0);
        removeFromParent();
    }
}

// An even step checks the touched cell against the path's start. An odd step accepts whatever
// touch is reported and relies on the end hole being the one that is admitted. For example, the
// start of path 1 moves step 2 to 3, and the next touch opens path 2 with text "3" at step 4.
void NewPlayerGuideLayer::waitTouchPositionMsg(eng::Ref* position) {
    const int step = RunState::current().guideStep;
    const std::vector<eng::Vec2> points = path(path_);
    if (step >= 2 && step <= 10 && step % 2 == 0) {
        if (points.empty() || PointStr::stringToPosition(eng::toString(position)) != points.front()) return;
        showFinger(cellPoint(points.back()));
        setAllowed(kTagStart, false);
        setAllowed(kTagEnd, true);
        RunState::current().guideStep = step + 1;
    } else if (step == 3 || step == 5 || step == 7 || step == 9) {
        // Must come before present: while the end tag is still allowed, showPath would put the
        // finger on the new path's last tile instead of its first.
        clearAllowed();
        clearHoles();
        clearLines();
        static const char* const kNext[] = {"3", "4", "5", "6"};
        if (step != 3) hideFinger();
        if (path_ < kPaths) present(path_ + 1);
        // Clear of the path it explains.
        sayBeside(NewPlayerDialogBox::kIn, getText(kNext[(step - 3) / 2]), 0, pathBox(path(path_)));
        RunState::current().guideStep = step + 1;
        playSound();
    } else if (step == 11) {
        clearAllowed();
        clearHoles();
        clearLines();
        // Clear of the pair the player links next, on their own.
        eng::Rect left;
        if (auto pair = ScreenProbe::linkablePair()) left = merged(cellBox(pair->first), cellBox(pair->second));
        sayBeside(NewPlayerDialogBox::kIn, getText("10"), 0, left);
        hideFinger();
        // From here touches no longer matter to the guide; the next step message closes it.
        RunState::current().guideStep = 12;
        playSound();
    }
}
