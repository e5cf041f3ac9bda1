/*
 * Builds the pause panel and its buttons in init, then stops the director from a timer a moment
 * later. onEnter and onExit keep RunState's paused flag, the sound and the PauseLayerMsg listeners
 * in step with the dialog being shown. Taps arrive in pressBtn, while the back key goes straight
 * to resumeGame; leaving_ lets the first choice of home, replay or resume win over later ones.
 * Each of those choices resumes the director before posting its message, since whatever answers
 * would otherwise stand still. They also set effectLv, which the map page reads on arrival to
 * decide whether to open a level.
 */
#include "game/level/PauseLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"
#include "game/core/GameIds.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/bridge/HostBridge.h"
#include "game/core/Post.h"
#include "game/data/GlobalData.h"
#include "game/ui/BaseButton.h"
#include "game/core/RunState.h"
#include "game/ui/NodeExt.h"

PauseLayer* PauseLayer::create() {
    auto* layer = new PauseLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PauseLayer::~PauseLayer() = default;

bool PauseLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    setColor(eng::Color3B{10, 10, 10});
    setOpacity(255);
    showInfo2();
    HostBridge::GoogleShowInterstitial2(1, 1, 1);
    // The freeze is put off so that this timer still runs: a director stopped here would hold back
    // the very callback that finishes the opening.
    scheduleOnce(&PauseLayer::scheduPauseGame, 0.1f);
    return true;
}

// The game counts as paused while the dialog is on the screen: from its opening to its closing,
// not until whoever still holds the object lets it go.
void PauseLayer::onEnter() {
    BaseDialogLayer::onEnter();
    RunState::current().paused = true;
    GameSound::pause();
    post(Msg::PauseLayerMsg, eng::Bool::create(true));
}

void PauseLayer::onExit() {
    RunState::current().paused = false;
    // Leaving can happen while the program shuts down, so this asks for a center that already
    // exists and skips the message when there is none.
    if (auto* nc = eng::NotificationCenter::existing()) nc->postNotification(Msg::PauseLayerMsg, eng::Bool::create(false));
    BaseDialogLayer::onExit();
}

BaseButton* PauseLayer::addButton(const char* normal, const char* pressed, int id, const eng::Vec2& at) {
    BaseButton* b = BaseButton::create(normal, pressed, false);
    // A button whose pictures fail to load is replaced by a plain one, so the ID, position and
    // callback below have an object to work on. The panel must exist by now, as it becomes the
    // parent and its corner the origin of the position.
    if (!b) b = BaseButton::create();
    b->setID(id);
    b->setPosition(at);
    b->setTouchPriority(kButtonPriority);
    b->setTouchEvent(this, &PauseLayer::pressBtn);
    panel_->addChild(b);
    return b;
}

void PauseLayer::showInfo2() {
    const eng::Vec2 c = getScreenCenter();
    panel_ = NodeExt::spriteOrEmpty("new/new_pause_home_bg.png");
    panel_->setPosition(c);
    addChild(panel_);
    setPanel(panel_);
    const eng::Size s = panel_->getContentSize();
    // The buttons are laid out from a point 30 below the panel's middle. On a 600 by 400 panel p
    // is (300, 170), which puts resume at (300, 125), restart at (420, 125), home at (180, 125)
    // and the cross at (590, 390).
    const eng::Vec2 p(s.width / 2, s.height / 2 - 30);

    BaseButton* close = addButton("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", kResume,
                                  eng::Vec2(2 * p.x - 10, s.height - 10));
    // The cross shares kResume, and resumeGame plays its own closing sound.
    close->setIsPlayDefaultEffect(false);
    addButton("new/new_pause_resume_btn_0.png", "new/new_pause_resume_btn_1.png", kResume, eng::Vec2(p.x, p.y - 45));
    addButton("new/new_pause_restart_btn_0.png", "new/new_pause_restart_btn_1.png", kReplay,
              eng::Vec2(p.x + 120, p.y - 45));
    addButton("new/new_pause_home_btn_0.png", "new/new_pause_home_btn_1.png", kHome, eng::Vec2(p.x - 120, p.y - 45));
    const char* img = soundImage(eng::UserDefault::getInstance()->getBoolForKey("BGM", true));
    sound_ = addButton(img, img, kSound, eng::Vec2(p.x + 78, p.y + 60));

    if (HostBridge::GoogleHasNative() == 1) {
        const int w = HostBridge::GetScreenWidth(), h = HostBridge::GetScreenHeight();
        // The advert takes 80% of the screen's width and is centred across it: a width of 1000
        // gives 800 by 667 with 100 left on either side. Ten-level play adds 200 to the level
        // number, so its level 3 is reported as 203.
        const int adW = static_cast<int>(w * 0.8), adH = static_cast<int>(adW * 0.834);
        const int levelId = RunState::current().level + (RunState::current().tenLevel ? 200 : 0);
        HostBridge::GoogleShowNativeWithControl(adW, adH, (w - adW) / 2, h / 2, levelId);
        HostBridge::GoogleRemoveBanner();
        // With the anchor on its foot, the panel now rises from 45 below the centre instead of
        // straddling it.
        panel_->setAnchorPoint(eng::Vec2(0.5f, 0));
        panel_->setPosition(c.x, c.y - 45);
    }
}

