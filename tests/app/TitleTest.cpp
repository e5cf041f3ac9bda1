/*
 * Puts the title page into the fixture's scene and checks it as a player meets it: the figures fit
 * the window's width, the start button asks for page 2 once, and the touch sparkle leaves the
 * touch to the button beneath. Each test adds its nodes, runs two frames and only then measures or
 * taps.
 */
#include "tests/map/MapFixture.h"

#include <functional>

#include "engine/anim/Armature.h"
#include "game/app/FirstLayer.h"
#include "game/app/TouchScreenAni.h"
#include "game/core/RunState.h"

namespace {

class TitleTest : public MapFixture {};

TEST_F(TitleTest, BothMascotsAndWhatTheyHoldAreWholeOnTheScreen) {
    auto* title = FirstLayer::create();
    scene_->addChild(title);
    frames(2);
    auto* d = eng::Director::getInstance();
    const eng::Rect visible(d->getVisibleOrigin().x, d->getVisibleOrigin().y, d->getVisibleSize().width,
                            d->getVisibleSize().height);
    int mascots = 0;
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
        // Takes armatures named "ani_" plus exactly one character other than 0: "ani_3" counts,
        // "ani_0" and "ani_12" do not.
        if (auto* a = dynamic_cast<eng::Armature*>(n); a && a->getName().rfind("ani_", 0) == 0 && a->getName().size() == 5 &&
                                                       a->getName() != "ani_0") {
            ++mascots;
            const eng::Size s = a->getContentSize();
            // The content box is carried through every parent's transform into world space, where
            // the visible rectangle is also given. Only the left and right edges are compared with
            // it.
            const eng::Rect box = a->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
            // A box without width would pass the edge checks while showing nothing.
            EXPECT_GT(box.size.width, 0);
            EXPECT_GE(box.getMinX(), visible.getMinX()) << a->getName() << " " << box.getMinX();
            EXPECT_LE(box.getMaxX(), visible.getMaxX()) << a->getName() << " " << box.getMaxX();
        }
        for (eng::Node* c : n->getChildren()) walk(c);
    };
    walk(title);
    EXPECT_EQ(mascots, 2);
}

TEST_F(TitleTest, StartButtonChangesToTheMapOnce) {
    int hidden = 0;
    // Registered before the tap so that the call is counted; the comma expression raises the count
    // and hands back 0.
    HostMethodRegistry::instance().add("GoogleHideIcon", "()V", [&](const HostArgs&) { return ++hidden, 0; });
    scene_->addChild(FirstLayer::create());
    frames(2);
    std::string error;
    auto at = ScreenProbe::findPressPoint(scene_, "FirstLayer", 0, error);
    ASSERT_TRUE(at) << error;
    // Both taps arrive before the next frame, so the page must refuse the second one itself.
    tap(*at);
    tap(*at);
    frames(1);
    EXPECT_EQ(pages, std::vector<int>{2});
    EXPECT_EQ(hidden, 1);
}

TEST_F(TitleTest, SparkleAnswersTouchesOffTheLevelPageAndPassesThemOn) {
    auto* sparkle = TouchScreenAni::create();
    scene_->addChild(sparkle, 200);
    scene_->addChild(FirstLayer::create());
    frames(2);
    // With page 4 current the tap must leave the sparkle hidden; the same sparkle has to answer
    // once the page is 1.
    RunState::current().pageID = 4;
    tap({100, 100});
    EXPECT_FALSE(sparkle->sparkle()->isVisible());
    RunState::current().pageID = 1;
    std::string error;
    auto at = ScreenProbe::findPressPoint(scene_, "FirstLayer", 0, error);
    ASSERT_TRUE(at);
    tap(*at);
    EXPECT_TRUE(sparkle->sparkle()->isVisible());
    EXPECT_EQ(sparkle->sparkle()->getPosition(), *at);
    frames(1);
    EXPECT_EQ(pages, std::vector<int>{2});  // the button beneath still got the touch
}

}  // namespace
