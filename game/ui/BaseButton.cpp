/*
 * Turns touches into one callback, with pictures or tints for the normal, pressed and disabled
 * states. A touch passes from ccTouchBegan to ccTouchEnded, and the touch mode decides which of
 * them calls runTouchEvent, which runs the callback, the sound notice and then any cooling.
 * Changes of priority or of the enabled state are applied by resetTouch on a later scheduler tick,
 * which renews both the dispatcher registration and the look. The button is registered only while
 * it is enabled and on a running scene, and the registered_ flag keeps removal from happening
 * twice.
 */
#include "game/ui/BaseButton.h"

#include <cmath>

#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "game/core/MsgNames.h"
#include "game/core/ScreenProbe.h"

namespace {
constexpr eng::Color3B kNormalTint{255, 255, 255};
constexpr eng::Color3B kDimTint{166, 166, 166};

// Scripted runs press buttons by ID: a button answers when a tap would reach its handler now.
const bool kPressableProbe = [] {
    ScreenProbe::addPressable([](eng::Node* node) -> std::optional<int> {
        auto* b = dynamic_cast<BaseButton*>(node);
        if (!b || !b->isTouchEnabled() || !b->hasTouchEvent() || !b->isRunning()) return std::nullopt;
        return b->getID();
    });
    return true;
}();

}  // namespace

// Takes over the single reference from new: a failed set-up destroys the button and yields null, a
// good one is handed to the autorelease pool, so the caller must add or retain it.
BaseButton* BaseButton::finish(BaseButton* b, bool ok) {
    if (!ok) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

BaseButton* BaseButton::create() {
    auto* b = new BaseButton();
    return finish(b, b->init());
}
BaseButton* BaseButton::create(const std::string& normal, bool isFrame) {
    auto* b = new BaseButton();
    return finish(b, b->initWithTarget(normal, isFrame));
}
BaseButton* BaseButton::create(const std::string& normal, const std::string& pressed, bool isFrame) {
    auto* b = new BaseButton();
    return finish(b, b->initWithTarget(normal, pressed, isFrame));
}
BaseButton* BaseButton::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                               bool isFrame) {
    auto* b = new BaseButton();
    return finish(b, b->initWithTarget(normal, pressed, disabled, isFrame));
}

BaseButton::~BaseButton() {
    unregisterDelegate();
    // Balances the retain in setBtnName; the top image is not retained and needs no release.
    if (nameLabel_) nameLabel_->release();
    target_ = nullptr;
}

bool BaseButton::init() { return eng::Sprite::init(); }

bool BaseButton::initWithTarget(const std::string& normal, bool isFrame) {
    return initWithTarget(normal, "", "", isFrame);
}

bool BaseButton::initWithTarget(const std::string& normal, const std::string& pressed, bool isFrame) {
    return initWithTarget(normal, pressed, "", isFrame);
}

bool BaseButton::initWithTarget(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                bool isFrame) {
    normalImage_ = normal;
    pressedImage_ = pressed;
    disabledImage_ = disabled;
    // Must be set before showImage below, which uses it to choose between the frame cache and a
    // texture file.
    isFrame_ = isFrame;
    if (!eng::Sprite::init()) return false;
    if (!showImage(normal)) {
        eng::log("error : button image %s", normal.c_str());
        return false;
    }
    return true;
}

bool BaseButton::showImage(const std::string& name) {
    if (name.empty()) return false;
    if (isFrame_) {
        eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(name);
        if (!frame) return false;
        setDisplayFrame(frame);
        return true;
    }
    return setTexture(name);
}

void BaseButton::setTouchEvent(void* target, Callback callback) {
    target_ = target;
    callback_ = std::move(callback);
}

void BaseButton::setTouchPriority(int priority) {
    priority_ = priority;
    // Dropping a pending reset first means several setter calls in one frame end in a single reset
    // that sees the final values.
    unschedule(&BaseButton::resetTouch);
    scheduleOnce(&BaseButton::resetTouch, 0.f);
}

