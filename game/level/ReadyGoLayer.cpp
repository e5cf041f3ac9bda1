/*
 * Counts the player into a level. init sets three timers, for the ready voice, the animation and
 * the go voice, and the end of the animation leads to finish, which removes the layer and
 * announces the start. When the animation cannot be created or does not play, a timer takes its
 * place, so the level starts either way.
 */
#include "game/core/GameIds.h"
#include "game/level/ReadyGoLayer.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/bridge/HostBridge.h"

// The animation data is held for the layer's lifetime; the destructor gives it back, even when
// init fails.
ReadyGoLayer::ReadyGoLayer() { eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kAnimationFile); }

ReadyGoLayer::~ReadyGoLayer() { eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kAnimationFile); }

ReadyGoLayer* ReadyGoLayer::create() {
    auto* layer = new ReadyGoLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ReadyGoLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    setTouchPriority(-3);
    setColor(eng::Color3B{10, 10, 10});
    setOpacity(50);
    // The host may hold the countdown back while it shows an advert; 0 when it has no say.
    const float base = static_cast<float>(HostBridge::GetNativeTime()) - 1.f;
    // A host time of 0 makes base -1, so the voice comes at 0.5, the animation at 1 and the second
    // voice at 2 seconds. A host time of 3 moves them to 3.5, 4 and 5.
    scheduleOnce(&ReadyGoLayer::playReadySound, base + 1.5f);
    scheduleOnce(&ReadyGoLayer::playAction, base + 2.0f);
    scheduleOnce(&ReadyGoLayer::playGoSound, base + 3.0f);
    return true;
}

void ReadyGoLayer::playReadySound(float) { GameSound::playEffect("sound/ready.mp3"); }

void ReadyGoLayer::playGoSound(float) { GameSound::playEffect("sound/go.mp3"); }

void ReadyGoLayer::playAction(float) {
    eng::Armature* ani = eng::Armature::create("ani_ready-go");
    if (ani) {
        ani->setPosition(getScreenCenter());
        // The listener is set before play, so an end reported early is not lost.
        ani->getAnimation()->setMovementEventCallFunc(this, &ReadyGoLayer::armatureCallBack);
        addChild(ani);
        ani->getAnimation()->play("ani_ready-go_0");
        if (ani->getAnimation()->isPlaying()) return;
    }
    // Without the animation play still has to start.
    scheduleOnce([this](float) { finish(); }, "readyGoFallback", kFallbackSeconds);
}

void ReadyGoLayer::armatureCallBack(eng::Armature*, eng::MovementEventType type, const std::string&) {
    // Other movement events, such as the start, pass without effect.
    if (type == eng::MovementEventType::COMPLETE) finish();
}

void ReadyGoLayer::finish() {
    // The animation's end and the fallback timer can both arrive, and play must start once.
    if (finished_) return;
    finished_ = true;
    // The layer leaves the tree before the message goes out, so listeners find it gone; the extra
    // reference keeps it alive through the removal.
    eng::RefPtr<ReadyGoLayer> keep(this);
    removeFromParent();
    eng::NotificationCenter::getInstance()->postNotification(Msg::GameStatusMsg, eng::Integer::create(idOf(GameStatus::Started)));
}
