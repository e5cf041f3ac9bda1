/*
 * Runs the real scene at three window sizes and compares world positions with the middle of the
 * visible area. The fixture takes the size from the test parameter and sets it before the scene
 * exists, since the layout depends on it. Both tests look nodes up by type among direct children
 * and convert their positions to world space, so nodes with different parents can be compared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Armature.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "game/app/GameScene.h"
#include "game/app/LoadingLayer.h"
#include "game/core/MsgNames.h"
#include "game/app/PageFactory.h"
#include "game/data/GlobalData.h"
#include "game/ui/BaseDialogLayer.h"
#include "game/core/RunState.h"

// Windows wider or narrower than the design show more or less of it, and the visible area then
// starts left of the design origin or right of it. What the game centres on the screen must stay
// centred in every window: the logo, the loading cover's animation and every dialog.
namespace {

class VisibleCentreTest : public ::testing::TestWithParam<eng::Size> {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name holds both the test's name and its parameter, so no two window sizes
        // share saved data.
        dir = std::filesystem::path(PAIRBURST_BINARY_DIR) / "tests" / "visible-centre" /
              (std::string(info->name()) + "-" + info->value_param());
        std::filesystem::remove_all(dir);
        auto* files = eng::FileUtils::getInstance();
        files->setWritablePath(dir.string());
        files->setSearchPaths({(std::filesystem::path(PAIRBURST_BINARY_DIR) / "assets").string()});
        // A bare node stands for page 2, the page the loading cover is asked for below, so the
        // real one need not be built.
        PageFactory::setBuilder(2, [] { return eng::Node::create(); });
        eng::Director::getInstance()->setFrameSize(GetParam());
        GameScene::Start start;
        start.seed = 1;
        GameScene::setStart(start);
        scene = GameScene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->mainLoop();
    }
    void TearDown() override {
        eng::Director::getInstance()->end();
        eng::AutoreleasePool::instance().drain();
        eng::Director::purge();
        PageFactory::clearBuilders();
        GlobalData::Clean();
        RunState::current() = {};
        // The search paths outlive the director, so they are emptied here for the tests that
        // follow.
        eng::FileUtils::getInstance()->setSearchPaths({});
        // With an error code the removal reports failure instead of throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // For 800 x 600 the origin is (-320, 0) and the size 1280 x 960, which gives (-320 + 640, 480)
    // = (320, 480).
    static eng::Vec2 visibleCentre() {
        auto* d = eng::Director::getInstance();
        return d->getVisibleOrigin() + eng::Vec2(d->getVisibleSize().width / 2, d->getVisibleSize().height / 2);
    }
    // A node's position is given in its parent's space, so the parent does the conversion and the
    // node must already have one.
    static eng::Vec2 worldPosition(eng::Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }
    static void expectNear(eng::Vec2 got, eng::Vec2 want) {
        EXPECT_NEAR(got.x, want.x, 0.01f);
        EXPECT_NEAR(got.y, want.y, 0.01f);
    }
    // Looks at direct children only and returns the first that has the type, or null when there is
    // none.
    template <class T>
    static T* childOf(eng::Node* parent) {
        for (eng::Node* c : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    std::filesystem::path dir;
    GameScene* scene = nullptr;
};

TEST_P(VisibleCentreTest, LogoSitsInTheMiddleOfTheWindow) {
    auto* logo = childOf<eng::LayerColor>(scene);
    ASSERT_NE(logo, nullptr);
    auto* mark = childOf<eng::Sprite>(logo);
    ASSERT_NE(mark, nullptr) << "the logo picture did not load";
    expectNear(worldPosition(mark), visibleCentre());
    // The white layer covers exactly the visible area.
    expectNear(worldPosition(logo), eng::Director::getInstance()->getVisibleOrigin());
}

TEST_P(VisibleCentreTest, DialogCentreAndLoadingAnimationAreOnTheWindowsMiddle) {
    auto* dialog = BaseDialogLayer::create();
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog, 50);
    auto* mark = eng::Node::create();
    // The marker becomes a child of the dialog, so this also proves that getScreenCenter answers
    // in the dialog's own space and not in world space.
    mark->setPosition(dialog->getScreenCenter());
    dialog->addChild(mark);
    expectNear(worldPosition(mark), visibleCentre());

    // No frame runs between the message and the search, so the cover must be in the scene by the
    // time the post returns.
    eng::NotificationCenter::getInstance()->postNotification(Msg::ChangeLayerMsg, eng::Integer::create(2));
    auto* cover = childOf<LoadingLayer>(scene);
    ASSERT_NE(cover, nullptr);
    auto* ani = childOf<eng::Armature>(cover);
    ASSERT_NE(ani, nullptr) << "the loading animation did not load";
    // The animation belongs 200 units above the middle, at every window size.
    expectNear(worldPosition(ani), visibleCentre() + eng::Vec2(0, 200));
}

INSTANTIATE_TEST_SUITE_P(Windows, VisibleCentreTest,
                         ::testing::Values(eng::Size(640, 960), eng::Size(800, 600), eng::Size(540, 960)),
                         [](const auto& info) {
                             // The casts to int matter: a float would print as "800.000000", and
                             // test names may not contain a dot.
                             return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

}  // namespace
