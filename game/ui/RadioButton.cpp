/*
 * Keeps a group of buttons in step through two notifications, with no object that owns the group.
 * Each button holds its own selectedID_, the last choice it heard of. A tap runs the button's call
 * back, draws the selected look and posts the group message, from which the members update
 * selectedID_. Buttons listen from onEnter to onExit, so a message posted outside that time passes
 * them by.
 */
#include "game/ui/RadioButton.h"

#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "game/core/MsgNames.h"

RadioButton* RadioButton::create(const std::string& normal, const std::string& selected, bool isFrame,
                                 const std::string& group) {
    auto* b = new RadioButton();
    b->group_ = group;
    b->selectedImage_ = selected;
    if (!b->initWithTarget(normal, selected, isFrame)) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

void RadioButton::showSelectedLook() {
    showingSelected_ = true;
    if (topImageMode_) {
        eng::Sprite* mark = nullptr;
        if (isFrameImages()) {
            if (auto* f = eng::SpriteFrameCache::getInstance()->spriteFrameByName(topImageName_))
                mark = eng::Sprite::createWithSpriteFrame(f);
        } else {
            mark = eng::Sprite::create(topImageName_);
        }
        // A frame missing from the cache leaves mark null, the same value showNormalLook passes.
        setTopImg(mark);
    } else {
        showImage(selectedImage_);
    }
}

void RadioButton::showNormalLook() {
    showingSelected_ = false;
    if (topImageMode_)
        setTopImg(nullptr);
    else
        showImage(getNormalImage());
}

void RadioButton::runTouchEvent() {
    if (!hasTouchEvent()) return;
    // The call back may remove the button, hence the hold. It runs before the group message, so
    // during it selectedID_ still names the previous choice.
    eng::RefPtr<RadioButton> hold(this);
    setOpacity(255);
    if (getID() == selectedID_ && !rePressFires_) return;
    callBack();
    showSelectedLook();
    if (isPlayDefaultEffect()) eng::NotificationCenter::getInstance()->postNotification(Msg::BASE_BUTTON_SOUND_EFFECT);
    eng::NotificationCenter::getInstance()->postNotification(group_, this);
}

void RadioButton::changeBtnDisFrame(eng::Ref* sender) {
    auto* button = dynamic_cast<BaseButton*>(sender);
    if (!button) return;
    selectedID_ = button->getID();
    // The sender needs no redraw here, as runTouchEvent has already drawn it selected.
    if (selectedID_ != getID()) showNormalLook();
}

void RadioButton::recoverBtnDisFramePlus(eng::Ref* idText) {
    auto* text = dynamic_cast<eng::String*>(idText);
    if (!text) return;
    selectedID_ = eng::toInt(text);
    if (selectedID_ == getID())
        showSelectedLook();
    else
        showNormalLook();
}

// Changes this button alone and posts nothing, so the others keep their look.
void RadioButton::recoverBtnDisFrame() {
    showSelectedLook();
    selectedID_ = getID();
}

void RadioButton::onEnter() {
    BaseButton::onEnter();
    auto* centre = eng::NotificationCenter::getInstance();
    centre->addObserver(this, [this](eng::Ref* o) { changeBtnDisFrame(o); }, group_);
    centre->addObserver(this, [this](eng::Ref* o) { recoverBtnDisFramePlus(o); }, group_ + "_Plus");
}

void RadioButton::onExit() {
    auto* centre = eng::NotificationCenter::getInstance();
    centre->removeObserver(this, group_);
    centre->removeObserver(this, group_ + "_Plus");
    BaseButton::onExit();
}
