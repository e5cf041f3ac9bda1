/*
 * Keeps one lit hole over a control that may move, vanish or come back, and can point a finger at
 * it. A tour calls aim with a finder; update then compares the finder's box with the hole on each
 * frame, and place rebuilds hole and finger when they differ. aimAt lights a given rectangle
 * instead and aimNowhere closes the hole, both switching the tracking off so that update leaves
 * them alone.
 */
#include "game/guide/SpotlightGuideLayer.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/ScreenProbe.h"
#include "game/core/GameSound.h"
#include "game/data/GlobalData.h"
#include "game/guide/NewPlayerDialogBox.h"
#include "game/core/RunState.h"

namespace {
constexpr float kMargin = 6.f;
}

bool SpotlightGuideLayer::initSpotlight(const char* textsKey) {
    if (!initGuide(kPriority, 150)) return false;
    RunState::current().guideStep = 0;
    texts_ = configDict(textsKey);
    scheduleOnce(&SpotlightGuideLayer::startGuide, kStartDelay);
    scheduleUpdate();
    return true;
}

std::string SpotlightGuideLayer::getText(const std::string& key) const { return text(texts_.get(), key); }

void SpotlightGuideLayer::startGuide(float) {}

// Works because startGuide was scheduled under this same base class pointer, even when a tour
// overrides it.
void SpotlightGuideLayer::cancelStart() { unschedule(&SpotlightGuideLayer::startGuide); }

bool SpotlightGuideLayer::leaveOffTheMap(int buttonId) {
    // Without the map's buttons handed in there is nothing to ask: the tour goes on.
    if (!mapButtons_ || mapButton(buttonId)()) return false;
    removeFromParent();
    return true;
}

void SpotlightGuideLayer::scheduRelease(float) { removeFromParent(); }

SpotlightGuideLayer::Finder SpotlightGuideLayer::pressable(const std::string& className, int id) {
    return [className, id]() -> eng::Node* {
        std::string error;
        return ScreenProbe::findPressable(eng::Director::getInstance()->getRunningScene(), className, id, error);
    };
}

SpotlightGuideLayer::Finder SpotlightGuideLayer::mapButton(int id) const {
    // The finder holds its own copy of mapButtons_, so a later setMapButtons does not reach it.
    return [find = mapButtons_, id]() -> eng::Node* { return find ? find(id) : nullptr; };
}

void SpotlightGuideLayer::aim(Finder find, eng::Vec2 finger, bool admit, bool point) {
    find_ = std::move(find);
    fingerOffset_ = finger;
    tracking_ = true;
    pointing_ = point;
    setAllowed(kSpot, admit);
    place();
}

void SpotlightGuideLayer::aimAt(std::function<eng::Rect()> where, bool admit) {
    tracking_ = false;
    // Brings back the overlay and the box if the previous target had left the screen.
    stepAside(false);
    hideFinger();
    setAllowed(kSpot, admit);
    setHoles([this, where] { spot_ = addHole(where(), kSpot); });
}

void SpotlightGuideLayer::aimNowhere() {
    tracking_ = false;
    stepAside(false);
    hideFinger();
    setAllowed(kSpot, false);
    clearHoles();
    spot_ = nullptr;
}

std::optional<eng::Rect> SpotlightGuideLayer::target() const {
    auto box = nodeBox(find_ ? find_() : nullptr);
    if (!box) return std::nullopt;
    // The margin goes on all four sides: a 100 by 40 box at (50,20) becomes 112 by 52 at (44,14).
    return eng::Rect(box->origin.x - kMargin, box->origin.y - kMargin, box->size.width + 2 * kMargin,
                     box->size.height + 2 * kMargin);
}

bool SpotlightGuideLayer::standsAside() const { return aside_ || GuideLayer::standsAside(); }

void SpotlightGuideLayer::stepAside(bool aside) {
    // Repeated calls with the same answer must not touch the overlay again.
    if (aside == aside_) return;
    aside_ = aside;
    // Only a started tour steps aside, so coming back shows the overlay it had.
    showOverlay(!aside);
    if (speechBox()) speechBox()->setVisible(!aside);
}

void SpotlightGuideLayer::place() {
    const std::optional<eng::Rect> r = target();
    clearHoles();
    spot_ = nullptr;
    stepAside(!r);
    if (!r) {
        hideFinger();
        return;
    }
    spot_ = addHole(*r, kSpot);
    if (pointing_)
        showFinger(eng::Vec2(r->getMidX() + fingerOffset_.x, r->getMinY() + fingerOffset_.y));
    else
        hideFinger();
}

void SpotlightGuideLayer::layoutChanged() {
    if (tracking_) place();
    else GuideLayer::layoutChanged();
}

void SpotlightGuideLayer::update(float) {
    if (!tracking_) return;
    // Cheap enough every frame, and the control may still be sliding in.
    const std::optional<eng::Rect> want = target();
    if (!want) {
        // Steps aside once, not on each frame the control stays missing.
        if (!aside_) place();
        return;
    }
    const eng::Rect now = holeRect(kSpot);
    // An unchanged box needs no rebuilding, but a returning control goes through place even at its
    // old spot, to bring the overlay back.
    if (!aside_ && now.origin == want->origin && now.size == want->size) return;
    place();
}
