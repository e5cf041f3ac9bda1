/*
 * Shows the dialog that introduces the ten-level challenge and starts one for a scroll. Its close
 * and start buttons both end in pressBtn, which tells them apart by ID. With a scroll in the save,
 * startChallenge loads a level file, records the challenge and plays a burst on the start button;
 * without one, the scroll shop opens on top. The end of the burst, or a timer when it does not
 * play, leads to changePage, which requests the challenge page once.
 */
#include "game/map/TenLvPrepareLayer.h"

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "game/core/GameIds.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/core/Post.h"
#include "game/data/GlobalData.h"
#include "game/rules/level/ItemRules.h"
#include "game/rules/board/LevelSetup.h"
#include "game/ui/MapText.h"
#include "game/ui/SaveChanges.h"
#include "game/map/ScrollTenLvLayer.h"
#include "game/rules/map/TenLvRules.h"
#include "game/ui/BaseButton.h"
#include "game/ui/ScrollLabel.h"
#include "game/core/RunState.h"

namespace {

const char* const kFiles[] = {"tenLv/ani_tenLv.ExportJson", "tenLv/ani_tenLv_start.ExportJson"};
constexpr char kStartMovement[] = "ani_tenLv_start_0";
constexpr int kTenLvPage = idOf(PageID::TenLevel);

}  // namespace

void TenLvPrepareLayer::loadRes() {
    for (const char* f : kFiles) eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(f);
}

void TenLvPrepareLayer::unloadRes() {
    for (const char* f : kFiles) eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(f);
}

TenLvPrepareLayer* TenLvPrepareLayer::create() {
    // Loaded before init, which already plays the banner. The destructor unloads, so a failed init
    // is balanced by the release below.
    loadRes();
    auto* p = new TenLvPrepareLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

TenLvPrepareLayer::~TenLvPrepareLayer() { unloadRes(); }

bool TenLvPrepareLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    dimBackground();
    panel_ = eng::Sprite::create("tenLv/tenLvStart_bg.png");
    // The panel carries all that follows, so without its picture the dialog is not created at all.
    if (!panel_) return false;
    const eng::Vec2 c = getScreenCenter();
    // Starts 50 points above the centre and drops into place. The children are placed in panel
    // coordinates and so move along with it.
    panel_->setPosition(c.x, c.y + 50);
    panel_->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(0.5f, c)));
    addChild(panel_);
    setPanel(panel_);
    const float W = panel_->getContentSize().width, H = panel_->getContentSize().height;
    centre_ = eng::Vec2(W / 2, H / 2);

    eng::Armature* banner = eng::Armature::create("ani_tenLv");
    banner->setPosition(centre_.x - 75, centre_.y + 160);
    banner->getAnimation()->play("ani_tenLv_0");
    panel_->addChild(banner);

    if (ScrollLabel* text = ScrollLabel::create(MapText::get("tenLvText0"), "", 16, eng::TextAlignment::Left,
                                                eng::Size(400, 165))) {
        text->setPosition(centre_.x - 195, 105);
        if (text->getLabel()) text->getLabel()->setColor(eng::Color3B(73, 24, 13));
        text->setTouchPriority(-1);
        text->scheduleOnce(&ScrollLabel::setTouchPriorityPlus, 0.f);
        panel_->addChild(text);
    }

    if (BaseButton* close = BaseButton::create("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", false)) {
        close->setTouchPriority(-1);
        close->setID(0);
        // The default sound is off on both buttons because pressBtn and startChallenge pick one
        // for each outcome.
        close->setIsPlayDefaultEffect(false);
        close->setTouchEvent(this, &TenLvPrepareLayer::pressBtn);
        close->setPosition(W - 10, H - 10);
        panel_->addChild(close, 1);
    }
    startBtn_ = BaseButton::create("tenLv/tenLvStart_btn.png", false);
    if (startBtn_) {
        startBtn_->setID(1);
        startBtn_->setTouchPriority(-1);
        startBtn_->setIsPlayDefaultEffect(false);
        startBtn_->setTouchEvent(this, &TenLvPrepareLayer::pressBtn);
        startBtn_->setAnchorPoint(eng::Vec2(0.5f, 0));
        startBtn_->setPosition(centre_.x, 5);
        panel_->addChild(startBtn_, 1);
    }
    return true;
}

