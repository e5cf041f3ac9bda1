/*
 * Builds the shared frame of the purchase dialogs and offers helpers for filling it. A subclass
 * calls initPanel first, because the helpers hang their nodes on the panel and place them by its
 * half size, both set there. Buttons made here report to the virtual pressBtn, so a subclass
 * override receives them and passes on the ids it does not handle.
 */
#include "game/shop/PurchaseDialogLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/LabelFit.h"
#include "game/core/GameSound.h"
#include "game/ui/BaseButton.h"
#include "game/ui/NodeExt.h"

namespace {
// Width of a panel picture's frame and corners, which a stretched panel keeps as drawn.
constexpr float kRim = 60.f;
}  // namespace

// A size with a zero side means the picture's own size. False comes back only when the base layer
// fails to start.
bool PurchaseDialogLayer::initPanel(const std::string& file, eng::Size size) {
    if (!BaseDialogLayer::init()) return false;
    dimBackground();
    const eng::Vec2 centre = getScreenCenter();
    if (size.width > 0 && size.height > 0) {
        if (eng::Scale9Sprite* stretched = eng::Scale9Sprite::create(file)) {
            // The rim and its corners keep their size; only the plain middle grows.
            const eng::Size own = stretched->getOriginalSize();
            // The picture must be more than 120 wide and high to leave a middle to stretch: one of
            // 200 by 180 has a middle of 80 by 60.
            stretched->setCapInsets(eng::Rect(kRim, kRim, own.width - 2 * kRim, own.height - 2 * kRim));
            stretched->setContentSize(size);
            stretched->setPosition(centre.x, centre.y + 50);
            addChild(stretched);
            bg_ = stretched;
        }
    }
    // Also the fallback when the stretched panel could not be made, so bg_ is set from here on.
    if (!bg_) bg_ = place(file, this, eng::Vec2(centre.x, centre.y + 50));
    bg_->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(0.5f, centre)));
    // Taken after any stretching. A panel of 460 by 500 gives (230, 250), which puts the exit
    // button at (450, 490).
    c_ = eng::Vec2(bg_->getContentSize().width / 2, bg_->getContentSize().height / 2);
    if (BaseButton* exit =
            BaseButton::create("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", false)) {
        exit->setID(0);
        exit->setTouchPriority(-1);
        // close() plays its own sound, so the button's default one is switched off.
        exit->setIsPlayDefaultEffect(false);
        exit->setTouchEvent(this, &PurchaseDialogLayer::pressBtn);
        exit->setPosition(2 * c_.x - 10, 2 * c_.y - 10);
        bg_->addChild(exit, 5);
    }
    return true;
}

void PurchaseDialogLayer::pressBtn(BaseButton* button) {
    if (button && button->getID() == 0) close();
}

void PurchaseDialogLayer::close() {
    GameSound::playEffect("sound/close.mp3");
    // Comes last, since leaving the parent may free the dialog.
    removeFromParent();
}

// With a null parent the sprite is returned unattached, and the caller must add it.
eng::Sprite* PurchaseDialogLayer::place(const std::string& file, eng::Node* parent, eng::Vec2 at, eng::Vec2 anchor,
                                        int z) {
    eng::Sprite* s = NodeExt::spriteOrEmpty(file);
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    if (parent) parent->addChild(s, z);
    return s;
}

eng::Sprite* PurchaseDialogLayer::addScrollShowcase(const std::string& caption, const std::string& scroll,
                                                    float scrollRise) {
    showcase_ = place("shop2/shop2_scroll_bg_0.png", bg_, eng::Vec2(c_.x, c_.y - 10));
    const eng::Vec2 h(showcase_->getContentSize().width / 2, showcase_->getContentSize().height / 2);
    place(caption, showcase_, eng::Vec2(h.x, 15), eng::Vec2(0.5f, 0));
    eng::Sprite* glow = place("shop2/shop2_scroll_effect.png", showcase_, eng::Vec2(h.x, h.y + 15));
    // A quarter turn each half second, so one full turn takes two seconds.
    glow->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 90)));
    return place(scroll, showcase_, eng::Vec2(h.x, h.y + scrollRise), eng::Vec2(0.5f, 0.5f), 1);
}

eng::LabelTTF* PurchaseDialogLayer::addFooter(const std::string& text) {
    eng::LabelTTF* line = eng::LabelTTF::create(text, "", 19);
    line->setColor(eng::Color3B{50, 90, 100});
    line->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    line->setPosition(c_.x, kFooterMiddle);
    bg_->addChild(line, 4);
    eng::LabelFit::shrinkToFit(line, kFooterWidth);
    return line;
}

// Null when the picture is missing, so callers must test the result before adding to the button.
// `parent` must not be null.
BaseButton* PurchaseDialogLayer::addButton(const std::string& file, int id, eng::Node* parent, eng::Vec2 at,
                                           eng::Vec2 anchor) {
    BaseButton* b = BaseButton::create(file, false);
    if (!b) {
        eng::log("error : missing image %s", file.c_str());
        return nullptr;
    }
    b->setID(id);
    b->setTouchPriority(-1);
    b->setTouchEvent(this, &PurchaseDialogLayer::pressBtn);
    b->setAnchorPoint(anchor);
    b->setPosition(at);
    parent->addChild(b, 2);
    return b;
}
