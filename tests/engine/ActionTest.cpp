#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Progressable.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

class Bar : public Node, public Progressable {
public:
    ENG_CREATE_FUNC(Bar)
    void setPercentage(float p) override { percent = p; }
    float getPercentage() const override { return percent; }
    float percent = 0.f;
};

// Frames are shown by recording their index on the node's tag.
class Strip : public AnimationFrames {
public:
    // The new object's first reference goes to the autorelease pool, so a caller that runs frames
    // must hold the result in a RefPtr.
    static Strip* make(std::size_t n, float seconds, bool restore) {
        auto* s = new Strip();
        s->n_ = n;
        s->seconds_ = seconds;
        s->restore_ = restore;
        s->autorelease();
        return s;
    }
    std::size_t frameCount() const override { return n_; }
    float getDuration() const override { return seconds_; }
    bool getRestoreOriginalFrame() const override { return restore_; }
    // The tag holds the frame on show now, while the list keeps the whole order in which frames
    // were shown.
    void showFrame(Node* target, std::size_t i) override {
        target->setTag(static_cast<int>(i));
        shown.push_back(static_cast<int>(i));
    }
    // The tag is boxed so that restoreFrame() can unbox it later: a node tagged 99 yields an
    // Integer of 99, and gets 99 back.
    RefPtr<Ref> captureFrame(Node* target) override { return RefPtr<Ref>(Integer::create(target->getTag())); }
    void restoreFrame(Node* target, Ref* captured) override { target->setTag(toInt(captured)); }
    std::vector<int> shown;

private:
    std::size_t n_ = 0;
    float seconds_ = 0.f;
    bool restore_ = false;
};

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { Director::purge(); }
    // Runs frames until the node has no action left; returns how many it took (cap 10 000).
    int framesUntilIdle(Node* n) {
        int f = 0;
        // The cap keeps an endless action from hanging the test; a node that is already idle gives
        // 0.
        while (n->numberOfRunningActions() > 0 && f < 10000) {
            Director::getInstance()->mainLoop();
            ++f;
        }
        return f;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

}  // namespace

TEST_F(ActionTest, DurationsMapToWholeFrames) {
    struct Case {
        const char* what;
        RefPtr<FiniteTimeAction> action;  // the frame loop drains the pool
        int frames;  // length; an action of 0 frames still takes one step
    };
    // Shared by every case below, so its final value proves that no callback was skipped or run
    // twice.
    int calls = 0;
    auto call = [&] { return CallFunc::create([&] { ++calls; }); };
    // A part of a frame counts as a whole one: 0.02 s is 1.2 frames and becomes 2, while 0.35 s
    // must give exactly 21 despite float rounding. Sequences add their parts, a spawn takes its
    // longest part (6 and 18 give 18), and a repeat multiplies (3 times 6 gives 18).
    const Case cases[] = {
        {"move 0.5 s", MoveTo::create(0.5f, Vec2(10, 0)), 30},
        {"delay 0.4 s", DelayTime::create(0.4f), 24},
        {"0.35 s stays 21 frames", DelayTime::create(0.35f), 21},
        {"0.02 s rounds up", DelayTime::create(0.02f), 2},
        {"instant", Show::create(), 0},
        {"zero interval", FadeTo::create(0.f, 3), 0},
        {"sequence with trailing call", Sequence::create(DelayTime::create(0.5f), call()), 30},
        {"sequence with leading call", Sequence::create(call(), DelayTime::create(0.5f), call()), 30},
        {"two delays", Sequence::create(DelayTime::create(0.25f), DelayTime::create(0.25f), nullptr), 30},
        {"spawn takes the longest", Spawn::create(DelayTime::create(0.1f), ScaleTo::create(0.3f, 2.f)), 18},
        {"repeat", Repeat::create(Sequence::create(DelayTime::create(0.1f), call()), 3), 18},
        {"repeat of instants", Repeat::create(call(), 4), 0},
        {"eased", EaseBounceOut::create(MoveBy::create(1.f, Vec2(0, 5))), 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action->getDurationFrames(), c.frames) << c.what;
        node->runAction(c.action.get());
        // The cases share one node, so each must run to its end before the next starts.
        EXPECT_EQ(framesUntilIdle(node), std::max(1, c.frames)) << c.what;
    }
    // In case order: the trailing call, the leading and trailing pair, three repeats, then four
    // repeats of an instant.
    EXPECT_EQ(calls, 1 + 2 + 3 + 4);
}

