#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace eng {

// Something a Menu can select and activate. The callback gets the item as sender.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    // Binds a member function of `target` (not retained: the target is the screen that owns
    // the menu, and outlives it).
    template <class T>
    static Callback bind(T* target, void (T::*selector)(Ref*)) {
        return [target, selector](Ref* sender) { (target->*selector)(sender); };
    }

    bool initWithCallback(Callback callback);
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // Calls the callback when enabled. The item stays alive for the whole call, so a callback
    // may remove it, its menu or its screen.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Whether a world point falls on the item (its content rectangle, through every transform).
    bool containsWorldPoint(const Vec2& world) const;
    // The item's rectangle in its parent's space.
    Rect rect() const { return boundingBox(); }

protected:
    MenuItem() = default;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace eng
