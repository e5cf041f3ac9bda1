/*
 * Checks the frame loop without a window and the desktop window on a dummy video driver. The first
 * test counts how often a probe node is drawn while screenshots are requested, then reads the
 * picture back to check its size and colour. The second feeds raw mouse, key, focus and resize
 * events into the window and looks at what arrives at a layer and at the application. Both work on
 * the shared Director, which a guard object purges when the test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/render/Pixels.h"
#include "engine/app/Application.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/Touch.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

using namespace eng;

namespace {

// Counts how often it is drawn and whether the frame had real pixels behind it.
class Probe : public Node {
public:
    ENG_CREATE_FUNC(Probe)
    void draw(Renderer* r, const AffineTransform&) override {
        ++draws;
        if (r && r->drawsPixels()) ++pixelDraws;
    }
    int draws = 0, pixelDraws = 0;
};

// Records the touches and back keys that reach a layer, with locations in design points rather
// than window pixels.
class InputLayer : public Layer {
public:
    ENG_CREATE_FUNC(InputLayer)
    bool init() override {
        Layer::init();
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool ccTouchBegan(Touch* t, Event*) override {
        began.push_back(t->getLocation());
        // Claims the touch; otherwise its end would not be delivered here.
        return true;
    }
    void ccTouchEnded(Touch* t, Event*) override { ended.push_back(t->getLocation()); }
    void keyBackClicked() override { ++backs; }
    std::vector<Vec2> began, ended;
    int backs = 0;
};

class CountingApp : public Application {
public:
    int background = 0, foreground = 0;

protected:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
};

// Purges the shared Director from a destructor, so it also happens when a failed ASSERT returns
// early. Declare it first in a test: locals are destroyed in reverse order, so the loop,
// application or window goes before the Director does.
struct DirectorReset {
    ~DirectorReset() { Director::purge(); }
};

}  // namespace

TEST(FrameLoop, HeadlessShotTakesTheWindowSizeWithoutChangingTheTraversal) {
    DirectorReset reset;
    FrameLoop loop;
    // A square window: the visible width grows to 960 and is centred on the design area.
    ASSERT_TRUE(loop.open({true, 480, 480, "test"}));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{200, 0, 0, 255}));
    Probe* probe = Probe::create();
    scene->addChild(probe);
    Director::getInstance()->runWithScene(scene);

    auto path = std::filesystem::path(PAIRBURST_BINARY_DIR) / "render-shots" / "loop-shot.png";
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    // Asks for the picture while the loop is already running, before frame 3 is drawn.
    loop.setBeforeFrame([&](uint64_t frame) {
        if (frame == 3) loop.requestShot(path.string());
    });
    loop.runFrames(6);
    EXPECT_EQ(loop.frameCount(), 6u);
    EXPECT_EQ(probe->draws, 6);
    // All six frames visit the nodes, but just the one with the requested shot has pixels behind
    // it.
    EXPECT_EQ(probe->pixelDraws, 1);
    ASSERT_TRUE(loop.lastShotOk());

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileUtils::getInstance()->getData(path.string(), 1, bytes));
    Image shot;
    ASSERT_TRUE(shot.decode(bytes.data(), bytes.size()));
    EXPECT_EQ(shot.width, 480);
    EXPECT_EQ(shot.height, 480);
    // The default colour layer covers the whole visible width, edges included.
    for (int x : {1, 240, 478}) EXPECT_TRUE(pixels::near(shot.pixel(x, 240), {200, 0, 0, 255})) << x;

    // The folder doesn't exist, so the shot fails. This also leaves lastShotOk() false, so the
    // true expected at the end must come from the later picture.
    loop.requestShot("/nonexistent-dir/shot.png");
    loop.step();
    EXPECT_FALSE(loop.lastShotOk());

    // A stopped director draws nothing; the picture waits for the next drawn frame.
    std::filesystem::remove(path);
    Director::getInstance()->stopAnimation();
    loop.requestShot(path.string());
    loop.step();
    EXPECT_FALSE(std::filesystem::exists(path));
    Director::getInstance()->startAnimation();
    loop.step();
    EXPECT_TRUE(loop.lastShotOk());
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(DesktopWindow, MouseKeysFocusAndResizeReachTheEngine) {
    DirectorReset reset;
    CountingApp app;
    ASSERT_TRUE(app.launch());
    auto win = DesktopWindow::create("test", 320, 480);
    ASSERT_TRUE(win) << "the dummy video driver opens windows";
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getFrameSize(), Size(320, 480));
    Scene* scene = Scene::create();
    InputLayer* input = InputLayer::create();
    scene->addChild(input);
    d->runWithScene(scene);

    using M = DesktopWindow::MousePhase;
    win->onMouse(M::Move, 10, 10);  // no button held: no touch
    // A 320x480 window shows 640x960 design points, so one pixel is two points and y is flipped:
    // (160, 120) becomes (320, 960 - 240) = (320, 720). The release at (0, 480) lands on (0, 0).
    win->onMouse(M::Down, 160, 120);
    win->onMouse(M::Up, 0, 480);
    ASSERT_EQ(input->began.size(), 1u);
    EXPECT_EQ(input->began[0], Vec2(320, 720)) << "window pixels to design points, y up";
    ASSERT_EQ(input->ended.size(), 1u);
    EXPECT_EQ(input->ended[0], Vec2(0, 0));

    for (auto key : {DesktopWindow::Key::Back, DesktopWindow::Key::Other, DesktopWindow::Key::Back})
        win->onKey(key);
    EXPECT_EQ(input->backs, 2);

    win->onMouse(M::Down, 10, 10);
    win->onFocus(false);
    // A second loss of focus while already in the background must not be counted again; background
    // stays at 1.
    win->onFocus(false);
    // The press was cancelled when focus went, so this release has no touch to end and the ended
    // list stays at one entry.
    win->onMouse(M::Up, 10, 10);
    win->onFocus(true);
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
    EXPECT_EQ(input->ended.size(), 1u) << "the press cut by focus loss ends as cancelled";

    // A wider window: the visible width grows and stays centred on the design area.
    win->setSize(640, 480);
    EXPECT_EQ(d->getFrameSize(), Size(640, 480));
    // The height still gives two points per pixel, so 640 pixels show 1280 points. The 640 points
    // of the design area sit in the middle with 320 on either side, which puts the left edge at x
    // = -320 and the top at y = 960.
    win->onMouse(M::Down, 0, 0);
    EXPECT_EQ(input->began.back(), Vec2(-320, 960));
    EXPECT_FALSE(win->quitRequested());
    scene->removeAllChildren();
}
