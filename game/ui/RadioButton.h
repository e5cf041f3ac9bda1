#pragma once

#include <string>

#include "game/ui/BaseButton.h"

// A button of a group in which exactly one member shows the selected look (the shop's tabs).
// A tap posts the group's notification with the tapped button; every member, the sender
// included, hears it and shows the normal or the selected look. The group name followed by
// "_Plus" selects a member by its decimal ID without a tap.
class RadioButton : public BaseButton {
public:
    static RadioButton* create(const std::string& normal, const std::string& selected, bool isFrame,
                               const std::string& group);

    void setBtnTouchWay(_ButtonTouchWay) override { BaseButton::setBtnTouchWay(kButtonTouchUpInside); }
    // Stored only; takes effect when the button next enters the stage.
    void setTouchPriority(int priority) override { storePriority(priority); }
    void runTouchEvent() override;
    void beganTouchEvent() override { setPressed(true); }
    void endTouchEvent() override { setPressed(false); }
    void onEnter() override;
    void onExit() override;

    virtual void changeBtnDisFrame(eng::Ref* sender);
    void recoverBtnDisFramePlus(eng::Ref* idText);
    void recoverBtnDisFrame();

    void setRePressFires(bool on) { rePressFires_ = on; }
    // Top-image mode: the selected look adds this picture over the button instead of swapping.
    void setTopImageMode(const std::string& image) {
        topImageMode_ = !image.empty();
        topImageName_ = image;
    }
    int getSelectedID() const { return selectedID_; }
    const std::string& getGroup() const { return group_; }
    bool isShowingSelected() const { return showingSelected_; }

protected:
    RadioButton() = default;

private:
    int selectedID_ = -1;
    std::string group_;
    std::string selectedImage_;
    bool rePressFires_ = false;
    bool topImageMode_ = false;
    std::string topImageName_;
    bool showingSelected_ = false;

    void showSelectedLook();
    void showNormalLook();
};
