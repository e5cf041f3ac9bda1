/*
 * Plays a sparkle where the player touches and lets the touch pass on. One armature is created
 * hidden in init, then moved and restarted by ccTouchBegan, and its own completion event hides it
 * again. The armature data is held for the lifetime of the layer.
 */
#include "game/app/TouchScreenAni.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "game/core/GameIds.h"
#include "game/core/GameSound.h"
#include "game/data/GlobalData.h"
#include "game/core/RunState.h"

namespace {
constexpr char kFile[] = "first2/ani_touchScreen.ExportJson";
constexpr int kPageLevel = idOf(PageID::Level);
}  // namespace

TouchScreenAni* TouchScreenAni::create() {
    auto* p = new TouchScreenAni();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

// The data has to be registered before init creates the armature from it; the destructor removes
// it again.
TouchScreenAni::TouchScreenAni() { eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kFile); }
TouchScreenAni::~TouchScreenAni() { eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kFile); }

bool TouchScreenAni::init() {
    if (!eng::Layer::init()) return false;
    sparkle_ = eng::Armature::create("ani_touchScreen");
    sparkle_->setVisible(false);
    sparkle_->getAnimation()->setMovementEventCallFunc(
        [](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::COMPLETE) a->setVisible(false);
        });
    addChild(sparkle_);
    // Served before every button and dialog; it never claims a touch, so nothing is swallowed.
    setTouchPriority(kPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool TouchScreenAni::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    // On the level page the touch gets neither sparkle nor sound.
    if (RunState::current().pageID == kPageLevel) return false;
    // A touch during a running sparkle cuts it short, so the single armature starts over at the
    // new place.
    sparkle_->getAnimation()->stop();
    sparkle_->setVisible(true);
    sparkle_->setPosition(convertToNodeSpace(touch->getLocation()));
    sparkle_->getAnimation()->play("ani_touchScreen_0");
    GameSound::playEffect("sound/touchanywhere.mp3", false);
    return false;
}
