#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Image.h"
#include "engine/nodes/LayerColor.h"
#include "engine/storage/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/MsgNames.h"
#include "game/ui/AlertMsgLayer.h"
#include "game/ui/BaseButton.h"
#include "game/ui/BaseDialogLayer.h"
#include "game/ui/RadioButton.h"

using namespace eng;

namespace {

// A screen that owns buttons and counts their taps.
class Screen : public Node {
public:
    ENG_CREATE_FUNC(Screen)
    std::vector<int> pressed;
    bool removeOnPress = false;
    // The ID is stored before the optional removal, because removing the screen may destroy both
    // it and the button. Nothing may touch members after removeFromParent unless the caller holds
    // its own reference.
    void pressBtn(BaseButton* b) {
        pressed.push_back(b->getID());
        if (removeOnPress) removeFromParent();
    }
};

// Each test starts with a fresh running scene and an empty Screen. scene and screen are plain
// pointers kept alive by the running scene, so a test that removes the screen must retain it
// before reading it again.
class ButtonTest : public ::testing::Test {
protected:
    Scene* scene = nullptr;
    Screen* screen = nullptr;
    int sounds = 0;
    RefPtr<Node> soundObserver;

    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        screen = Screen::create();
        scene->addChild(screen);
        // The observer node is never put in the scene, so this RefPtr is what keeps it alive when
        // the autorelease pool drains during frames.
        soundObserver = Node::create();
        NotificationCenter::getInstance()->addObserver(soundObserver.get(), [this](Ref*) { ++sounds; },
                                                       Msg::BASE_BUTTON_SOUND_EFFECT);
    }
    // The observer goes first because its lambda captures this test object and must not be called
    // once the test is gone. Draining the pool last lets go of autoreleased objects before the
    // next test builds its own scene.
    void TearDown() override {
        NotificationCenter::getInstance()->removeAllObservers(soundObserver.get());
        soundObserver.reset();
        Director::purge();
        AutoreleasePool::instance().drain();
    }
    // Runs the main loop synchronously. The timings in these tests count a frame as 1/60 s, so 66
    // frames stand for 1.1 s.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }
    // A 100 × 50 button centred at (200, 300) on the screen.
    BaseButton* button(int id = 1) {
        BaseButton* b = BaseButton::create();
        b->setContentSize(Size(100, 50));
        b->setPosition(200, 300);
        b->setID(id);
        b->setTouchEvent(screen, &Screen::pressBtn);
        screen->addChild(b);
        return b;
    }
    // Registers a blank picture in the texture cache under the given name, so widgets that look
    // the name up find a texture of a known size without an art file on disk.
    static void addImage(const std::string& name, int w, int h) {
        Image image;
        image.resize(w, h);
        TextureCache::getInstance()->addTexture(name, Texture2D::createWithImage(image));
    }
    // Sends one whole touch with ID 1. The move is sent just when the two points differ, and no
    // frame runs, so a change that waits for the next tick is not yet visible when this returns.
    void tap(Vec2 down, Vec2 up) {
        auto& d = Director::getInstance()->getTouchDispatcher();
        d.touchBegan(1, down);
        if (!(down == up)) d.touchMoved(1, up);
        d.touchEnded(1, up);
    }
};

