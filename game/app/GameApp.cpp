/*
 * Starts the game and keeps it in step with the system. Launch installs the asset decoder,
 * registers probes and dialog builders, sets up the director and the stored settings, then runs
 * the GameScene. Going to the background stops animation and sound and tells the game by message;
 * coming back reverses this, except that a paused game stays silent.
 */
#include "game/app/GameApp.h"

#include <optional>

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/MenuItem.h"
#include "game/app/DialogBuilders.h"
#include "game/app/GameScene.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/core/ScreenProbe.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/GlobalData.h"
#include "game/ui/BaseButton.h"
#include "game/ui/BaseDialogLayer.h"
#include "game/core/RunState.h"

namespace {
constexpr char kFirstRun[] = "FirstEnerGame";
constexpr char kSound[] = "BGM";
constexpr char kEffect[] = "EFFECT";
}  // namespace

bool GameApp::applicationDidFinishLaunching() {
    // Images and font descriptions are stored encoded; the reader decodes them from here on.
    CEncrpyDecrpyMgr::installAssetDecoder();
    registerScreenProbes();
    // Before the scene is created, so the builders are in place by the time a page opens a dialog.
    DialogBuilders::registerAll();
    auto* director = eng::Director::getInstance();
    director->setAnimationInterval(1.f / 60.f);
    director->setDesignResolutionSize(eng::Size(640.f, 960.f));
    // Must come before resetSound: on a fresh install "BGM" is not stored yet and would read as
    // false, starting the game muted.
    applyFirstRunSettings();
    resetSound();
    director->runWithScene(GameScene::create());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::NotificationCenter::getInstance()->postNotification(Msg::EnterBackgroundMsg);
    GameSound::pause();
}

void GameApp::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    // With the pause dialog open the sound stays paused until the dialog closes.
    if (!RunState::current().paused) GameSound::resume();
    eng::NotificationCenter::getInstance()->postNotification(Msg::EnterForegroundMsg);
}

void GameApp::resetSound() {
    const float volume = eng::UserDefault::getInstance()->getBoolForKey(kSound) ? 1.f : 0.f;
    GameSound::setEffectVolume(volume);
    GameSound::setBgSoundVolume(volume);
}

void GameApp::applyFirstRunSettings() {
    auto* store = eng::UserDefault::getInstance();
    // Once the flag is stored the defaults are never written again, so a player's later choice of
    // sound survives the next launch.
    if (store->getBoolForKey(kFirstRun)) return;
    store->setBoolForKey(kFirstRun, true);
    store->setBoolForKey(kSound, true);
    store->setBoolForKey(kEffect, true);
    store->flush();
}

void GameApp::registerScreenProbes() {
    // The probes are added to a shared list, so a second call must not add them again.
    static bool done = false;
    if (done) return;
    done = true;
    ScreenProbe::addPressable([](eng::Node* n) -> std::optional<int> {
        // An empty result means the node is not this kind of button; a value is the ID it is known
        // by.
        if (auto* b = dynamic_cast<BaseButton*>(n)) return b->getID();
        return std::nullopt;
    });
    // Menu items are told apart by their tag.
    ScreenProbe::addPressable([](eng::Node* n) -> std::optional<int> {
        auto* item = dynamic_cast<eng::MenuItem*>(n);
        // A disabled menu item is reported as not pressable.
        if (item && item->isEnabled()) return item->getTag();
        return std::nullopt;
    });
    ScreenProbe::addOverlay([](eng::Node* n) { return dynamic_cast<BaseDialogLayer*>(n) != nullptr; });
}