TEST_F(ActionTest, IntervalActionsReachTheirEndValues) {
    node->setPosition(10, 10);
    node->setOpacity(200);
    node->runAction(Spawn::create(MoveBy::create(0.5f, Vec2(30, -10)), ScaleTo::create(0.5f, 2.f, 3.f),
                                  RotateTo::create(0.5f, 350.f), FadeOut::create(0.5f),
                                  TintTo::create(0.5f, 10, 20, 30)));
    // Halfway through 30 frames, x has covered 15 of its 30 units: 10 + 15 = 25.
    frames(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.f);
    EXPECT_FLOAT_EQ(node->getRotation(), -5.f);  // the short way round, anticlockwise
    frames(15);
    EXPECT_EQ(node->getPosition(), Vec2(40, 0));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.f);
    EXPECT_FLOAT_EQ(node->getRotation(), -10.f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));

    // These build on the state just reached. Scale 2 by 3 is halved to 1 by 1.5, and rotation goes
    // from -10 by 370 to 360, which is not wrapped back to 0.
    node->runAction(Sequence::create(ScaleBy::create(0.1f, 0.5f), RotateBy::create(0.1f, 370.f),
                                     FadeTo::create(0.1f, 150), MoveTo::create(0.1f, Vec2(1, 2))));
    framesUntilIdle(node);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 360.f);
    EXPECT_EQ(node->getOpacity(), 150);
    EXPECT_EQ(node->getPosition(), Vec2(1, 2));
}

TEST_F(ActionTest, EasingsStartAtZeroEndAtOneAndBackOvershoots) {
    // Only the curves are tested, by calling ease() directly, so the wrapped move never runs on a
    // node.
    auto* inner = MoveTo::create(1.f, Vec2());
    RefPtr<ActionEase> eases[] = {EaseBounceOut::create(inner->clone()), EaseBackOut::create(inner->clone()),
                                  EaseBackInOut::create(inner->clone()), EaseExponentialOut::create(inner->clone()),
                                  EaseInOut::create(inner->clone(), 2.f)};
    for (auto& e : eases) {
        EXPECT_NEAR(e->ease(0.f), 0.f, 1e-3);
        EXPECT_FLOAT_EQ(e->ease(1.f), 1.f);
    }
    // The indices follow the array above: 1 is the back-out curve, which passes its end before
    // settling, and 2 is back-in-out, which first dips below its start.
    EXPECT_GT(eases[1]->ease(0.7f), 1.f);
    EXPECT_LT(eases[2]->ease(0.1f), 0.f);
    // With rate 2 the first half is (2t)^2 / 2, so t = 0.25 gives 0.5^2 / 2 = 0.125.
    EXPECT_FLOAT_EQ(eases[4]->ease(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(eases[4]->ease(0.5f), 0.5f);
    EXPECT_NEAR(eases[0]->ease(1.f / 2.75f), 1.f, 1e-4);  // first bounce touches the end
}

TEST_F(ActionTest, TagsStopAndAddDuringUpdate) {
    auto* a = RepeatForever::create(RotateBy::create(1.f, 360.f));
    a->setTag(7);
    node->runAction(a);
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    // 90 frames are one and a half rounds of 360 degrees, so the second round must add to the
    // first rather than restart from 0.
    frames(90);
    EXPECT_NEAR(node->getRotation(), 540.f, 1e-3);  // each round turns on from where it ended
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // Stopping leaves the node where it was; the extra frames show that nothing turns it further.
    frames(5);
    EXPECT_NEAR(node->getRotation(), 540.f, 1e-3);

    // An action started from a call-back takes its first step on the next frame.
    node->setPosition(0, 0);
    // The inner move lasts two frames and covers 2 units, so its first step is worth exactly 1. An
    // x of 1 already after the first frame would mean the new action was stepped in the frame that
    // added it.
    node->runAction(CallFunc::create([this] { node->runAction(MoveBy::create(2.f / 60, Vec2(2, 0))); }));
    frames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.f);
    frames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1.f);
}

