#pragma once

#include <initializer_list>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace eng {

class MenuItem;

// A layer holding menu items. It takes a touch that begins on an enabled, visible item,
// shows that item selected while the finger stays on it, and activates it when the finger is
// lifted there. Touches elsewhere pass on to later delegates. Default priority kDefaultPriority
// (before ordinary layers), swallowing; like a layer it fills the window, placed with its
// bottom-left at the origin, so item positions are design coordinates unless moved.
class Menu : public Layer {
public:
    static constexpr int kDefaultPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    bool init() override;

    void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag) override;
    void removeChild(Node* child, bool cleanup = true) override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // The item under the finger now (null when none).
    MenuItem* getSelectedItem() const { return selected_.get(); }

    // Lays the items out in a centred row or column with this much space between them.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

protected:
    Menu() = default;

private:
    MenuItem* itemForTouch(const Touch* touch) const;
    bool visibleOnStage() const;
    void clearSelection();

    bool enabled_ = true;
    bool tracking_ = false;
    int touchId_ = -1;
    RefPtr<MenuItem> selected_;  // kept alive while selected, even if removed meanwhile
};

}  // namespace eng
