/*
 * Drives a scrolling text box on a staged scene: drags go in at world positions, frames are run so
 * that movement can settle, and the scroll offset is read back. In a box 100 points high, an
 * offset of 100 minus the label's height shows the top of a long text, and 0 shows its bottom.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/visuals/Stage.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "game/ui/ScrollLabel.h"

using namespace eng;

namespace {

std::string lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "Line " + std::to_string(i) + (i + 1 < n ? "\n" : "");
    return s;
}

class Behind : public Layer {
public:
    ENG_CREATE_FUNC(Behind)
    bool ccTouchBegan(Touch*, Event*) override {
        ++began;
        return true;
    }
    int began = 0;
};

}  // namespace

TEST(ScrollLabel, ALongTextOpensOnItsFirstLineAndScrolls) {
    Stage stage;
    ScrollLabel* s = ScrollLabel::create(lines(30), "", 20, TextAlignment::Left, Size(300, 100));
    ASSERT_NE(s, nullptr);
    s->setPosition(Vec2(100, 200));
    stage.scene->addChild(s);
    float labelH = s->getLabel()->getContentSize().height;
    ASSERT_GT(labelH, 100.f);
    EXPECT_EQ(s->getScrollView()->getContentSize(), s->getLabel()->getContentSize());
    EXPECT_FLOAT_EQ(s->getScrollView()->getContentOffset().y, 100.f - labelH);
    // The label's top edge sits at the box's top edge.
    Vec2 top = s->getLabel()->convertToWorldSpace(Vec2(0, labelH));
    // The box stands at y 200 and is 100 high, which puts its top edge at 300.
    EXPECT_FLOAT_EQ(top.y, 300.f);
    EXPECT_FLOAT_EQ(top.x, 100.f);

    stage.drag(Vec2(200, 220), Vec2(200, 280), 6);
    stage.frames(60);
    // The finger travels 60 points upwards; more than 40 of them must show in the offset.
    EXPECT_GT(s->getScrollView()->getContentOffset().y, 100.f - labelH + 40.f);
    EXPECT_FALSE(s->init(lines(2), "", 20, TextAlignment::Left, Size(300, 100)));  // already set up
}

TEST(ScrollLabel, AShortTextCannotBeScrolledAway) {
    Stage stage;
    ScrollLabel* s = ScrollLabel::create("Hello", "", 20, TextAlignment::Center, Size(300, 100));
    ASSERT_NE(s, nullptr);
    stage.scene->addChild(s);
    EXPECT_EQ(s->getScrollView()->getContentSize(), Size(300, 100));
    EXPECT_EQ(s->getLabel()->getPosition(), Vec2(0, 100));
    // Both directions are tried, with 60 frames after each drag for any bounce to settle back to
    // 0.
    for (float dy : {60.f, -60.f}) {
        stage.drag(Vec2(150, 50), Vec2(150, 50 + dy), 6);
        stage.frames(60);
        EXPECT_FLOAT_EQ(s->getScrollView()->getContentOffset().y, 0.f) << dy;
    }
}

TEST(ScrollLabel, TouchPriorityIsAppliedWithoutSwallowing) {
    Stage stage;
    ScrollLabel* s = ScrollLabel::create(lines(30), "", 20, TextAlignment::Left, Size(300, 100));
    stage.scene->addChild(s);
    s->setTouchPriority(-1);
    s->scheduleOnce(&ScrollLabel::setTouchPriorityPlus, 0.f);
    // The scheduled call runs during these frames, so the priority is read after
    // setTouchPriorityPlus has had its turn.
    stage.frames(2);
    EXPECT_EQ(s->getScrollView()->getTouchPriority(), -1);
    auto& touches = stage.touches();
    EXPECT_TRUE(touches.hasDelegate(s->getScrollView()));
    // A layer served after it still hears the touch: the label does not swallow.
    Behind* behind = Behind::create();
    behind->setTouchEnabled(true);
    stage.scene->addChild(behind);
    float before = s->getScrollView()->getContentOffset().y;
    stage.drag(Vec2(150, 20), Vec2(150, 90), 7);
    EXPECT_EQ(behind->began, 1);
    EXPECT_GT(s->getScrollView()->getContentOffset().y, before);
}