// Each case drags to farAway before coming to its release point. The case that moved 24 must still
// fire after that detour, so the tolerance is judged by where the touch ends, not by the farthest
// point it reached. The limit itself is excluded: with tolerance 25, a distance of 24 fires and 25
// does not.
TEST_F(ButtonTest, TouchWaysToleranceAndPressedLook) {
    struct Case {
        const char* name;
        _ButtonTouchWay way;
        float tolerance;  // 0 = default
        Vec2 down, up;
        bool fires;
    };
    // The button covers x 150 to 250 and y 275 to 325. The tolerance cases all release inside that
    // area, for example at (225, 300), so a refusal there comes from the distance and not from
    // leaving the button.
    const Vec2 in{200, 300}, farAway{600, 900}, outside{20, 20};
    const Case cases[] = {
        {"tap inside", kButtonTouchUpInside, 0, in, in, true},
        {"default tolerance: drag away and back", kButtonTouchUpInside, 0, in, {230, 310}, true},
        {"tolerance 25: moved 24", kButtonTouchUpInside, 25, in, {224, 300}, true},
        {"tolerance 25: moved 25", kButtonTouchUpInside, 25, in, {225, 300}, false},
        {"tolerance 25: moved 25 in y", kButtonTouchUpInside, 25, {200, 290}, {200, 315}, false},
        {"began outside, way 0", kButtonTouchUpInside, 0, outside, in, false},
        {"began outside, way 2", kButtonTouchUpAnywhere, 0, outside, in, true},
        {"ends outside, way 0", kButtonTouchUpInside, 0, in, farAway, false},
        {"way 1 fires on the way down", kButtonTouchDown, 0, in, farAway, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->pressed.clear();
        BaseButton* b = button();
        b->setBtnTouchWay(c.way);
        if (c.tolerance > 0) b->setXYTouch(c.tolerance, c.tolerance);
        auto& d = Director::getInstance()->getTouchDispatcher();
        d.touchBegan(1, c.down);
        // Cases that begin outside skip the pressed look, including the one for way 2, which fires
        // on release although the touch did not start on the button.
        if (b->isTouchInside(c.down)) {
            // Only a normal image: pressed shows the grey tint.
            EXPECT_TRUE(b->isPressed());
            EXPECT_EQ(b->getColor(), (Color3B{166, 166, 166}));
        }
        d.touchMoved(1, farAway);
        d.touchMoved(1, c.up);
        d.touchEnded(1, c.up);
        EXPECT_EQ(screen->pressed.size(), c.fires ? 1u : 0u);
        EXPECT_FALSE(b->isPressed());
        EXPECT_EQ(b->getColor(), Color3B::white());
        // All the buttons share one position, so the old one has to go before the next case or
        // both could answer the same touch.
        b->removeFromParent();
    }
}

TEST_F(ButtonTest, EnableChangesApplyOnTheNextTickAndCollapse) {
    BaseButton* b = button();
    auto& d = Director::getInstance()->getTouchDispatcher();
    // Taken after the button was added, so the count includes its own registration.
    std::size_t registered = d.delegateCount();
    // Off and on again within one tick cancel out: after the frame the button is registered once,
    // neither dropped nor doubled.
    b->setIsTouch(false);
    b->setIsTouch(true);
    frames();
    EXPECT_TRUE(b->isTouchEnabled());
    EXPECT_EQ(d.delegateCount(), registered);
    tap({200, 300}, {200, 300});
    EXPECT_EQ(screen->pressed, std::vector<int>{1});

    // Left off through a tick, the change takes effect: the registration disappears, the grey tint
    // appears and the tap goes unheard.
    b->setIsTouch(false);
    frames();
    EXPECT_EQ(d.delegateCount(), registered - 1);
    EXPECT_EQ(b->getColor(), (Color3B{166, 166, 166}));
    tap({200, 300}, {200, 300});
    EXPECT_EQ(screen->pressed.size(), 1u);
}

TEST_F(ButtonTest, InvisibleAncestorTouchRectAndExpansion) {
    // The button's own visible flag is never changed here; hiding its parent is enough to stop the
    // tap.
    BaseButton* b = button();
    screen->setVisible(false);
    tap({200, 300}, {200, 300});
    EXPECT_TRUE(screen->pressed.empty());
    screen->setVisible(true);

    // Grown by 10 on every side; a world touch rectangle on the left half only.
    b->expansionTouchRect(-10, -10, 20, 20);
    EXPECT_TRUE(b->isTouchInside({145, 300}));
    EXPECT_FALSE(b->isTouchInside({139, 300}));
    // Both limits must hold. The expanded area runs from x 140 to 260, so 190 passes both, while
    // 210 lies on the button but beyond the rectangle's right edge at 200.
    b->setTouchRect(Rect(0, 0, 200, 960));
    EXPECT_TRUE(b->isTouchInside({190, 300}));
    EXPECT_FALSE(b->isTouchInside({210, 300}));
    // A button that was never added to a parent refuses touches, even at the origin where it sits.
    BaseButton* orphan = BaseButton::create();
    orphan->setContentSize(Size(100, 50));
    EXPECT_FALSE(orphan->isTouchInside({0, 0}));
}

TEST_F(ButtonTest, CallbackMayRemoveItsScreenAndCoolingReenables) {
    BaseButton* b = button();
    b->setCoolingTime(-1);  // ignored
    EXPECT_EQ(b->getCoolingTime(), 0.f);
    b->setCoolingTime(0.5f);
    tap({200, 300}, {200, 300});
    EXPECT_EQ(sounds, 1);
    EXPECT_FALSE(b->isTouchEnabled());
    // At 60 frames a second, 29 frames are about 0.48 s, just short of the 0.5 s cooling. Three
    // more make about 0.53 s, which leaves room for the tick that applies the enable change.
    frames(29);
    EXPECT_FALSE(b->isTouchEnabled());
    frames(3);
    EXPECT_TRUE(b->isTouchEnabled());

    // The handler destroys the screen and the button with it; the button still posts its sound.
    screen->removeOnPress = true;
    screen->retain();  // keep the counters readable
    tap({200, 300}, {200, 300});
    frames(2);
    EXPECT_EQ(sounds, 2);
    EXPECT_EQ(screen->pressed.size(), 2u);
    // Balances the retain above; screen may be destroyed here and must not be used afterwards.
    screen->release();
}

TEST_F(ButtonTest, RadioGroupSelectsOneAndIgnoresRePress) {
    addImage("tab_n.png", 80, 40);
    addImage("tab_s.png", 90, 40);
    std::vector<RadioButton*> tabs;
    for (int id = 0; id < 3; ++id) {
        RadioButton* r = RadioButton::create("tab_n.png", "tab_s.png", false, "ShopTabs");
        ASSERT_NE(r, nullptr);
        r->setID(id);
        // Centres are at x 100, 250 and 400 with images 80 wide, so the tabs do not overlap and a
        // tap at 250 can reach just the one with ID 1.
        r->setPosition(100 + 150 * id, 500);
        r->setTouchEvent(screen, &Screen::pressBtn);
        r->setBtnTouchWay(kButtonTouchDown);  // radio buttons always fire on the way up
        screen->addChild(r);
        tabs.push_back(r);
    }
    tap({250, 500}, {250, 500});
    EXPECT_EQ(screen->pressed, std::vector<int>{1});
    EXPECT_EQ(sounds, 1);
    // The shared group name links the buttons: one tap updates the selected ID held by all three,
    // and the look follows from comparing it with the button's own ID.
    for (RadioButton* r : tabs) {
        EXPECT_EQ(r->getSelectedID(), 1);
        EXPECT_EQ(r->isShowingSelected(), r->getID() == 1);
    }
    // The selected tab again: nothing is called and nothing sounds.
    tap({250, 500}, {250, 500});
    EXPECT_EQ(screen->pressed.size(), 1u);
    EXPECT_EQ(sounds, 1);
    tabs[1]->setRePressFires(true);
    tap({250, 500}, {250, 500});
    EXPECT_EQ(screen->pressed.size(), 2u);

    // Selecting by ID without a tap.
    NotificationCenter::getInstance()->postNotification("ShopTabs_Plus", String::create("2"));
    // The ID travels as text in a notification named after the group. All tabs follow it, but the
    // touch handler is not called, so the pressed count stays at 2.
    for (RadioButton* r : tabs) EXPECT_EQ(r->isShowingSelected(), r->getID() == 2);
    EXPECT_EQ(screen->pressed.size(), 2u);
}

TEST_F(ButtonTest, DialogSwallowsEverythingAtItsPriorityOrLater) {
    BaseButton* below = button(7);  // priority 0, under the dialog
    BaseDialogLayer* dialog = BaseDialogLayer::create();
    // Lower numbers are served first: the close button at -2, the dialog at -1, the button below
    // at 0. The close button must come before its own dialog, or the dialog would swallow its taps
    // too.
    dialog->setTouchPriority(-1);
    scene->addChild(dialog);
    BaseButton* close = BaseButton::create();
    close->setContentSize(Size(60, 60));
    close->setPosition(500, 800);
    close->setID(0);
    close->setTouchPriority(-2);
    close->setTouchEvent(screen, &Screen::pressBtn);
    dialog->addChild(close);
    frames();
    tap({200, 300}, {200, 300});
    EXPECT_TRUE(screen->pressed.empty());
    tap({500, 800}, {500, 800});
    EXPECT_EQ(screen->pressed, std::vector<int>{0});
    // A priority change after entering keeps the old registration until it re-enters.
    dialog->setTouchPriority(5);
    // Were the new priority 5 in force, the button at 0 would be served before the dialog and the
    // count would rise to 2.
    tap({200, 300}, {200, 300});
    EXPECT_EQ(screen->pressed.size(), 1u);
    dialog->removeFromParent();
    tap({200, 300}, {200, 300});
    EXPECT_EQ(screen->pressed, (std::vector<int>{0, 7}));
    (void)below;
}

}  // namespace

