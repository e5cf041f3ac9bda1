/*
 * Turns the touch of one finger into the press of a menu item. ccTouchBegan claims the touch and
 * records its id, moves shift the selection to the item under the finger, and the end activates
 * the item still selected; a cancelled touch or onExit only clears it. While tracking_ is true,
 * selected_ may still be null, because the finger can slide off the items and back.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/ui/MenuItem.h"

namespace eng {

Menu* Menu::create() { return create({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    auto* menu = new Menu();
    if (!menu->init()) {
        menu->release();
        return nullptr;
    }
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setTouchPriority(kDefaultPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Menu::addChild(Node* child, int zOrder, int tag) {
    // A null child fails the cast too and is refused with the same log line.
    if (!dynamic_cast<MenuItem*>(child)) {
        log("error : a menu takes only menu items");
        return;
    }
    Layer::addChild(child, zOrder, tag);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // tracking_ is left alone, so the same finger can still slide to another item.
    if (child && child == selected_.get()) clearSelection();
    Layer::removeChild(child, cleanup);
}

bool Menu::visibleOnStage() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    Vec2 world = touch->getLocation();
    // Topmost first: children are kept in drawing order.
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

void Menu::clearSelection() {
    if (selected_) selected_->unselected();
    selected_.reset();
}

bool Menu::ccTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while the first is tracked.
    if (tracking_ || !enabled_ || !isRunning() || !visibleOnStage()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selected_.reset(item);
    item->selected();
    tracking_ = true;
    touchId_ = touch->getID();
    return true;
}

void Menu::ccTouchMoved(Touch* touch, Event*) {
    if (!tracking_ || touch->getID() != touchId_) return;
    MenuItem* item = itemForTouch(touch);
    // Also holds when both are null, as the finger moves over empty space.
    if (item == selected_.get()) return;
    clearSelection();
    if (item) {
        selected_.reset(item);
        item->selected();
    }
}

void Menu::ccTouchEnded(Touch* touch, Event*) {
    if (!tracking_ || touch->getID() != touchId_) return;
    tracking_ = false;
    // The callback may remove this menu, so `keep` holds it until the method returns. `item` takes
    // its own reference before clearSelection() drops the one in selected_, and the touch state is
    // settled before activate() runs the callback.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = selected_;
    clearSelection();
    // An item taken out of the menu while pressed is not activated.
    if (item && item->getParent() == this && enabled_) item->activate();
}

void Menu::ccTouchCancelled(Touch* touch, Event*) {
    if (!tracking_ || touch->getID() != touchId_) return;
    tracking_ = false;
    clearSelection();
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starts at -padding because the loop adds one gap too many. Widths 40 and 60 with padding 10
    // make 110, which puts the item centres at -35 and 25.
    float width = -padding;
    for (Node* n : getChildren()) width += n->getContentSize().width * n->getScaleX() + padding;
    float x = -width / 2.f;
    for (Node* n : getChildren()) {
        float w = n->getContentSize().width * n->getScaleX();
        n->setPosition(Vec2(x + w / 2.f, 0.f));
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* n : getChildren()) height += n->getContentSize().height * n->getScaleY() + padding;
    // The first child gets the highest y, so the column reads from top to bottom.
    float y = height / 2.f;
    for (Node* n : getChildren()) {
        float h = n->getContentSize().height * n->getScaleY();
        n->setPosition(Vec2(0.f, y - h / 2.f));
        y -= h + padding;
    }
}

void Menu::onExit() {
    // If tracking_ stayed set, ccTouchBegan would refuse touches after the menu returns.
    tracking_ = false;
    clearSelection();
    Layer::onExit();
}

}  // namespace eng
