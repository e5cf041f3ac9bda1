#pragma once

#include <string>

#include "game/ui/BaseDialogLayer.h"

namespace eng {
class LabelTTF;
class Sprite;
}  // namespace eng
class BaseButton;

// The frame the small purchase dialogs share: the dim, a panel that drops from 50 above the
// centre with a bounce, and the exit button (ID 0) in its top-right corner that closes the
// dialog with the close sound. The scroll dialogs also share their scroll showcase.
class PurchaseDialogLayer : public BaseDialogLayer {
public:
    // Every button of the dialog lands here; the frame handles the exit button.
    virtual void pressBtn(BaseButton* button);

    eng::Node* panel() const { return bg_; }

protected:
    PurchaseDialogLayer() = default;
    // The panel picture at its own size or, for a picture other dialogs share, stretched
    // between its rims to the size this dialog's content needs.
    bool initPanel(const std::string& file, eng::Size size = eng::Size());
    void close();

    // A sprite of `file` on `parent`; an empty one (and a log line) when the picture is missing,
    // so a lost asset leaves a gap rather than a broken dialog.
    static eng::Sprite* place(const std::string& file, eng::Node* parent, eng::Vec2 at,
                              eng::Vec2 anchor = {0.5f, 0.5f}, int z = 0);
    // The scroll showcase in the middle of the panel: the caption along its bottom, a glow turning
    // behind the scroll picture, which sits `scrollRise` above the showcase's centre. Returns the
    // scroll picture.
    eng::Sprite* addScrollShowcase(const std::string& caption, const std::string& scroll, float scrollRise);
    // A button of the dialog at touch priority -1, calling pressBtn.
    // A line of text from the configuration on the plate set into the panel's bottom rim.
    eng::LabelTTF* addFooter(const std::string& text);
    BaseButton* addButton(const std::string& file, int id, eng::Node* parent, eng::Vec2 at,
                          eng::Vec2 anchor = {0.5f, 0.5f});

    eng::Node* bg_ = nullptr;
    eng::Sprite* showcase_ = nullptr;
    eng::Vec2 c_;  // half the panel's size
};
