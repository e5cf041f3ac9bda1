#pragma once

#include <functional>
#include <string>

#include "game/ui/BaseDialogLayer.h"

class BaseButton;

// The game's one message facility: a short toast that removes itself after 1.1 s, or a framed
// message box with a close button. Both swallow touches at priority -4 while shown.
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

protected:
    AlertMsgLayer() = default;

private:
    void* target_ = nullptr;
    Callback callback_;
};
