#include "engine/ui/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace eng {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item->initWithCallback(std::move(callback));
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(Callback callback) {
    callback_ = std::move(callback);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);
    // A copy: the callback may replace or clear this item's callback while it runs.
    Callback cb = callback_;
    cb(this);
}

bool MenuItem::containsWorldPoint(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

}  // namespace eng
