#pragma once

#include "engine/nodes/LayerColor.h"

// Base of every modal screen: a full-screen colour layer that claims and swallows every touch
// served at its priority or later, so only the dialog's own buttons (registered at lower,
// earlier-served priorities) react while it is on the stage.
// It covers the visible area wherever it is added (on the scene, on a page, inside another
// dialog), and follows the visible area when it changes: its content, placed around the screen
// centre, moves with the centre.
class BaseDialogLayer : public eng::LayerColor {
public:
    ENG_CREATE_FUNC(BaseDialogLayer)
    bool init() override;

    // Stored only: it takes effect when the dialog next enters the stage.
    void setTouchPriority(int priority) override { dialogPriority_ = priority; }
    int getDialogPriority() const { return dialogPriority_; }
    eng::Vec2 getScreenCenter() const;
    // Whether any dialog is on the stage now (the back key of a page waits for it).
    static bool anyOnStage() { return onStage_ > 0; }
    // Room on the plate in the bottom rim of the panels that have one, and its middle (4 to 38 up
    // from the panel's foot): where the purchase dialogs and the time-up offer write their footer.
    static constexpr float kFooterWidth = 276.f;
    static constexpr float kFooterMiddle = 21.f;
    // The dialog's frame, which state dumps report so layout checks can see it; a dialog that
    // names none is measured by its visible children.
    void setPanel(eng::Node* panel) { panel_ = panel; }
    eng::Node* getPanel() const { return panel_; }

    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override { return true; }
    void onEnter() override;
    void onExit() override;

protected:
    BaseDialogLayer() = default;
    // The dim every dialog fades in behind its panel: colour (10, 10, 10) to opacity 150.
    void dimBackground();
    eng::Size visibleSize_;
    eng::Vec2 visibleOrigin_;
    // The visible area changed while the dialog is open: fitted again, content moved with the
    // centre. Dialogs with content placed from the edges add their own moves.
    virtual void visibleAreaChanged(const eng::Vec2& centreShift);

private:
    void coverVisibleArea();
    int dialogPriority_ = -1;
    eng::Node* panel_ = nullptr;  // a descendant, not owned
    bool registered_ = false;
    bool counted_ = false;
    static int onStage_;
};
