#include "game/guide/SpotlightGuideLayer.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/ScreenProbe.h"
#include "game/core/GameSound.h"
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

SpotlightGuideLayer::Finder SpotlightGuideLayer::pressable(const std::string& className, int id) {
    return [className, id]() -> eng::Node* {
        std::string error;
        return ScreenProbe::findPressable(eng::Director::getInstance()->getRunningScene(), className, id, error);
    };
}

SpotlightGuideLayer::Finder SpotlightGuideLayer::mapButton(int id) const {
    return [find = mapButtons_, id]() -> eng::Node* { return find ? find(id) : nullptr; };
}

void SpotlightGuideLayer::aim(Finder find, const eng::Rect& fallback, eng::Vec2 finger, bool admit, bool point) {
    find_ = std::move(find);
    fallback_ = fallback;
    fingerOffset_ = finger;
    tracking_ = true;
    pointing_ = point;
    setAllowed(kSpot, admit);
    place();
}

void SpotlightGuideLayer::aimAt(std::function<eng::Rect()> where, bool admit) {
    tracking_ = false;
    hideFinger();
    setAllowed(kSpot, admit);
    setHoles([this, where] { spot_ = addHole(where(), kSpot); });
}

void SpotlightGuideLayer::aimNowhere() {
    tracking_ = false;
    hideFinger();
    setAllowed(kSpot, false);
    clearHoles();
    spot_ = nullptr;
}

eng::Rect SpotlightGuideLayer::target() const {
    auto box = nodeBox(find_ ? find_() : nullptr);
    if (!box) return fallback_;
    return {box->origin.x - kMargin, box->origin.y - kMargin, box->size.width + 2 * kMargin, box->size.height + 2 * kMargin};
}

void SpotlightGuideLayer::place() {
    const eng::Rect r = target();
    clearHoles();
    spot_ = addHole(r, kSpot);
    if (pointing_)
        showFinger(eng::Vec2(r.getMidX() + fingerOffset_.x, r.getMinY() + fingerOffset_.y));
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
    const eng::Rect now = holeRect(kSpot), want = target();
    if (now.origin == want.origin && now.size == want.size) return;
    place();
}