void TenLvPrepareLayer::pressBtn(BaseButton* button) {
    if (button->getID() == 0) {
        GameSound::playEffect("sound/close.mp3", false);
        removeFromParent();
        return;
    }
    // starting_ stays true once a challenge has begun, so a second press cannot spend another
    // scroll.
    if (button->getID() != 1 || starting_) return;
    // Keeps the dialog alive until the message below is posted, even if a call in between drops
    // the last other reference.
    eng::RefPtr<TenLvPrepareLayer> hold(this);
    if (ItemRules::getItemsCountByName(GlobalData::Instance()->saveDocument(), "scroll_tenLv") > 0) {
        startChallenge();
    } else {
        GameSound::playEffect("sound/uibutton.mp3", false);
        MapText::toast("alert5");
        if (ScrollTenLvLayer* shop = ScrollTenLvLayer::create()) addChild(shop, 20);
    }
    // Posted after either branch, also when startChallenge refused.
    post(Msg::TenLvGuideBtnMsg, eng::Integer::create(5));
}

void TenLvPrepareLayer::startChallenge() {
    GlobalData* data = GlobalData::Instance();
    // The challenge's levels are read before the scroll is spent: a challenge that cannot be
    // played costs nothing.
    const std::string file = TenLvRules::pickFile(data->getConfigValue(), eng::Random::next());
    // The order of the tests matters: an empty pick is never read, and the levels are counted only
    // after a successful read.
    const bool readable = !file.empty() && data->readTenLvGameData("", file) &&
                          LevelSetup::levelCount(data->getTenLvJsonValue()) > 0;
    // An unreadable file yields a default SaveChange, so it ends in the same refusal below as a
    // start that the rules turn down.
    const SaveChange started =
        readable ? TenLvRules::startChallenge(data->getDataJsonValue(), file, eng::Clock::now()) : SaveChange();
    if (!started.changed) {
        eng::log("error : no ten-level challenge could be started (file '%s')", file.c_str());
        GameSound::playEffect("sound/uibutton.mp3", false);
        MapText::toast("tenLvText2");
        return;
    }
    SaveChanges::apply(started);
    // Set only after the change is applied; the refusal above leaves it false, so the player may
    // press start again.
    starting_ = true;

    GameSound::playEffect("sound/use_scroll_tenLv.mp3", false);
    // The callback is taken off so that the button does nothing more while the burst plays.
    if (startBtn_) startBtn_->setTouchEvent(nullptr, BaseButton::Callback());
    auto* blocker = BaseDialogLayer::create();
    blocker->setOpacity(0);
    blocker->setTouchPriority(-4);
    addChild(blocker, 11);

    eng::Armature* burst = eng::Armature::create("ani_tenLv_start");
    // The button is anchored at the middle of its foot, so half its height is added to reach its
    // centre: at y 5 and 80 high, the burst sits at 45.
    const eng::Vec2 at = startBtn_ ? eng::Vec2(startBtn_->getPositionX(), startBtn_->getPositionY() +
                                                                              startBtn_->getContentSize().height / 2)
                                   : centre_;
    burst->setPosition(at);
    burst->getAnimation()->setMovementEventCallFunc(this, &TenLvPrepareLayer::armatureCallBack);
    panel_->addChild(burst, 2);
    burst->getAnimation()->play(kStartMovement, 0);
    // Without its animation the challenge still opens.
    if (!burst->getAnimation()->isPlaying()) scheduleOnce(&TenLvPrepareLayer::changePage, 0.5f);
}

void TenLvPrepareLayer::armatureCallBack(eng::Armature*, eng::MovementEventType type, const std::string& movement) {
    // Other events of the burst are ignored. The argument only fills the parameter that the timer
    // needs.
    if (type == eng::MovementEventType::COMPLETE && movement == kStartMovement) changePage(0);
}

void TenLvPrepareLayer::changePage(float) {
    // Both the burst's end and the timer lead here; changed_ lets only the first one through.
    if (changed_) return;
    changed_ = true;
    // With no level marked as just played, the challenge page opens on its map and not with a
    // start dialog.
    RunState::current().effectLv = 0;
    post(Msg::ChangeLayerMsg, eng::Integer::create(kTenLvPage));
}