void BaseButton::setIsTouch(bool enabled) {
    // The flag changes at once, but the registration and the look follow with the scheduled reset.
    enabled_ = enabled;
    unschedule(&BaseButton::resetTouch);
    scheduleOnce(&BaseButton::resetTouch, 0.f);
}

void BaseButton::expansionTouchRect(float dx, float dy, float dw, float dh) {
    // The values are added to the box's origin and size, so growing by 10 on each side takes -10,
    // -10, 20, 20: a 100 by 40 box becomes 120 by 60.
    expandX_ = dx, expandY_ = dy, expandW_ = dw, expandH_ = dh;
}

void BaseButton::setCoolingTime(float seconds) {
    if (seconds >= 0) coolingTime_ = seconds;
}

// Disables the button now and for this one period. A time of 2 enables it again after two seconds;
// 0 leaves it disabled until setIsTouch(true). A negative time is ignored, so a cooling time set
// earlier is used instead.
void BaseButton::setBtnCooling(float seconds) {
    setIsTouch(false);
    setCoolingTime(seconds);
    if (coolingTime_ != 0) {
        unschedule(&BaseButton::recoverBtnTouch);
        scheduleOnce(&BaseButton::recoverBtnTouch, coolingTime_);
        // Cleared so that later presses do not cool the button again, unlike a time given through
        // setCoolingTime alone.
        coolingTime_ = 0;
    }
}

void BaseButton::recoverBtnTouch(float) { setIsTouch(true); }

void BaseButton::setBtnName(eng::Node* label) {
    if (nameLabel_) {
        nameLabel_->removeFromParent();
        nameLabel_->release();
        nameLabel_ = nullptr;
    }
    if (!label) return;
    // Retained before it leaves its old parent, which may hold the only other reference.
    label->retain();
    nameLabel_ = label;
    label->removeFromParent();
    eng::Rect box = boundingBox();
    label->setPosition(box.size.width / 2, box.size.height / 2);
    // A label set during a press or while disabled takes the faded look at once.
    label->setOpacity(pressed_ || !enabled_ ? 150 : 255);
    addChild(label);
}

void BaseButton::setBtnName(const std::string& text, const std::string& fontName, float fontSize) {
    setBtnName(eng::LabelTTF::create(text, fontName, fontSize));
}

void BaseButton::setTopImg(eng::Node* node) {
    if (topImg_) {
        topImg_->removeFromParent();
        topImg_ = nullptr;
    }
    if (!node) return;
    node->removeFromParent();
    const eng::Size& s = getContentSize();
    node->setPosition(s.width / 2, s.height / 2);
    addChild(node);
    topImg_ = node;
}

// The node is not remembered, so a later setTopImg does not replace it and several can be stacked.
void BaseButton::addTopImg(eng::Node* node) {
    if (!node) return;
    const eng::Size& s = getContentSize();
    node->setPosition(s.width / 2, s.height / 2);
    addChild(node);
}