namespace {

TEST_F(ButtonTest, ToastGrowsToItsTextSwallowsTapsAndRemovesItself) {
    addImage("common2/common2_alert_bg.png", 60, 40);
    BaseButton* b = button(3);
    AlertMsgLayer::AlertMsg("a message much wider than sixty points");
    AlertMsgLayer::AlertMsg("x");
    AlertMsgLayer::AlertMsg(std::string(200, 'w'));  // wider than any screen
    std::vector<AlertMsgLayer*> toasts;
    for (Node* n : scene->getChildren())
        if (auto* a = dynamic_cast<AlertMsgLayer*>(n)) toasts.push_back(a);
    ASSERT_EQ(toasts.size(), 3u);
    const float pad = AlertMsgLayer::kToastPadding;
    auto* bg = dynamic_cast<Scale9Sprite*>(toasts[0]->getChildren().at(0));
    ASSERT_NE(bg, nullptr);
    auto* label = bg->getChildren().at(0);
    EXPECT_FLOAT_EQ(label->getScale(), 1);
    EXPECT_FLOAT_EQ(bg->getContentSize().width, label->getContentSize().width + 2 * pad);
    EXPECT_FLOAT_EQ(label->getPositionX(), bg->getContentSize().width / 2);
    EXPECT_EQ(bg->getPosition(), toasts[1]->getChildren().at(0)->getPosition());
    // The overlong text shrinks so that its plate, rim clear, stays inside the screen.
    auto* wide = toasts[2]->getChildren().at(0);
    auto* wideText = wide->getChildren().at(0);
    const float visible = Director::getInstance()->getVisibleSize().width;
    EXPECT_LT(wideText->getScale(), 1);
    EXPECT_FLOAT_EQ(wide->getContentSize().width, visible - 2 * AlertMsgLayer::kToastScreenMargin);
    EXPECT_FLOAT_EQ(wideText->getContentSize().width * wideText->getScale(), wide->getContentSize().width - 2 * pad);
    frames();
    tap({200, 300}, {200, 300});
    EXPECT_TRUE(screen->pressed.empty());
    // Fully shown, on an opaque plate, for two seconds at least.
    frames(20);
    for (AlertMsgLayer* t : toasts) {
        EXPECT_EQ(t->getParent(), scene);
        EXPECT_EQ(t->getChildren().at(0)->getOpacity(), 255);
    }
    frames(40);  // 1 s in: the toast still holds the screen
    tap({200, 300}, {200, 300});
    EXPECT_TRUE(screen->pressed.empty());
    frames(80);  // 2.35 s in
    for (AlertMsgLayer* t : toasts) {
        EXPECT_EQ(t->getParent(), scene);
        EXPECT_EQ(t->getChildren().at(0)->getOpacity(), 255);
        EXPECT_EQ(t->getChildren().at(0)->getChildren().at(0)->getOpacity(), 255);
    }
    // Past its first moment it still shows but no longer holds the screen.
    tap({200, 300}, {200, 300});
    EXPECT_EQ(screen->pressed, std::vector<int>{3});
    frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) - 141 + 2);
    for (Node* n : scene->getChildren()) EXPECT_EQ(dynamic_cast<AlertMsgLayer*>(n), nullptr);
    (void)b;
}

