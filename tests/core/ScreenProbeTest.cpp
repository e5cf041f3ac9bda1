/*
 * Checks how a button is located from its holder's class name and an ID, how class names are read
 * off nodes, and what is answered while nothing is registered. The fixture registers a recogniser
 * that turns a stub button into its ID; the cases then build small node trees under a retained
 * scene and query them by name. Registrations are static, so the teardown resets them before the
 * next case runs.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/NodeClass.h"
#include "game/app/PageFactory.h"
#include "game/core/ScreenProbe.h"

namespace {

class StubButton : public eng::Node {
public:
    static StubButton* make(int id, eng::Vec2 at) {
        auto* b = new StubButton();
        b->id = id;
        b->setContentSize(eng::Size(40, 20));
        b->setPosition(at);
        b->autorelease();
        return b;
    }
    int id = 0;
};

class StubDialog : public eng::Layer {
public:
    ENG_CREATE_FUNC(StubDialog)
};

class ScreenProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty answer marks a node as not pressable, which keeps it distinct from a button
        // whose ID is 0.
        ScreenProbe::addPressable([](eng::Node* n) -> std::optional<int> {
            if (auto* b = dynamic_cast<StubButton*>(n)) return b->id;
            return std::nullopt;
        });
        root = eng::Scene::create();
        // The test's own reference keeps the scene alive whatever happens to the pool; TearDown
        // gives it back.
        root->retain();
    }
    void TearDown() override {
        root->release();
        ScreenProbe::reset();
        eng::AutoreleasePool::instance().drain();
    }
    eng::Scene* root = nullptr;
};

TEST(NodeClass, NamesWithoutNamespaces) {
    EXPECT_EQ(NodeClass::nameOf(eng::Scene::create()), "Scene");
    EXPECT_EQ(NodeClass::nameOf(StubDialog::create()), "StubDialog");
    EXPECT_EQ(NodeClass::nameOf(nullptr), "");
    // This case runs without the fixture, so it drains the nodes it created itself.
    eng::AutoreleasePool::instance().drain();
}

// Three buttons share ID 11, and each wrong choice would give a different point: (30, 20) for the
// older dialog's, (120, 210) for the hidden one. The right one gives 100 + 50 + 20 and 200 + 60 +
// 10.
TEST_F(ScreenProbeTest, PressFindsTheVisibleButtonInTheNewestHolder) {
    auto* older = StubDialog::create();
    older->addChild(StubButton::make(11, {10, 10}));
    auto* newer = StubDialog::create();
    newer->setPosition(100, 200);
    auto* hidden = StubButton::make(11, {0, 0});
    hidden->setVisible(false);
    newer->addChild(hidden);
    newer->addChild(StubButton::make(11, {50, 60}));
    root->addChild(older);
    root->addChild(newer, 5);

    std::string error;
    auto p = ScreenProbe::findPressPoint(root, "StubDialog", 11, error);
    ASSERT_TRUE(p) << error;
    // Anchor (0,0): the centre of the 40 x 20 button placed at (50, 60) inside the dialog at (100, 200).
    EXPECT_EQ(*p, eng::Vec2(170, 270));
}

class StubPart : public eng::Node {
public:
    ENG_CREATE_FUNC(StubPart)
};

// The part is added first, so taking the first match in the tree would give x = 20; the button in
// the plain container gives 300 + 20 = 320.
TEST_F(ScreenProbeTest, PressPrefersTheHoldersOwnButtonOverAPartsButtonWithTheSameID) {
    auto* page = StubDialog::create();
    auto* part = StubPart::create();  // a level bar inside the map, say
    part->addChild(StubButton::make(3, {0, 0}));
    page->addChild(part);
    auto* menu = eng::Node::create();  // an engine container between the page and its button
    menu->addChild(StubButton::make(3, {300, 0}));
    page->addChild(menu, 1);
    root->addChild(page);
    std::string error;
    auto p = ScreenProbe::findPressPoint(root, "StubDialog", 3, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->x, 320);
    // A part's button is still found when the holder has none of its own with that ID.
    part->addChild(StubButton::make(7, {0, 0}));
    EXPECT_TRUE(ScreenProbe::findPressPoint(root, "StubDialog", 7, error)) << error;
}

// A missing ID reports the IDs that are present, and an unknown holder reports the holders that
// are. A hidden dialog does not count as a holder, even for an ID it contains.
TEST_F(ScreenProbeTest, PressFailureNamesWhatIsThere) {
    auto* dialog = StubDialog::create();
    dialog->addChild(StubButton::make(3, {0, 0}));
    dialog->addChild(StubButton::make(4, {0, 0}));
    root->addChild(dialog);

    std::string error;
    EXPECT_FALSE(ScreenProbe::findPressPoint(root, "StubDialog", 11, error));
    EXPECT_NE(error.find("3 4"), std::string::npos) << error;
    EXPECT_FALSE(ScreenProbe::findPressPoint(root, "StartLayer", 11, error));
    EXPECT_NE(error.find("StubDialog"), std::string::npos) << error;
    dialog->setVisible(false);
    EXPECT_FALSE(ScreenProbe::findPressPoint(root, "StubDialog", 3, error));
}

TEST_F(ScreenProbeTest, UnansweredQuestionsAreEmpty) {
    EXPECT_FALSE(ScreenProbe::cellCentre(1, 1));
    EXPECT_FALSE(ScreenProbe::linkablePair());
    EXPECT_FALSE(ScreenProbe::isOverlay(root));
    EXPECT_EQ(PageFactory::build(42), nullptr);
    ScreenProbe::setCellLocator([](int c, int r) { return std::optional<eng::Vec2>(eng::Vec2(c * 10.f, r * 10.f)); });
    EXPECT_EQ(ScreenProbe::cellCentre(2, 3), eng::Vec2(20, 30));
}

}  // namespace