void PauseLayer::scheduPauseGame(float) {
    HostBridge::GoogleShowInterstitial2(1, 2, 1);
    eng::Director::getInstance()->pause();
    // The back key is enabled only once the game is frozen, so resumeGame cannot be reached by key
    // before there is a pause to undo.
    setKeypadEnabled(true);
}

void PauseLayer::resumeGame() {
    if (leaving_) return;
    leaving_ = true;
    // Removal from the parent may drop the last reference, and the object is still in use until
    // the method returns.
    eng::RefPtr<PauseLayer> keep(this);
    GameSound::resume();
    RunState::current().effectLv = RunState::current().level;
    eng::Director::getInstance()->resume();
    removeFromParent();
    post(Msg::GameStatusMsg, eng::Integer::create(idOf(GameStatus::Resumed)));
    GameSound::playEffect("sound/close.mp3");
    HostBridge::GoogleShowBanner(0);
    HostBridge::GoogleHideNative();
}

void PauseLayer::flipSound() {
    auto* settings = eng::UserDefault::getInstance();
    const bool on = !settings->getBoolForKey("BGM", true);
    // A missing setting reads as on, so the first press ever made stores off. The flush writes the
    // choice out at once.
    settings->setBoolForKey("BGM", on);
    settings->flush();
    GameSound::setEffectVolume(on ? 1.f : 0.f);
    GameSound::setBgSoundVolume(on ? 1.f : 0.f);
    // The switch is rebuilt with the picture of its new state where the old one stood.
    const eng::Vec2 at(sound_->getPositionX(), sound_->getPositionY());
    const float scale = sound_->getScale();
    sound_->removeFromParent();
    sound_ = addButton(soundImage(on), soundImage(on), kSound, at);
    sound_->setScale(scale);
}

void PauseLayer::pressBtn(BaseButton* button) {
    // One way out per dialog: a tap that lands on two overlapping buttons must not also resume
    // a level it is leaving.
    if (leaving_) return;
    switch (button->getID()) {
    case kHome:
        leaving_ = true;
        RunState::current().gameOverStatus = 0;
        GameSound::stop();
        // Zero tells the map that no level is waiting, so it opens without a start dialog.
        RunState::current().effectLv = 0;
        eng::Director::getInstance()->resume();
        post(Msg::ChangeLayerMsg, eng::Integer::create(idOf(PageID::Map)));
        HostBridge::GoogleShowBanner(0);
        HostBridge::GoogleHideNative();
        break;
    case kResume:
        resumeGame();
        break;
    case kReplay:
        leaving_ = true;
        RunState::current().gameOverStatus = 1;
        GameSound::stop();
        // A level left here makes the map bring up its start dialog again after the page change.
        RunState::current().effectLv = RunState::current().level;
        eng::Director::getInstance()->resume();
        post(Msg::ChangeLayerMsg, eng::Integer::create(idOf(RunState::current().tenLevel ? PageID::TenLevel : PageID::Map)));
        break;
    case kSound:
        flipSound();
        break;
    default:
        break;
    }
}