TEST_F(ButtonTest, MessageBoxClosesWithOrWithoutCallback) {
    for (const char* f : {"common2/common2_bg_4.png", "common2/alert_text.png", "common2/common2_bg_5.png",
                          "common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png"})
        addImage(f, 300, 200);
    for (bool withCallback : {false, true}) {
        SCOPED_TRACE(withCallback);
        int called = 0;
        RefPtr<AlertMsgLayer> box = AlertMsgLayer::create();  // readable after it closes
        if (withCallback)
            box->showMessage("hello", screen, [&](AlertMsgLayer*) { ++called; });
        else
            box->showMessage("hello");
        screen->addChild(box);
        frames(40);  // the panel has bounced into the centre
        // The panel reaches 150 to the side and 100 up from this centre, so an offset of (140, 90)
        // lands 10 points inside its corner.
        Vec2 centre = box->getScreenCenter();
        // Close button at the panel's top-right corner (panel 300 × 200 centred).
        tap({centre.x + 140, centre.y + 90}, {centre.x + 140, centre.y + 90});
        EXPECT_EQ(box->getParent(), nullptr) << "closed";
        EXPECT_EQ(called, withCallback ? 1 : 0);
        frames();
    }
}

}  // namespace

namespace {

TEST_F(ButtonTest, DialogDimFadesInWhenShown) {
    struct Dim : BaseDialogLayer {
        // The pool takes over the reference from new, so the result must be added to a parent
        // before the next drain. dimBackground is called before the layer is on stage, and the
        // fade is checked after it has been shown.
        static Dim* make() {
            auto* d = new Dim();
            d->init();
            d->dimBackground();
            d->autorelease();
            return d;
        }
    };
    Dim* dim = Dim::make();
    scene->addChild(dim);
    frames(20);
    EXPECT_EQ(dim->getColor(), (Color3B{10, 10, 10}));
    EXPECT_EQ(dim->getOpacity(), 150);
    // On a white page the dim shows as a dark grey.
    scene->addChild(LayerColor::create(Color4B{255, 255, 255, 255}), -1);
    Image white;
    white.resize(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) white.setPixel(x, y, Color4B{255, 255, 255, 255});
    Sprite* page = Sprite::createWithTexture(Texture2D::createWithImage(white));
    page->setPosition(100, 100);
    scene->addChild(page, -1);
    // The renderer lives on this stack frame, so the Director must drop it before the function
    // ends. That is done ahead of the ASSERT lines, which return early on failure and would leave
    // TearDown with a dangling pointer.
    HeadlessRenderer shots(640, 960);
    Director::getInstance()->setRenderer(&shots);
    const std::string path = std::string(PAIRBURST_BINARY_DIR) + "/dim-test.png";
    // The request has to come before the frame that is to be captured.
    shots.requestShot(path);
    frames(1);
    Director::getInstance()->setRenderer(nullptr);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileUtils::getInstance()->getData(path, 1, bytes));
    Image picture;
    ASSERT_TRUE(picture.decode(bytes.data(), bytes.size()));
    Color4B px = picture.pixel(320, 480);
    EXPECT_NEAR(px.r, 255 * (105 / 255.0) + 10 * (150 / 255.0), 3);
    // Picture rows count from the top and scene points from the bottom, hence 960 - 100. The
    // sprite covers 68 to 132 on both axes, so this pixel lies on it, while (320, 480) shows the
    // plain colour layer.
    Color4B onSprite = picture.pixel(100, 960 - 100);
    EXPECT_NEAR(onSprite.r, 255 * (105 / 255.0) + 10 * (150 / 255.0), 3) << "over a textured page";
}

}  // namespace
