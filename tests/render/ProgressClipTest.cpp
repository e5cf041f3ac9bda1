/*
 * Checks the geometry a ProgressTimer produces and the way a ClippingNode drives its stencil. The
 * timer tests read shape(), whose points are fractions of the sprite from 0 to 1 with y up, and
 * one visit shows them scaled to the node's size. The clipping test runs a scene through the
 * shared Director with a RecordingRenderer plugged in, so it counts clips and submissions instead
 * of probing pixels. Each test clears shared state at its end, either by draining the pool or by
 * purging the Director.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Pixels.h"
#include "RecordingRenderer.h"
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

bool same(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

// The sides are unequal (100 x 20) so that a mix-up of x and y shows when points are scaled to
// pixels. The pointer is good until the calling test drains the pool.
ProgressTimer* timer(ProgressTimer::Type type, Vec2 mid, Vec2 rate, float pct) {
    Sprite* s = Sprite::createWithTexture(Texture2D::createWithImage(pixels::solid(100, 20, {})));
    ProgressTimer* p = ProgressTimer::create(s);
    p->setType(type);
    p->setMidpoint(mid);
    p->setBarChangeRate(rate);
    p->setPercentage(pct);
    return p;
}

}  // namespace

TEST(ProgressTimer, BarShowsTheFractionFromItsMidpointAlongItsRate) {
    using T = ProgressTimer::Type;
    struct Case {
        const char* what;
        Vec2 mid, rate;
        float pct;
        // Bottom-left and top-right of the visible part. Midpoint 0.5 at 50 percent reaches 0.25
        // to either side, giving 0.25 to 0.75; midpoint 1 at 25 percent grows back to 0.75. An
        // axis with rate 0 shows its whole side, whatever its midpoint.
        Vec2 lo, hi;
    };
    const Case cases[] = {
        {"from the left", {0, 0.5f}, {1, 0}, 30, {0, 0}, {0.3f, 1}},
        {"from the bottom", {0, 0}, {0, 1}, 30, {0, 0}, {1, 0.3f}},
        {"from the right", {1, 0.5f}, {1, 0}, 25, {0.75f, 0}, {1, 1}},
        {"out from the centre", {0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0}, {0.75f, 1}},
        {"full", {0, 0}, {1, 0}, 100, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        auto shape = timer(T::Bar, c.mid, c.rate, c.pct)->shape();
        // Must stop the test on failure, because the next lines index up to shape[3].
        ASSERT_EQ(shape.size(), 4u) << c.what;
        EXPECT_TRUE(same(shape[0], c.lo)) << c.what;
        EXPECT_TRUE(same(shape[3], c.hi)) << c.what;
    }
    EXPECT_TRUE(timer(T::Bar, {0, 0}, {1, 0}, 0)->shape().empty());
    // Starts at 0, so the 100 read back can only come from the setter limiting 140.
    ProgressTimer* over = timer(T::Bar, {0, 0}, {1, 0}, 0);
    over->setPercentage(140);
    EXPECT_EQ(over->getPercentage(), 100);
    AutoreleasePool::instance().drain();
}

TEST(ProgressTimer, RadialSweepsClockwiseFromTwelve) {
    using T = ProgressTimer::Type;
    // A quarter turn is the centre, the start at twelve, the corner passed on the way and the end
    // at three o'clock.
    auto quarter = timer(T::Radial, {0.5f, 0.5f}, {1, 1}, 25)->shape();
    ASSERT_EQ(quarter.size(), 4u);
    EXPECT_TRUE(same(quarter[0], {0.5f, 0.5f}));
    EXPECT_TRUE(same(quarter[1], {0.5f, 1}));
    EXPECT_TRUE(same(quarter[2], {1, 1}));
    EXPECT_TRUE(same(quarter[3], {1, 0.5f}));

    // Reversed, the same quarter passes the top-left corner and ends at nine o'clock.
    ProgressTimer* ccw = timer(T::Radial, {0.5f, 0.5f}, {1, 1}, 25);
    ccw->setReverseProgress(true);
    auto back = ccw->shape();
    ASSERT_EQ(back.size(), 4u);
    EXPECT_TRUE(same(back[2], {0, 1}));
    EXPECT_TRUE(same(back[3], {0, 0.5f}));

    auto full = timer(T::Radial, {0.5f, 0.5f}, {1, 1}, 100)->shape();
    EXPECT_EQ(full.size(), 7u) << "centre, start, four corners, end";
    EXPECT_TRUE(same(full.back(), {0.5f, 1}));
    EXPECT_TRUE(timer(T::Radial, {0.5f, 0.5f}, {1, 1}, 0)->shape().empty());

    // Drawn as a fan; positions scale to the content size.
    RecordingRenderer r;
    // Four fan points make two triangles, hence six indices. With the anchor at (0, 0) the shape
    // point (1, 1) lands on (100, 20) with no shift by half the size.
    ProgressTimer* p = timer(T::Radial, {0.5f, 0.5f}, {1, 1}, 25);
    p->setAnchorPoint(Vec2(0, 0));
    p->visit(&r, AffineTransform::identity());
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].indices.size(), 6u);
    EXPECT_TRUE(same(r.calls[0].vertices[2].pos, {100, 20}));
    AutoreleasePool::instance().drain();
}

TEST(ClippingNode, StencilRunsWithTheNodeAndBracketsTheChildren) {
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    d->runWithScene(scene);

    Sprite* hole = Sprite::createWithTexture(Texture2D::createWithImage(pixels::solid(4, 4, {})));
    hole->setVisible(false);
    hole->runAction(Sequence::create(DelayTime::create(0.1f), Show::create()));
    ClippingNode* clip = ClippingNode::create(hole);
    clip->addChild(Sprite::createWithTexture(hole->getTexture()));
    scene->addChild(clip);
    // The stencil is never added as a child here, yet it has to start running when the clipping
    // node joins the live scene; otherwise its delay would not advance.
    EXPECT_TRUE(hole->isRunning());

    RecordingRenderer r;
    d->setRenderer(&r);
    d->mainLoop();
    EXPECT_EQ(r.clips, 1);
    EXPECT_EQ(r.clipDepth, 0);
    EXPECT_EQ(r.calls.size(), 1u) << "the hidden stencil sprite draws nothing yet";
    // The recorder empties its calls each frame but keeps adding up clips. So two calls are the
    // last frame's stencil and child, while the clip count reaches 1 + 7 = 8 and must stay there
    // once the stencil is gone.
    for (int i = 0; i < 7; ++i) d->mainLoop();
    EXPECT_TRUE(hole->isVisible()) << "the stencil's own actions ran";
    EXPECT_EQ(r.calls.size(), 2u);

    // Holds the sprite past setStencil(nullptr), since the next check still reads it.
    RefPtr<Node> keep(hole);
    clip->setStencil(nullptr);
    EXPECT_FALSE(hole->isRunning());
    d->mainLoop();
    EXPECT_EQ(r.clips, 8) << "no stencil, no clipping";
    // The recorder is a local, so the Director has to let go of it before the test returns.
    d->setRenderer(nullptr);
    Director::purge();
}