bool BaseButton::checkVisible() const {
    // A hidden ancestor hides the button without changing the button's own flag, so the whole
    // chain is checked.
    for (const eng::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool BaseButton::isTouchInside(const eng::Vec2& world) const {
    eng::Node* parent = getParent();
    if (!parent) return false;
    eng::Rect box = boundingBox();
    box.origin.x += expandX_;
    box.origin.y += expandY_;
    box.size.width += expandW_;
    box.size.height += expandH_;
    // The grown box is in the parent's space. The point must also lie in touchRect_, so growing
    // the box cannot reach beyond that rectangle.
    if (!box.containsPoint(parent->convertToNodeSpace(world))) return false;
    // Through the button's own space and back, as the touch rectangle is kept in world space.
    eng::Vec2 roundTrip = convertToWorldSpace(convertToNodeSpace(world));
    if (!touchRect_.containsPoint(roundTrip)) return false;
    return checkVisible();
}

bool BaseButton::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    // A callback run on touch down may remove the button, and beganTouchEvent still works on it
    // afterwards.
    eng::RefPtr<BaseButton> hold(this);
    touchDown_ = touch->getLocation();
    if (isTouchInside(touchDown_)) {
        if (touchWay_ == kButtonTouchDown) runTouchEvent();
        beganTouchEvent();
    }
    // Claimed even when the touch starts outside, so that its end is delivered too:
    // kButtonTouchUpAnywhere accepts a touch that merely ends on the button.
    return true;
}

void BaseButton::ccTouchEnded(eng::Touch* touch, eng::Event*) {
    eng::RefPtr<BaseButton> hold(this);
    eng::Vec2 up = touch->getLocation();
    if (getParent() && isTouchInside(up)) {
        if (touchWay_ == kButtonTouchUpAnywhere) {
            runTouchEvent();
        } else if (touchWay_ == kButtonTouchUpInside) {
            // The press must have begun on the button and moved less than the tolerance on both
            // axes. With a tolerance of 10, a shift of 9 counts and one of 10 does not, which
            // keeps a drag from acting as a tap.
            if (pressed_ && std::fabs(touchDown_.x - up.x) < toleranceX_ && std::fabs(touchDown_.y - up.y) < toleranceY_)
                runTouchEvent();
        }
    }
    endTouchEvent();
}

void BaseButton::ccTouchCancelled(eng::Touch*, eng::Event*) { endTouchEvent(); }

void BaseButton::beganTouchEvent() {
    pressed_ = true;
    if (!pressedImage_.empty() && showImage(pressedImage_)) {
        // the pressed picture carries its own look
    } else {
        setColor(kDimTint);
    }
    if (nameLabel_) nameLabel_->setOpacity(150);
}

void BaseButton::endTouchEvent() {
    pressed_ = false;
    // A callback may just have disabled the button; the normal look must not return then, and the
    // pending reset shows the disabled one.
    if (!enabled_) return;
    showNormalLook();
}

void BaseButton::showNormalLook() {
    if (!pressedImage_.empty())
        showImage(normalImage_);
    else
        setColor(kNormalTint);
    if (nameLabel_) nameLabel_->setOpacity(255);
}

void BaseButton::showDimmedLook(const std::string& image) {
    if (image.empty() || !showImage(image)) setColor(kDimTint);
    if (nameLabel_) nameLabel_->setOpacity(150);
}

void BaseButton::runTouchEvent() {
    if (!hasTouchEvent()) return;
    // The callback may remove this button or its whole screen; finish our own steps regardless.
    eng::RefPtr<BaseButton> hold(this);
    callBack();
    if (playDefaultEffect_) eng::NotificationCenter::getInstance()->postNotification(Msg::BASE_BUTTON_SOUND_EFFECT);
    // Read after the callback, so a cooling time set there already applies to this press. It is
    // kept, and each further press cools the button again.
    if (coolingTime_ != 0) {
        setIsTouch(false);
        unschedule(&BaseButton::recoverBtnTouch);
        scheduleOnce(&BaseButton::recoverBtnTouch, coolingTime_);
    }
}

void BaseButton::resetTouch(float) {
    // Removed even when the button stays enabled, since a new priority takes effect only by
    // registering again.
    unregisterDelegate();
    if (enabled_) {
        // Off the scene only the look is refreshed; onEnter registers the button when it gets
        // there.
        if (isRunning()) registerDelegate();
        setColor(kNormalTint);
        showImage(normalImage_);
        if (nameLabel_) nameLabel_->setOpacity(255);
    } else {
        showDimmedLook(disabledImage_);
    }
}

void BaseButton::registerDelegate() {
    // The last argument turns swallowing off, so a touch claimed here still reaches delegates of
    // later priority.
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, priority_, false);
    registered_ = true;
}

void BaseButton::unregisterDelegate() {
    if (!registered_) return;
    eng::Director::getInstance()->getTouchDispatcher().removeDelegate(this);
    registered_ = false;
}

void BaseButton::onEnter() {
    eng::Sprite::onEnter();
    if (enabled_) registerDelegate();
}

void BaseButton::onExit() {
    // Leaves the dispatcher before the sprite's own exit, so a button off the scene gets no
    // touches; onEnter registers it again on return.
    unregisterDelegate();
    eng::Sprite::onExit();
}
