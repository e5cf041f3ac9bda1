#pragma once

#include <functional>
#include <string>

#include "game/ui/BaseDialogLayer.h"

class BaseButton;

// The game's one message facility: a toast that removes itself after kToastSeconds (a tap once
// it is fully shown ends it sooner), or a framed message box with a close button. Both swallow
// touches at priority -4 while shown.
class AlertMsgLayer : public BaseDialogLayer {
public:
    using Callback = std::function<void(AlertMsgLayer*)>;

    static AlertMsgLayer* create();
    ~AlertMsgLayer() override;
    bool init() override;

    // A toast on the running scene at z-order 20; nothing when no scene runs.
    static void AlertMsg(const std::string& text, void* target = nullptr, Callback callback = {});
    void showInfo(const std::string& text, void* target = nullptr, Callback callback = {});
    // The message box; the caller adds the alert to its own layer.
    void showMessage(const std::string& text, void* target = nullptr, Callback callback = {});

    template <class T>
    void showMessage(const std::string& text, T* target, void (T::*selector)(AlertMsgLayer*)) {
        showMessage(text, target, [target, selector](AlertMsgLayer* a) { (target->*selector)(a); });
    }

    void pressBtn(BaseButton* button);
    void releaseNode(eng::Node* node);

    static constexpr const char* kAnimationFile = "action2/ani_alert.ExportJson";
    // Room kept between the toast's text and the edge of its plate (the rim of
    // "common2/common2_alert_bg.png" and a little air), and between the plate and the screen's.
    static constexpr float kToastPadding = 24.f;
    static constexpr float kToastScreenMargin = 10.f;
    // Long enough to read a sentence on a phone: fade in, hold, fade out.
    static constexpr float kToastFadeIn = 0.2f, kToastHold = 2.2f, kToastFadeOut = 0.3f;
    static constexpr float kToastSeconds = kToastFadeIn + kToastHold + kToastFadeOut;
    static constexpr float kToastFontSize = 24.f;

    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;

protected:
    AlertMsgLayer() = default;

private:
    void* target_ = nullptr;
    Callback callback_;
    bool toastShown_ = false;  // the toast is fully shown: a tap may end it
};
