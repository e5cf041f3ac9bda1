#pragma once

#include <functional>
#include <string>

#include "game/ui/BaseDialogLayer.h"

class BaseButton;

// The game's one message facility: a toast that removes itself after kToastSeconds, or a framed
// message box with a close button. Both swallow touches at priority -4: the box while shown, the
// toast for its first kToastBlocks seconds (so a tap meant for what was there before does not
// land on what comes next), after which taps reach the screen while it can still be read.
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
    static constexpr float kToastBlocks = 1.1f;
    static constexpr float kToastFontSize = 24.f;

    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;

protected:
    AlertMsgLayer() = default;

private:
    void* target_ = nullptr;
    Callback callback_;
    bool letTouchesThrough_ = false;  // the toast's blocking moment is over
};
