/*
 * Builds two kinds of message on one dialog layer: a toast that times itself out and a framed box
 * that waits for its close button. AlertMsg makes a toast and puts it on the running scene, while
 * a box is filled by showMessage and added by its caller. The toast is driven by three parallel
 * action sequences, on the plate, the text and the layer, and the one on the plate removes the
 * whole layer. Closing the box goes through pressBtn, which also runs the stored callback.
 */
#include "game/ui/AlertMsgLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelFit.h"
#include "game/ui/BaseButton.h"

AlertMsgLayer* AlertMsgLayer::create() {
    // The animation data must be there before the set-up builds anything from it.
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kAnimationFile);
    auto* a = new AlertMsgLayer();
    if (!a->init()) {
        // Releasing the only reference runs the destructor, which takes back the animation file
        // registered above.
        a->release();
        return nullptr;
    }
    a->autorelease();
    return a;
}

AlertMsgLayer::~AlertMsgLayer() { eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kAnimationFile); }

bool AlertMsgLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    setTouchPriority(-4);
    target_ = nullptr;
    callback_ = nullptr;
    return true;
}

void AlertMsgLayer::AlertMsg(const std::string& text, void* target, Callback callback) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    AlertMsgLayer* alert = create();
    if (!alert) return;
    alert->showInfo(text, target, std::move(callback));
    scene->addChild(alert, 20);
}

void AlertMsgLayer::showInfo(const std::string& text, void* target, Callback callback) {
    // Held as a plain pointer without a retain, so the target must outlive the alert if its
    // callback is to use it.
    target_ = target;
    callback_ = std::move(callback);
    eng::Scale9Sprite* bg = eng::Scale9Sprite::create("common2/common2_alert_bg.png");
    if (!bg) return;
    bg->setOpacity(0);
    bg->setPosition(getScreenCenter());
    addChild(bg);
    setPanel(bg);

    eng::LabelTTF* label = eng::LabelTTF::create(text, "", kToastFontSize);
    label->setColor(eng::Color3B{85, 57, 57});
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setOpacity(0);
    bg->addChild(label);
    // The plate grows to the text, keeping its rim clear; a text too long for the screen
    // shrinks instead, so the plate stays whole on the narrowest window.
    eng::Size size = bg->getContentSize();
    // The plate may grow to the screen less both margins, but is never limited below its natural
    // width. With a 300 plate on a 480 screen the limit is 460, leaving 412 for text. Text 200
    // wide keeps the plate at 300, text 350 wide widens it to 398, and text 600 wide is shrunk to
    // 412 on a 460 plate.
    const float widest = std::max(size.width, visibleSize_.width - 2 * kToastScreenMargin);
    const float scale = eng::LabelFit::shrinkToFit(label, widest - 2 * kToastPadding);
    const float textWidth = label->getContentSize().width * scale;
    if (textWidth > size.width - 2 * kToastPadding) {
        size.width = textWidth + 2 * kToastPadding;
        bg->setPreferredSize(size);
    }
    label->setPosition(size.width / 2, size.height / 2);

    // The removal comes last, after 0.2 + 2.2 + 0.3 = 2.7 seconds, when the plate has faded out
    // completely.
    bg->runAction(eng::Sequence::create(eng::FadeTo::create(kToastFadeIn, 255), eng::DelayTime::create(kToastHold),
                                        eng::FadeTo::create(kToastFadeOut, 0),
                                        eng::CallFunc::create([this] { releaseNode(this); }), nullptr));
    // Runs on the layer beside the fade: touches pass from 1.1 seconds on, leaving about 1.6
    // seconds in which the toast is still shown.
    runAction(eng::Sequence::create(eng::DelayTime::create(kToastBlocks),
                                    eng::CallFunc::create([this] { letTouchesThrough_ = true; })));
    // The text has its own fade with the same three times as the plate, so both appear and vanish
    // together. Change one sequence and the other must follow.
    label->runAction(eng::Sequence::create(eng::FadeTo::create(kToastFadeIn, 255), eng::DelayTime::create(kToastHold),
                                           eng::FadeTo::create(kToastFadeOut, 0), nullptr));
}

bool AlertMsgLayer::ccTouchBegan(eng::Touch*, eng::Event*) {
    // A toast that has held the screen for its first moment stays to be read without keeping
    // the player from going on.
    return !letTouchesThrough_;
}

void AlertMsgLayer::showMessage(const std::string& text, void* target, Callback callback) {
    target_ = target;
    callback_ = std::move(callback);
    dimBackground();

    eng::Sprite* panel = eng::Sprite::create("common2/common2_bg_4.png");
    if (!panel) return;
    eng::Vec2 centre = getScreenCenter();
    panel->setPosition(centre.x, centre.y + 100);
    // The panel starts 100 above the centre and drops onto it with a bounce in half a second.
    panel->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(0.5f, centre)));
    addChild(panel);
    setPanel(panel);
    const float w = panel->getContentSize().width, h = panel->getContentSize().height;

    if (auto* title = eng::Sprite::create("common2/alert_text.png")) {
        title->setPosition(w / 2, h / 2 + 80);
        panel->addChild(title);
    }
    if (auto* plate = eng::Sprite::create("common2/common2_bg_5.png")) {
        plate->setPosition(w / 2, h / 2 - 50);
        panel->addChild(plate);
    }
    eng::LabelTTF* label = eng::LabelTTF::create(text, "", 16);
    // A height of 0 leaves the text free to grow downwards in lines; only the width is fixed at
    // 280.
    label->setDimensions(eng::Size(280, 0));
    label->setHorizontalAlignment(eng::TextAlignment::Center);
    label->setVerticalAlignment(eng::VerticalTextAlignment::Center);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setColor(eng::Color3B{74, 46, 41});
    label->setPosition(w / 2 + 35, h / 2 - 50);
    panel->addChild(label);

    // Needs the animation data that create registered, so the alert has to come from there.
    eng::Armature* mascot = eng::Armature::create("ani_alert");
    mascot->setPosition(70, h / 2 - 38);
    mascot->getAnimation()->play("ani_alert_0");
    panel->addChild(mascot);

    BaseButton* close = BaseButton::create("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", false);
    if (close) {
        // One step ahead of the layer's own -4, so the button gets the touch before the layer
        // swallows it.
        close->setTouchPriority(-5);
        close->setID(0);
        close->setIsPlayDefaultEffect(false);
        close->setPosition(w - 10, h - 10);
        close->setTouchEvent(this, &AlertMsgLayer::pressBtn);
        panel->addChild(close);
    }
}

void AlertMsgLayer::pressBtn(BaseButton*) {
    // Leaving the parent may drop the last reference, and the callback is still to be read and
    // run. The alert is removed first, so the callback finds it already off the screen.
    eng::RefPtr<AlertMsgLayer> hold(this);
    removeFromParent();
    // Both are needed: a callback given without a target is not run.
    if (target_ && callback_) callback_(this);
}

void AlertMsgLayer::releaseNode(eng::Node* node) {
    if (node) node->removeFromParent();
}
