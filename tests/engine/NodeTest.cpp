/*
 * Checks the scene tree: child order, ownership, stage hooks, transforms, cascading colour and
 * refused parents. Probe nodes write their hooks to a log owned by the test, which shows the order
 * in which a subtree enters, exits and is cleaned up. Teardown purges the director and then drains
 * the pool, so nodes made in one test do not disturb the live counts of the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// Records stage hooks so the order can be checked.
class Probe : public Node {
public:
    // The result is autoreleased, so it has to gain a parent or a RefPtr before the next drain.
    static Probe* make(std::vector<std::string>* log, std::string name) {
        auto* p = new Probe();
        p->log_ = log;
        p->name_ = std::move(name);
        p->autorelease();
        return p;
    }
    void onEnter() override {
        // The base call enters the children, so logging after it puts a child's line before its
        // parent's. Exit and cleanup log first and then descend, which puts the parent first.
        Node::onEnter();
        log_->push_back(name_ + ":enter");
    }
    void onExit() override {
        log_->push_back(name_ + ":exit");
        Node::onExit();
    }
    void cleanup() override {
        log_->push_back(name_ + ":cleanup");
        Node::cleanup();
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

std::vector<int> tagsOf(const Node* n) {
    std::vector<int> tags;
    for (Node* c : n->getChildren()) tags.push_back(c->getTag());
    return tags;
}

class NodeTest : public ::testing::Test {
protected:
    void TearDown() override {
        Director::purge();
        AutoreleasePool::instance().drain();
    }
};

}  // namespace

TEST_F(NodeTest, ChildrenOrderedByZThenInsertionAndReorderGoesLast) {
    auto* n = Node::create();
    n->addChild(Node::create(), 1, 10);
    n->addChild(Node::create(), -1, 11);
    n->addChild(Node::create(), 1, 12);
    n->addChild(Node::create(), 0, 13);
    // Sorted by z, with ties in order of insertion: 11 has z -1, 13 has 0, and 10 and 12 share 1.
    EXPECT_EQ(tagsOf(n), (std::vector<int>{11, 13, 10, 12}));
    // The z stays 1, yet the child still moves behind its equal, 12.
    n->reorderChild(n->getChildByTag(10), 1);
    EXPECT_EQ(tagsOf(n), (std::vector<int>{11, 13, 12, 10}));
    n->getChildByTag(11)->setZOrder(5);
    EXPECT_EQ(tagsOf(n), (std::vector<int>{13, 12, 10, 11}));
    n->removeChildByTag(12);
    EXPECT_EQ(tagsOf(n), (std::vector<int>{13, 10, 11}));
    EXPECT_EQ(n->getChildByTag(99), nullptr);
}

TEST_F(NodeTest, ParentOwnsChildrenAndPoolOwnsCreatedObjects) {
    std::size_t before = Ref::liveCount();
    {
        RefPtr<Node> root = Node::create();
        Node* child = Node::create();
        root->addChild(child);
        child->setUserObject(Integer::create(3));
        AutoreleasePool::instance().drain();
        // After the drain three objects remain: root through the RefPtr, child through root, and
        // the Integer through child.
        EXPECT_EQ(Ref::liveCount(), before + 3);
        EXPECT_EQ(child->getReferenceCount(), 1u);  // only the parent's
        root->removeChild(child);
        // Removal drops the child's last reference, and the Integer goes with it, so child must
        // not be used after this point.
        EXPECT_EQ(Ref::liveCount(), before + 1);
    }
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(NodeTest, StageHooksPropagateAndRemovalCleansUp) {
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    // A node added under a running scene enters at once, which is what sets off the hooks below.
    Director::getInstance()->runWithScene(scene);
    Probe* a = Probe::make(&log, "a");
    a->addChild(Probe::make(&log, "b"));
    scene->addChild(a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "a:enter"}));
    log.clear();
    // Keeps a alive across the removals, since the parent's reference goes with them.
    RefPtr<Node> keep = a;
    // Passing false runs the exit hooks but not cleanup, so the node can be added again; the plain
    // removeFromParent further down does both.
    a->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a:exit", "b:exit"}));
    EXPECT_FALSE(a->getChildren()[0]->isRunning());
    log.clear();
    scene->addChild(a);
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "a:enter", "a:exit", "b:exit", "a:cleanup", "b:cleanup"}));
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTest, TransformsAnchorRotationScaleAndSpaces) {
    auto* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.f);
    auto* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    Rect box = child->boundingBox();
    // The anchor of a 40x20 node is its point (20, 10), and that sits at position (10, 10), so the
    // lower-left corner lands at (-10, 0) in the parent.
    EXPECT_FLOAT_EQ(box.origin.x, -10.f);
    EXPECT_FLOAT_EQ(box.origin.y, 0.f);
    Vec2 w = child->convertToWorldSpace(Vec2(0, 0));  // bottom-left corner of the child
    EXPECT_FLOAT_EQ(w.x, 100.f + 2 * -10.f);
    EXPECT_FLOAT_EQ(w.y, 200.f + 2 * 0.f);
    Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 0.f, 1e-4);
    EXPECT_NEAR(back.y, 0.f, 1e-4);
    // (20, 10) is the anchor itself, so measured from the anchor it is zero.
    EXPECT_NEAR(child->convertToNodeSpaceAR(child->convertToWorldSpace(Vec2(20, 10))).x, 0.f, 1e-4);

    // Clockwise: a point right of the anchor ends up below it after 90 degrees.
    child->setRotation(90.f);
    Vec2 right = child->convertToWorldSpaceAR(Vec2(10, 0));
    Vec2 centre = child->convertToWorldSpaceAR(Vec2(0, 0));
    EXPECT_NEAR(right.x - centre.x, 0.f, 1e-3);
    // The 10 units are doubled by the parent's scale, and y grows upwards, so below means -20.
    EXPECT_NEAR(right.y - centre.y, -20.f, 1e-3);

    child->setRotation(0.f);
    child->ignoreAnchorPointForPosition(true);
    // With the anchor ignored, the position places the corner itself.
    EXPECT_FLOAT_EQ(child->boundingBox().origin.x, 10.f);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    auto* late = Node::create();
    parent->addChild(late);
    // A child added later takes up the parent's opacity at once, while its own value stays 255.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    EXPECT_EQ(late->getOpacity(), 255);

    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 255, 255}));
    parent->setCascadeColorEnabled(true);
    // Channels multiply one by one: 128 * 255 / 255 = 128, 255 * 0 / 255 = 0 and 255 * 128 / 255 =
    // 128.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
}

TEST_F(NodeTest, AddingATwiceParentedOrNullChildIsRefused) {
    auto* a = Node::create();
    auto* b = Node::create();
    auto* c = Node::create();
    a->addChild(c);
    // A child that has a parent is refused, not moved, so c stays with a.
    b->addChild(c);
    a->addChild(nullptr);
    a->addChild(a);
    EXPECT_EQ(c->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}
