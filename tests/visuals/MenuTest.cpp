/*
 * Drives menus with simulated touches on a test stage and checks who receives a touch, when an
 * item fires and what a callback may destroy. Items are plain sized nodes whose callback bumps a
 * counter, and a recording layer stands in for whatever else listens. Tests either tap in one go
 * or send began, moved and ended separately to look at the state in between. Where frames are run,
 * it is to let released objects go while a touch is still in progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Stage.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace eng;

namespace {

// A layer that records the touches it is offered.
class Recorder : public Layer {
public:
    // The layer is handed to the autorelease pool, so the caller adds it to a scene straight away
    // to keep it.
    static Recorder* make(int priority, bool swallows) {
        auto* r = new Recorder();
        r->init();
        r->setTouchPriority(priority);
        r->setSwallowsTouches(swallows);
        r->setTouchEnabled(true);
        r->autorelease();
        return r;
    }
    // Returning true claims the touch; together with swallowing, that keeps it from listeners
    // later in the order.
    bool ccTouchBegan(Touch*, Event*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Has a size but no picture, which is enough for hit tests and visibility checks.
Node* box(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

// An item of 50 x 50 centred at (100, 100) in a menu at the origin.
MenuItemSprite* addItem(Menu* menu, int* presses, Vec2 at = Vec2(100, 100)) {
    // The callback keeps the pointer, so the counter must outlive the item.
    auto* item = MenuItemSprite::create(box(50, 50), box(50, 50), [presses](Ref*) { ++*presses; });
    item->setPosition(at);
    menu->addChild(item);
    return item;
}

}  // namespace

// A lower priority number hears the touch first: -5 comes before -1, and -1 before 0. Each row
// gives the presses and layer touches expected from one tap.
TEST(Menu, PriorityAndSwallowingDecideWhoHearsATouch) {
    struct Case {
        const char* what;
        int menuPriority;
        bool menuSwallows;
        int layerPriority;
        Vec2 at;
        int presses, layerBegan;
    } cases[] = {
        {"on the item, menu first and swallowing", -1, true, 0, {100, 100}, 1, 0},
        {"off the item the touch passes on", -1, true, 0, {300, 300}, 0, 1},
        {"a menu that does not swallow shares the touch", -1, false, 0, {100, 100}, 1, 1},
        {"a swallowing layer before the menu takes it", -1, true, -5, {100, 100}, 0, 1},
        {"default priority is before ordinary layers", Menu::kDefaultPriority, true, 0, {100, 100}, 1, 0},
        {"the item's edge counts as on it", -1, true, 0, {125, 75}, 1, 0},
    };
    for (const Case& c : cases) {
        // A new stage for each row keeps listeners of the previous row out of the count.
        Stage stage;
        Recorder* layer = Recorder::make(c.layerPriority, true);
        stage.scene->addChild(layer);
        Menu* menu = Menu::create();
        menu->setTouchPriority(c.menuPriority);
        menu->setSwallowsTouches(c.menuSwallows);
        int presses = 0;
        addItem(menu, &presses);
        // The menu is drawn above the layer in every row, yet the row with layer priority -5 goes
        // to the layer, so it is priority and not drawing order that decides.
        stage.scene->addChild(menu, 1);
        stage.tap(c.at);
        EXPECT_EQ(presses, c.presses) << c.what;
        EXPECT_EQ(layer->began, c.layerBegan) << c.what;
    }
}

TEST(Menu, SelectionFollowsTheFingerAndOnlyALiftOnTheItemActivates) {
    Stage stage;
    Menu* menu = Menu::create();
    int presses = 0;
    MenuItemSprite* item = addItem(menu, &presses);
    stage.scene->addChild(menu);

    stage.touches().touchBegan(1, Vec2(100, 100));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // The item covers 75 to 125 on both axes, so x = 200 is off it.
    stage.touches().touchMoved(1, Vec2(200, 100));
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    stage.touches().touchEnded(1, Vec2(200, 100));
    EXPECT_EQ(presses, 0);

    stage.touches().touchBegan(1, Vec2(100, 100));
    stage.touches().touchMoved(1, Vec2(200, 100));
    stage.touches().touchMoved(1, Vec2(110, 90));  // back on it
    stage.touches().touchEnded(1, Vec2(110, 90));
    EXPECT_EQ(presses, 1);

    stage.touches().touchBegan(1, Vec2(100, 100));
    // The finger is still on the item, but a cancelled touch deselects without pressing; the count
    // stays at the earlier 1.
    stage.touches().touchCancelled(1, Vec2(100, 100));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(item->isSelected());
}

TEST(Menu, DisabledHiddenAndScaledItems) {
    Stage stage;
    Menu* menu = Menu::create();
    int presses = 0;
    MenuItemSprite* item = addItem(menu, &presses);
    Node* disabledLook = box(50, 50);
    item->setDisabledImage(disabledLook);
    stage.scene->addChild(menu);

    item->setEnabled(false);
    EXPECT_TRUE(disabledLook->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    stage.tap(Vec2(100, 100));
    EXPECT_EQ(presses, 0);
    item->setEnabled(true);

    // Hidden and disabled are tried in turn, each undone before the next, and the check below
    // covers both taps.
    menu->setVisible(false);
    stage.tap(Vec2(100, 100));
    menu->setVisible(true);
    menu->setEnabled(false);
    stage.tap(Vec2(100, 100));
    menu->setEnabled(true);
    EXPECT_EQ(presses, 0);

    item->setScale(2.f);  // now 100 x 100 around its centre
    // Doubled, the item reaches from 50 to 150; at its normal size the edge is 125 and this tap
    // would miss.
    stage.tap(Vec2(145, 145));
    EXPECT_EQ(presses, 1);
    menu->setPosition(Vec2(300, 0));  // the menu moves its items
    // The item's centre is now at (400, 100), so this tap misses and only the next one raises the
    // count to 2.
    stage.tap(Vec2(100, 100));
    stage.tap(Vec2(400, 100));
    EXPECT_EQ(presses, 2);
}

TEST(Menu, ACallbackMayRemoveTheMenuAndItsScreen) {
    Stage stage;
    Node* screen = Node::create();
    stage.scene->addChild(screen);
    Menu* menu = Menu::create();
    screen->addChild(menu);
    int presses = 0;
    auto* item = MenuItemSprite::create(box(50, 50), nullptr, [&](Ref* sender) {
        ++presses;
        // The item cannot be named inside its own initialiser, so the sender is compared with the
        // menu's first child, before the removal below.
        EXPECT_EQ(sender, static_cast<Ref*>(menu->getChildren()[0]));
        screen->removeFromParent();  // the menu and the item go with it
        // The tap is still being delivered here, so the menu and the item have to survive the
        // drain until their own code has returned.
        stage.frames();              // and the frame's pool drains meanwhile
    });
    item->setPosition(Vec2(100, 100));
    menu->addChild(item);
    stage.tap(Vec2(100, 100));
    EXPECT_EQ(presses, 1);
    stage.tap(Vec2(100, 100));
    EXPECT_EQ(presses, 1);
}

TEST(Menu, AnItemRemovedWhilePressedIsNotActivated) {
    Stage stage;
    Menu* menu = Menu::create();
    int presses = 0;
    MenuItemSprite* item = addItem(menu, &presses);
    stage.scene->addChild(menu);
    stage.touches().touchBegan(1, Vec2(100, 100));
    // The menu holds this item as its selection at that moment; it must forget it, or the lift
    // would reach a released object.
    item->removeFromParent();
    stage.frames();
    stage.touches().touchEnded(1, Vec2(100, 100));
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST(Menu, TakesOnlyMenuItemsAndAlignsThem) {
    Stage stage;
    Menu* menu = Menu::create();
    // A plain node is refused and leaves the menu empty.
    menu->addChild(Node::create());
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    int presses = 0;
    MenuItemSprite* a = addItem(menu, &presses);
    MenuItemSprite* b = addItem(menu, &presses);
    // Two widths of 50 and a gap of 10 make 110, centred on the menu's origin: from -55 to 55,
    // with centres at -30 and 30.
    menu->alignItemsHorizontallyWithPadding(10.f);
    EXPECT_EQ(a->getPosition(), Vec2(-30, 0));
    EXPECT_EQ(b->getPosition(), Vec2(30, 0));
    // The first item goes on top, and x returns to 0, so nothing of the horizontal layout remains.
    menu->alignItemsVerticallyWithPadding(0.f);
    EXPECT_EQ(a->getPosition(), Vec2(0, 25));
    EXPECT_EQ(b->getPosition(), Vec2(0, -25));
}
