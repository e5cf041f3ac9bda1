#pragma once

#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace eng {

// A full-window node that can take touches and the back key. With touch enabled it registers as
// a targeted delegate (its priority, swallowing by default) when it enters the stage and leaves
// the dispatcher when it exits. The default ccTouchBegan claims every touch; layers that want only
// some touches override it.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    ENG_CREATE_FUNC(Layer)
    ~Layer() override;
    bool init() override;

    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchEnabled(bool on);
    int getTouchPriority() const { return touchPriority_; }
    virtual void setTouchPriority(int priority);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setSwallowsTouches(bool on);
    // Called on entering the stage with touch enabled; override to register differently.
    virtual void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();

    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void setKeypadEnabled(bool on);

    bool ccTouchBegan(Touch* touch, Event* event) override { return true; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;

private:
    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    int touchPriority_ = 0;
    bool keypadEnabled_ = false;

    void reregister();
};

}  // namespace eng
