#pragma once

#include <functional>
#include <string>

#include "engine/input/TouchDelegate.h"
#include "engine/nodes/Sprite.h"

namespace eng {
class LabelTTF;
class Touch;
}  // namespace eng

// When a button's callback fires.
enum _ButtonTouchWay {
    kButtonTouchUpInside = 0,  // touch-up inside, began inside, moved less than the tolerance
    kButtonTouchDown = 1,      // touch-down inside
    kButtonTouchUpAnywhere = 2 // touch-up inside, wherever it began
};

// Every tappable control of the game: a sprite that registers itself with the touch dispatcher
// (claiming every touch so it hears the touch-up, never swallowing), shows a normal, pressed and
// disabled look and calls one handler with itself. Enabling, disabling and priority changes take
// effect on the next scheduler tick, so several changes in one frame collapse into one.
class BaseButton : public eng::Sprite, public eng::TouchDelegate {
public:
    using Callback = std::function<void(BaseButton*)>;

    static BaseButton* create();
    static BaseButton* create(const std::string& normal, bool isFrame);
    static BaseButton* create(const std::string& normal, const std::string& pressed, bool isFrame);
    static BaseButton* create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              bool isFrame);
    ~BaseButton() override;

    bool init() override;
    virtual bool initWithTarget(const std::string& normal, bool isFrame);
    virtual bool initWithTarget(const std::string& normal, const std::string& pressed, bool isFrame);
    virtual bool initWithTarget(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                bool isFrame);

    // The target is not owned: it is the screen holding the button, which outlives it.
    template <class T>
    void setTouchEvent(T* target, void (T::*selector)(BaseButton*)) {
        if (!target || !selector) {
            setTouchEvent(nullptr, Callback());
            return;
        }
        setTouchEvent(target, [target, selector](BaseButton* b) { (target->*selector)(b); });
    }
    void setTouchEvent(void* target, Callback callback);
    bool hasTouchEvent() const { return target_ && callback_; }

    void setID(int id) { id_ = id; }
    int getID() const { return id_; }

    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return priority_; }
    void setIsTouch(bool enabled);
    bool isTouchEnabled() const { return enabled_; }
    virtual void setBtnTouchWay(_ButtonTouchWay way) { touchWay_ = way; }
    _ButtonTouchWay getBtnTouchWay() const { return touchWay_; }

    void setTouchRect(const eng::Rect& rect) { touchRect_ = rect; }
    void expansionTouchRect(float dx, float dy, float dw, float dh);
    void expansionTouchRect(const eng::Rect& r) { expansionTouchRect(r.origin.x, r.origin.y, r.size.width, r.size.height); }
    void setXYTouch(float x, float y) { toleranceX_ = x, toleranceY_ = y; }
    void setIsPlayDefaultEffect(bool on) { playDefaultEffect_ = on; }
    bool isPlayDefaultEffect() const { return playDefaultEffect_; }
    void setCoolingTime(float seconds);
    float getCoolingTime() const { return coolingTime_; }
    void setBtnCooling(float seconds);

    void setBtnName(eng::Node* label);  // a system-font or bitmap-font label
    void setBtnName(const std::string& text, const std::string& fontName, float fontSize);
    eng::Node* getBtnName() const { return nameLabel_; }
    void setTopImg(eng::Node* node);
    eng::Node* getTopImg() const { return topImg_; }
    void addTopImg(eng::Node* node);

    bool isPressed() const { return pressed_; }
    const std::string& getNormalImage() const { return normalImage_; }
    bool isFrameImages() const { return isFrame_; }

    // Hit test in the parent's space, the world touch rectangle and visibility up to the root.
    bool isTouchInside(const eng::Vec2& world) const;
    virtual bool checkVisible() const;

    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void ccTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    virtual void resetTouch(float dt);
    virtual void runTouchEvent();
    virtual void beganTouchEvent();
    virtual void endTouchEvent();
    void recoverBtnTouch(float dt);

    void onEnter() override;
    void onExit() override;

protected:
    BaseButton() = default;
    static BaseButton* finish(BaseButton* b, bool ok);  // autoreleases, or drops a failed set-up
    // Shows an image by file or by frame name, as the button was made; false when missing.
    bool showImage(const std::string& name);
    void callBack() { callback_(this); }
    void setPressed(bool on) { pressed_ = on; }
    void storePriority(int priority) { priority_ = priority; }
    void* target_ = nullptr;

private:
    Callback callback_;
    int id_ = 0;
    int priority_ = 0;
    bool isFrame_ = false;
    // Covers any screen, including visible areas that start left of or below the design origin.
    eng::Rect touchRect_{-8912, -8912, 2 * 8912, 2 * 8912};
    float expandX_ = 0, expandY_ = 0, expandW_ = 0, expandH_ = 0;
    float toleranceX_ = 8912, toleranceY_ = 8912;
    std::string normalImage_, pressedImage_, disabledImage_;
    eng::Node* nameLabel_ = nullptr;     // retained
    eng::Node* topImg_ = nullptr;         // a child
    bool pressed_ = false;
    bool enabled_ = true;
    bool registered_ = false;
    bool playDefaultEffect_ = true;
    eng::Vec2 touchDown_;
    _ButtonTouchWay touchWay_ = kButtonTouchUpInside;
    float coolingTime_ = 0;

    void registerDelegate();
    void unregisterDelegate();
    void showNormalLook();
    void showDimmedLook(const std::string& image);
};