TEST_F(ActionTest, OffStagePausedAndCleanupRemoves) {
    // Outside the tree no parent holds this node, and the frame loop drains the pool, so the
    // RefPtr keeps it alive.
    RefPtr<Node> off = Node::create();
    off->runAction(MoveTo::create(0.1f, Vec2(6, 0)));
    frames(10);
    EXPECT_FLOAT_EQ(off->getPositionX(), 0.f);
    scene->addChild(off);
    // The ten frames off stage did not count: the move still needs its full 6 frames once the node
    // is in the scene.
    frames(6);
    EXPECT_FLOAT_EQ(off->getPositionX(), 6.f);

    off->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    off->removeFromParent();
    EXPECT_EQ(off->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbacksRemoveSelfAndBlinkRestoreState) {
    // The baseline includes the fixture's own scene and node, so only objects made in the block
    // below can change the count.
    std::size_t before = Ref::liveCount();
    {
        Node* n = Node::create();
        scene->addChild(n);
        std::vector<std::string> seen;
        Integer* payload = Integer::create(42);
        // Instant actions run in the same frame as their neighbours: the first two callbacks run
        // in frame 1, and everything after the 6-frame delay runs in frame 6. The last callback
        // shows that the sequence survives its own node's removal.
        n->runAction(Sequence::create(
            CallFuncN::create([&](Node* who) { seen.push_back(who == n ? "node" : "other"); }),
            CallFuncO::create([&](Ref* o) { seen.push_back(std::to_string(toInt(o))); }, payload),
            DelayTime::create(0.1f), Hide::create(), RemoveSelf::create(),
            CallFunc::create([&] { seen.push_back("after removal"); })));
        frames(5);
        // One frame short of the delay's end, Hide has not run yet.
        EXPECT_TRUE(n->isVisible());
        frames(1);
        EXPECT_EQ(seen, (std::vector<std::string>{"node", "42", "after removal"}));
        EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the fixture's node
    }
    // Autoreleased objects stay alive until the pool is drained, so counting before this would
    // report them as leaked.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Ref::liveCount(), before);

    node->setVisible(true);
    std::vector<bool> vis;
    node->runAction(Blink::create(1.f, 2));
    // Two blinks in 60 frames make 30 frames each, hidden for about the first 15. Indices 0 and 13
    // fall in the first hidden half, 20 in the first visible half, 31 in the second hidden half
    // and 59 at the visible end.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        vis.push_back(node->isVisible());
    }
    // Hidden for the first half of each blink.
    EXPECT_FALSE(vis[0]);
    EXPECT_FALSE(vis[13]);
    EXPECT_TRUE(vis[20]);
    EXPECT_FALSE(vis[31]);
    EXPECT_TRUE(vis[59]);
    // A blink stopped partway must put back the visibility it found, which here is hidden, not
    // simply show the node.
    node->setVisible(false);
    node->runAction(Blink::create(1.f, 3));
    frames(20);
    node->stopAllActions();
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTest, MemberCallbackKeepsItsObjectButNotItsOwnNode) {
    std::size_t before = Ref::liveCount();
    struct Counter : public Node {
        ENG_CREATE_FUNC(Counter)
        int n = 0;
        void hit() { ++n; }
    };
    {
        // The callee is a different node that leaves the tree before the call: still safe.
        RefPtr<Counter> watcher = Counter::create();
        Counter* callee = Counter::create();
        scene->addChild(callee);
        node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(callee, &Counter::hit)));
        // From here neither the tree nor, once a frame has drained it, the pool holds the callee;
        // the pending call has to keep it alive for 6 more frames.
        callee->removeFromParent();
        frames(6);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);

        // A node that calls itself and is dropped before the call does not leak.
        Counter* self = Counter::create();
        scene->addChild(self);
        self->runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create(self, &Counter::hit)));
        frames(1);
        // Without cleanup the node still owns its sequence. If that sequence held a counted
        // reference to the same node, the two would keep each other alive and the live count below
        // would stay too high.
        self->removeFromParentAndCleanup(false);  // actions stay, paused, until the node goes
    }
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(ActionTest, ProgressAndAnimateDriveTheirInterfaces) {
    Bar* bar = Bar::create();
    scene->addChild(bar);
    bar->runAction(ProgressFromTo::create(0.5f, 100.f, 0.f));
    frames(15);
    EXPECT_FLOAT_EQ(bar->percent, 50.f);
    frames(15);
    EXPECT_FLOAT_EQ(bar->percent, 0.f);
    // ProgressTo starts from the bar's current value, here the 0 left by the previous action.
    bar->runAction(ProgressTo::create(0.1f, 30.f));
    frames(6);
    EXPECT_FLOAT_EQ(bar->percent, 30.f);
    // The drawing layer's timer is driven the same way.
    ProgressTimer* timer = ProgressTimer::create(nullptr);
    ASSERT_NE(timer, nullptr);
    scene->addChild(timer);
    timer->runAction(ProgressFromTo::create(0.1f, 0.f, 80.f));
    frames(6);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80.f);
    // This node does not implement Progressable, so the action has nothing to drive but must still
    // finish.
    node->runAction(ProgressTo::create(0.1f, 30.f));  // not a bar: logs, does nothing
    framesUntilIdle(node);

    RefPtr<Strip> strip = Strip::make(4, 0.4f, true);  // 6 ticks per frame
    // 99 is no valid frame index of the strip, so seeing it again can only mean that the captured
    // tag was restored.
    node->setTag(99);
    node->runAction(Animate::create(strip));
    // Three frames of 6 ticks have been shown in full; the next tick brings up index 3, and 5 more
    // complete the 24.
    frames(18);
    EXPECT_EQ(strip->shown, (std::vector<int>{0, 1, 2}));
    frames(1);
    EXPECT_EQ(strip->shown, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(node->getTag(), 3);
    frames(5);
    EXPECT_EQ(node->getTag(), 99);  // restored when it ended
}
