/*
 * Keeps a layer's entries in the touch and back-key dispatchers in step with its settings and its
 * time on the stage. The setters record a value and touch the dispatchers only while the layer is
 * running; onEnter applies what was recorded earlier. onExit and the destructor take the layer out
 * again.
 */
#include "engine/scene/Layer.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace eng {

Layer::~Layer() {
    // A dispatcher must never call a layer that is gone.
    Director::getInstance()->getTouchDispatcher().removeDelegate(this);
    Director::getInstance()->getKeypadDispatcher().removeDelegate(this);
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterWithTouchDispatcher() { Director::getInstance()->getTouchDispatcher().removeDelegate(this); }

// Priority and swallowing are handed over at registration, so a change means leaving and joining
// again. Off the stage there is nothing to redo. The virtual registerWithTouchDispatcher() is
// used, so an override's way of registering is kept.
void Layer::reregister() {
    if (!isRunning()) return;
    unregisterWithTouchDispatcher();
    if (touchEnabled_) registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool on) {
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    reregister();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchEnabled_) reregister();
}

void Layer::setSwallowsTouches(bool on) {
    if (swallowsTouches_ == on) return;
    swallowsTouches_ = on;
    if (touchEnabled_) reregister();
}

void Layer::setKeypadEnabled(bool on) {
    if (keypadEnabled_ == on) return;
    keypadEnabled_ = on;
    if (!isRunning()) return;
    auto& keypad = Director::getInstance()->getKeypadDispatcher();
    if (on)
        keypad.addDelegate(this);
    else
        keypad.removeDelegate(this);
}

void Layer::onEnter() {
    // Registered before Node::onEnter() brings in the children, so a parent layer joins the
    // dispatcher ahead of its child layers.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // Removed without looking at the flags, which also covers a registration made by calling
    // registerWithTouchDispatcher() directly.
    unregisterWithTouchDispatcher();
    Director::getInstance()->getKeypadDispatcher().removeDelegate(this);
    Node::onExit();
}

}  // namespace eng
