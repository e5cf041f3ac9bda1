/*
 * Builds a running scene in an 800 x 600 window, swaps its page for a bare one, hangs dialogs and
 * buttons on that page and compares the JSON of StateDump::build with boxes worked out by hand.
 * The fixture makes the scene before each test and takes it down after, because the director, the
 * page builders and the run state are shared by the whole process. The tests run no further frame
 * between placing nodes and dumping them, so the dump is read from the node tree as it stands.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "game/app/GameApp.h"
#include "game/app/GameScene.h"
#include "game/app/PageFactory.h"
#include "game/app/StateDump.h"
#include "game/data/GlobalData.h"
#include "game/ui/BaseButton.h"
#include "game/ui/BaseDialogLayer.h"
#include "game/core/RunState.h"

// What layout checks read from the dump: the visible rectangle, every open dialog (nested ones
// too, in drawing order) with the boxes of its panel and buttons, and the page's own buttons.
namespace {

// An empty page, so the buttons found on it are those a test has added.
class StubPage : public eng::Node {
public:
    ENG_CREATE_FUNC(StubPage)
};

// The two dialog classes differ in name alone, which is enough to tell them apart in the dump,
// where dialogs are listed by class name.
class OuterDialog : public BaseDialogLayer {
public:
    ENG_CREATE_FUNC(OuterDialog)
};

class InnerDialog : public BaseDialogLayer {
public:
    ENG_CREATE_FUNC(InnerDialog)
};

// The position is where the button's middle goes, so its box starts half a size to the left of and
// below `at`.
BaseButton* button(int id, eng::Vec2 at, eng::Size size) {
    BaseButton* b = BaseButton::create();
    b->setID(id);
    b->setContentSize(size);
    b->setPosition(at);
    b->setTouchEvent(b, [](BaseButton*) {});
    return b;
}

class StateDumpLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::path(PAIRBURST_BINARY_DIR) / "tests" / "dump-layout" / info->name();
        std::filesystem::remove_all(dir);
        eng::FileUtils::getInstance()->setWritablePath(dir.string());
        GameApp::registerScreenProbes();
        PageFactory::setBuilder(1, [] { return StubPage::create(); });
        // The frame size and the start values are set before the scene is created, so that it is
        // laid out for this window and starts from a fixed seed.
        eng::Director::getInstance()->setFrameSize(eng::Size(800, 600));
        GameScene::Start start;
        start.seed = 1;
        GameScene::setStart(start);
        scene = GameScene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->mainLoop();
        // The start-up logo is not what these checks are about.
        for (eng::Node* child : std::vector<eng::Node*>(scene->getChildren()))
            if (child != scene->getContentNode() && !GameScene::isFurniture(child)) child->removeFromParent();
        // The content node is emptied only after the first frame has run, so a page put there
        // during start-up cannot add buttons of its own to the dump.
        page = StubPage::create();
        scene->getContentNode()->removeAllChildren();
        scene->getContentNode()->addChild(page);
    }
    // The scene ends first, then the pool lets go of what was still waiting for release, and only
    // then is the director itself destroyed. The shared state is reset last, so the next test
    // starts clean.
    void TearDown() override {
        eng::Director::getInstance()->end();
        eng::AutoreleasePool::instance().drain();
        eng::Director::purge();
        PageFactory::clearBuilders();
        GlobalData::Clean();
        RunState::current() = {};
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void expectBox(const Json::Value& v, float x, float y, float w, float h) {
        EXPECT_FLOAT_EQ(v["x"].asFloat(), x);
        EXPECT_FLOAT_EQ(v["y"].asFloat(), y);
        EXPECT_FLOAT_EQ(v["width"].asFloat(), w);
        EXPECT_FLOAT_EQ(v["height"].asFloat(), h);
    }

    std::filesystem::path dir;
    GameScene* scene = nullptr;
    StubPage* page = nullptr;
};

TEST_F(StateDumpLayoutTest, NestedDialogsFollowTheirHolderWithTheirOwnPanelsAndButtons) {
    // 800 x 600 shows 1280 x 960 design units, starting 320 left of the design origin.
    auto* outer = OuterDialog::create();
    page->addChild(outer, 5);
    auto* panel = eng::Node::create();
    panel->setContentSize(eng::Size(400, 300));
    panel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The anchor is the panel's middle, so a centre of (320, 480) puts its lower left corner at
    // (320 - 200, 480 - 150) = (120, 330).
    panel->setPosition(outer->getScreenCenter());
    outer->addChild(panel);
    outer->setPanel(panel);
    panel->addChild(button(7, {10, 20}, {100, 50}));

    auto* inner = InnerDialog::create();
    // Hung below the outer panel rather than the page, so a search for the outer dialog's buttons
    // has to stop at this node.
    panel->addChild(inner, 3);  // a reveal opened inside the dialog's frame
    // No panel is set on this dialog, unlike the outer one, so its box has to come from what it
    // holds.
    inner->addChild(button(2, {0, 0}, {60, 30}));
    auto* hidden = button(9, {0, 0}, {10, 10});
    hidden->setVisible(false);
    inner->addChild(hidden);

    auto* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    auto* item = eng::MenuItem::create([](eng::Ref*) {});
    item->setContentSize(eng::Size(30, 30));
    item->setTag(4);
    menu->addChild(item);
    page->addChild(menu);

    Json::Value dump = StateDump::build(0);
    // 600 pixels show 960 units, a scale of 0.625, so 800 pixels show 800 / 0.625 = 1280 units.
    // Starting at -320 they end at 960, with the middle at 320.
    expectBox(dump["visible"], -320, 0, 1280, 960);
    ASSERT_EQ(dump["overlays"].size(), 2u);
    EXPECT_EQ(dump["overlays"][0].asString(), "OuterDialog");
    EXPECT_EQ(dump["overlays"][1].asString(), "InnerDialog");

    const Json::Value& first = dump["dialogs"][0];
    EXPECT_EQ(first["class"].asString(), "OuterDialog");
    // Centred in the window: the visible centre is (320, 480).
    expectBox(first["panel"], 120, 330, 400, 300);
    ASSERT_EQ(first["buttons"].size(), 1u) << "the inner dialog's buttons are its own";
    EXPECT_EQ(first["buttons"][0]["id"].asInt(), 7);
    EXPECT_TRUE(first["buttons"][0]["pressable"].asBool());
    expectBox(first["buttons"][0], 120 + 10 - 50, 330 + 20 - 25, 100, 50);  // anchored at its middle

    const Json::Value& second = dump["dialogs"][1];
    ASSERT_EQ(second["buttons"].size(), 1u) << "hidden buttons are left out";
    EXPECT_EQ(second["buttons"][0]["id"].asInt(), 2);
    // A colour layer inside a dialog's panel: it starts at the visible origin of its holder.
    const eng::Vec2 innerAt = inner->convertToWorldSpace(eng::Vec2());
    expectBox(second["buttons"][0], innerAt.x - 30, innerAt.y - 15, 60, 30);
    EXPECT_FALSE(second["panel"].isNull()) << "measured by its children";

    // The buttons inside both dialogs are not counted here. The menu item is, and its tag is
    // reported as the id.
    ASSERT_EQ(dump["pageButtons"].size(), 1u);
    EXPECT_EQ(dump["pageButtons"][0]["id"].asInt(), 4);
    EXPECT_FALSE(dump["pageButtons"][0]["scrolling"].asBool());
}

TEST_F(StateDumpLayoutTest, HiddenDialogsAndScrollingButtonsAreTold) {
    auto* shut = OuterDialog::create();
    shut->setVisible(false);
    page->addChild(shut);
    auto* scroll = eng::ScrollView::create(eng::Size(200, 200));
    page->addChild(scroll);
    // At y = 5000 the button lies far outside the 200 unit high view, yet it must still be listed,
    // marked as one that scrolling can reach.
    scroll->getContainer()->addChild(button(3, {0, 5000}, {40, 40}));

    Json::Value dump = StateDump::build(0);
    EXPECT_TRUE(dump["overlays"].empty());
    ASSERT_EQ(dump["pageButtons"].size(), 1u);
    EXPECT_TRUE(dump["pageButtons"][0]["scrolling"].asBool());
}

}  // namespace
