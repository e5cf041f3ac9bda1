/*
 * Shows how many power scrolls are owned and lets the player use one. A press goes through
 * pressBtn to useScroll, which asks PurchaseRules for the change, applies it and plays an
 * animation over the dialog; the end of that animation closes it. RefreshItemsMsg keeps the count
 * and the button current while the dialog is on the stage. using_ is set once a scroll is spent
 * and never cleared, so one dialog spends at most one.
 */
#include "game/shop/BuffPowerLayer.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/data/GlobalData.h"
#include "game/rules/level/ItemRules.h"
#include "game/ui/MapText.h"
#include "game/rules/shop/PurchaseRules.h"
#include "game/ui/BaseButton.h"
#include "game/ui/SaveChanges.h"

// Loaded here and dropped in the destructor, so the pair stays balanced even when init fails.
BuffPowerLayer::BuffPowerLayer() { eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kAnimationFile); }

BuffPowerLayer::~BuffPowerLayer() {
    eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kAnimationFile);
}

BuffPowerLayer* BuffPowerLayer::create() {
    auto* p = new BuffPowerLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

bool BuffPowerLayer::init() {
    if (!initPanel("common2/common2_bg_3.png", eng::Size(460, 500))) return false;
    // c_ is used as the panel's centre, so 2 * c_.y is its top edge and the title sits 55 below
    // it.
    place("shop2/scroll_power_title.png", bg_, eng::Vec2(c_.x, 2 * c_.y - 55), {0.5f, 0.5f}, 3);
    addScrollShowcase("shop2/scroll_power_text.png", "shop2/scroll_power_bg_0.png", 15);
    const eng::Vec2 h(showcase_->getContentSize().width / 2, showcase_->getContentSize().height / 2);
    eng::Sprite* badge = place("shop2/shop2_item_buy_count_bg.png", showcase_, eng::Vec2(h.x + 90, h.y + 90),
                               {0.5f, 0.5f}, 2);
    count_ = eng::LabelBMFont::create("", "shop2/shop2_item_buy_count_font.fnt");
    // An empty label stands in when the font cannot be loaded, because the lines below use count_
    // without a check.
    if (!count_) count_ = eng::LabelBMFont::create();
    count_->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->addChild(count_);
    // The ID 1 is what pressBtn looks for to tell this button from those of the base class.
    use_ = addButton("shop2/use_btn.png", 1, bg_, eng::Vec2(c_.x, 5), {0.5f, 0});
    // Called directly to fill in the count and the button's state before any message arrives; the
    // argument is not used.
    waitRefreshItemsMsg(nullptr);
    return true;
}

void BuffPowerLayer::onEnter() {
    PurchaseDialogLayer::onEnter();
    // Registered on entering and removed on leaving, so the centre does not call a dialog that is
    // off the stage or freed.
    eng::NotificationCenter::getInstance()->addObserver(this, &BuffPowerLayer::waitRefreshItemsMsg,
                                                        Msg::RefreshItemsMsg);
}

void BuffPowerLayer::onExit() {
    // The notification centre may already be gone at this point, and then there is nothing to
    // unregister from.
    if (auto* nc = eng::NotificationCenter::existing()) nc->removeObserver(this, Msg::RefreshItemsMsg);
    PurchaseDialogLayer::onExit();
}

std::string BuffPowerLayer::countText() const { return count_ ? count_->getString() : ""; }

void BuffPowerLayer::waitRefreshItemsMsg(eng::Ref*) {
    const int owned = ItemRules::getItemsCountByName(GlobalData::Instance()->saveDocument(), "scroll_power");
    // The badge has room for two digits: 99 shows as "99", 100 as "99+".
    if (count_) count_->setString(owned > 99 ? "99+" : std::to_string(owned));
    // Without a scroll the use button would do nothing: it shows dimmed and takes no taps.
    if (use_ && !using_ && use_->isTouchEnabled() != (owned > 0)) use_->setIsTouch(owned > 0);
}

void BuffPowerLayer::pressBtn(BaseButton* button) {
    if (!button) return;
    if (button->getID() == 1) {
        // Presses during the animation are swallowed here rather than passed to the base class.
        if (!using_) useScroll();
        return;
    }
    PurchaseDialogLayer::pressBtn(button);
}

void BuffPowerLayer::useScroll() {
    const SaveChange change = PurchaseRules::useScrollPower(GlobalData::Instance()->getDataJsonValue(), eng::Clock::now());
    if (change.refused == "running") {
        MapText::toast("alert10");
        removeFromParent();
        return;
    }
    // The other refusals, no scroll or no item table, end quietly with the dialog still open.
    if (!change.changed) return;
    // Set before apply, whose RefreshItemsMsg this dialog listens to: the handler then leaves the
    // button's state alone while the animation plays.
    using_ = true;
    SaveChanges::apply(change);
    GameSound::playEffect("sound/use_power.mp3");

    // In the dialog's own space, which already starts at the visible origin.
    eng::LayerColor* cover =
        eng::LayerColor::create(eng::Color4B{10, 10, 10, 100}, visibleSize_.width, visibleSize_.height);
    addChild(cover, 2);
    eng::Armature* ani = eng::Armature::create("ani_use_power");
    ani->setPosition(getScreenCenter());
    // Hooked up before play so that the end of the movement cannot be missed; without that event
    // the dialog would stay open.
    ani->getAnimation()->setMovementEventCallFunc(this, &BuffPowerLayer::armatureCallBack);
    cover->addChild(ani);
    ani->getAnimation()->play("ani_use_power_0", 0);
    // Without its animation the dialog has nothing left to show.
    if (!ani->getAnimation()->isPlaying()) removeFromParent();
}

void BuffPowerLayer::armatureCallBack(eng::Armature*, eng::MovementEventType type, const std::string& movement) {
    // Other events, such as the start of the movement, must not close the dialog early.
    if (type != eng::MovementEventType::COMPLETE || movement != "ani_use_power_0") return;
    eng::RefPtr<BuffPowerLayer> keep(this);  // the animation reporting this is one of ours
    removeFromParent();
}
