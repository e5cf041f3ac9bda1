#include "game/guide/SpotlightGuideLayer.h"

#include "engine/nodes/Sprite.h"
#include "game/app/GameSound.h"
#include "game/data/GlobalData.h"
#include "game/guide/NewPlayerDialogBox.h"

namespace {
constexpr float kMargin = 6.f;
}

bool SpotlightGuideLayer::initSpotlight(const char* textsKey) {
    if (!initGuide(kPriority, 150)) return false;
    GlobalData::Instance()->setGuideStep(0);
    texts_ = configDict(textsKey);
    scheduleOnce(&SpotlightGuideLayer::startGuide, kStartDelay);
    scheduleUpdate();
    return true;
}

std::string SpotlightGuideLayer::getText(const std::string& key) const { return text(texts_.get(), key); }

void SpotlightGuideLayer::startGuide(float) {}

void SpotlightGuideLayer::cancelStart() { unschedule(&SpotlightGuideLayer::startGuide); }

void SpotlightGuideLayer::scheduRelease(float) { removeFromParent(); }

eng::Rect SpotlightGuideLayer::bottomCentred(eng::Vec2 at, eng::Size size) {
    return {at.x - size.width / 2, at.y, size.width, size.height};
}

void SpotlightGuideLayer::aim(const std::string& className, int id, const eng::Rect& fallback, eng::Vec2 finger,
                              bool admit, bool point) {
    class_ = className;
    id_ = id;
    fallback_ = fallback;
    fingerOffset_ = finger;
    tracking_ = true;
    pointing_ = point;
    setAllowed(kSpot, admit);
    place();
}

void SpotlightGuideLayer::aimAt(eng::Vec2 at, eng::Size size, eng::Vec2 anchor, bool admit) {
    tracking_ = false;
    hideFinger();
    setAllowed(kSpot, admit);
    clearHoles();
    spot_ = addHole(eng::Rect(at.x - size.width * anchor.x, at.y - size.height * anchor.y, size.width, size.height), kSpot);
}

void SpotlightGuideLayer::aimNowhere() {
    tracking_ = false;
    hideFinger();
    setAllowed(kSpot, false);
    clearHoles();
    spot_ = nullptr;
}

void SpotlightGuideLayer::place() {
    eng::Rect r = fallback_;
    if (auto box = controlBox(class_, id_))
        r = eng::Rect(box->origin.x - kMargin, box->origin.y - kMargin, box->size.width + 2 * kMargin,
                      box->size.height + 2 * kMargin);
    clearHoles();
    spot_ = addHole(r, kSpot);
    if (pointing_)
        showFinger(eng::Vec2(r.getMidX() + fingerOffset_.x, r.getMinY() + fingerOffset_.y));
    else
        hideFinger();
}

void SpotlightGuideLayer::update(float) {
    if (!tracking_) return;
    // Cheap enough every frame, and the control may still be sliding in.
    const eng::Rect now = holeRect(kSpot);
    eng::Rect want = fallback_;
    if (auto box = controlBox(class_, id_))
        want = eng::Rect(box->origin.x - kMargin, box->origin.y - kMargin, box->size.width + 2 * kMargin,
                         box->size.height + 2 * kMargin);
    if (now.origin == want.origin && now.size == want.size) return;
    place();
}
