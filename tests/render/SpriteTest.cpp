/*
 * Draws nodes into a RecordingRenderer and checks the positions, colours and texture coordinates
 * of the recorded vertices, along with the sizes and rectangles the nodes report. Most cases use
 * one white 100 x 50 texture and quadOf, which starts a new recording, visits a node as the root
 * and returns the last draw's vertices. A sprite's corners come in the order bottom-left,
 * bottom-right, top-left, top-right, and v runs downwards from 0 at the picture's top. Textures
 * registered in the shared cache are removed after each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Pixels.h"
#include "RecordingRenderer.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

using namespace eng;

namespace {

::testing::AssertionResult same(Vec2 got, Vec2 want) {
    // The tolerance absorbs float error from scaling and rotation. A NaN fails both comparisons,
    // so it counts as a mismatch.
    if (std::fabs(got.x - want.x) < 1e-3f && std::fabs(got.y - want.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << "," << got.y << ") want (" << want.x << "," << want.y << ")";
}

class SpriteTest : public ::testing::Test {
protected:
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::instance().drain();
    }
    // 100 x 50 texture.
    Texture2D* tex = Texture2D::createWithImage(pixels::solid(100, 50, {255, 255, 255, 255}));
    RecordingRenderer r;

    // Returns a copy, so an earlier result can still be compared after the node is drawn again. An
    // empty vector means nothing was drawn, hence the size checks before indexing.
    std::vector<Vertex> quadOf(Node* n) {
        r.beginFrame();
        n->visit(&r, AffineTransform::identity());
        return r.calls.empty() ? std::vector<Vertex>{} : r.calls.back().vertices;
    }
};

}  // namespace

TEST_F(SpriteTest, QuadFollowsAnchorPositionScaleAndClockwiseRotation) {
    struct Case {
        const char* what;
        Vec2 anchor, pos;
        float sx, sy, rotation;
        Vec2 bottomLeft, topRight;
    };
    // Centred: 200 - 100 / 2 = 150 and 300 - 50 / 2 = 275. Scaled from its corner: 10 + 100 * 2 =
    // 210 and 20 + 50 * 0.5 = 45. A clockwise quarter turn takes (x, y) to (y, -x), so (-50, -25)
    // lands on (-25, 50).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {200, 300}, 1, 1, 0, {150, 275}, {250, 325}},
        {"corner anchor, scaled", {0, 0}, {10, 20}, 2, 0.5f, 0, {10, 20}, {210, 45}},
        // 90° clockwise about the centre: the bottom-left corner swings to the top-left.
        {"rotated 90", {0.5f, 0.5f}, {0, 0}, 1, 1, 90, {-25, 50}, {25, -50}},
    };
    for (const Case& c : cases) {
        Sprite* s = Sprite::createWithTexture(tex);
        s->setAnchorPoint(c.anchor);
        s->setPosition(c.pos);
        s->setScaleX(c.sx);
        s->setScaleY(c.sy);
        s->setRotation(c.rotation);
        auto q = quadOf(s);
        ASSERT_EQ(q.size(), 4u) << c.what;
        EXPECT_TRUE(same(q[0].pos, c.bottomLeft)) << c.what;
        EXPECT_TRUE(same(q[3].pos, c.topRight)) << c.what;
    }
}

TEST_F(SpriteTest, ParentChainOpacityCascadeAndTintReachTheVertices) {
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B{255, 0, 255});
    Sprite* s = Sprite::createWithTexture(tex);
    s->setAnchorPoint(Vec2(0, 0));
    s->setColor(Color3B{128, 255, 255});
    parent->addChild(s);
    // The parent's tint was set before the child was attached and its opacity is set after, so the
    // cascade has to work in both orders.
    parent->setOpacity(128);
    s->setOpacity(128);
    auto q = quadOf(parent);
    ASSERT_EQ(q.size(), 4u);
    // The child's corner (100, 50) is doubled and then moved by the parent's position: (200 + 100,
    // 100 + 0).
    EXPECT_TRUE(same(q[3].pos, Vec2(300, 100)));
    // Opacities multiply: 128 * 128 / 255 is about 64. Red is 255 * 128 / 255 = 128 and is not
    // multiplied by alpha as well; the parent's zero green wipes out the child's.
    EXPECT_EQ(q[0].color.a, 64);
    EXPECT_EQ(q[0].color.g, 0);
    EXPECT_NEAR(q[0].color.r, 128, 1);
}

TEST_F(SpriteTest, FramesMapRotatedTrimmedAndFlippedTexels) {
    // A 20 x 10 picture stored turned clockwise at (40, 0) of the 100 x 50 sheet (10 wide,
    // 20 tall there), trimmed from 24 x 14 with offset (1, -1).
    SpriteFrame* f = SpriteFrame::createWithTexture(tex, Rect(40, 0, 20, 10), true, Vec2(1, -1), Size(24, 14));
    Sprite* s = Sprite::createWithSpriteFrame(f);
    s->setAnchorPoint(Vec2(0, 0));
    // The sprite reports the untrimmed size, so trimming a picture does not shift the layout
    // around it.
    EXPECT_EQ(s->getContentSize(), Size(24, 14));
    auto q = quadOf(s);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_TRUE(same(q[0].pos, Vec2(3, 1)));  // (24 - 20) / 2 + 1, (14 - 10) / 2 - 1
    // The picture's top-left lies at the region's top-right in the sheet.
    EXPECT_TRUE(same(q[2].uv, Vec2(50.f / 100, 0)));
    // The stored region spans x 40 to 50 and y 0 to 20, and the clockwise turn puts the picture's
    // bottom-right at the region's bottom-left.
    EXPECT_TRUE(same(q[1].uv, Vec2(40.f / 100, 20.f / 50)));
    EXPECT_TRUE(s->isFrameDisplayed(f));

    SpriteFrameCache::getInstance()->addSpriteFrame(f, "sheet-pic.png");
    Sprite* named = Sprite::createWithSpriteFrameName("sheet-pic.png");
    ASSERT_NE(named, nullptr);
    EXPECT_TRUE(named->isFrameDisplayed(f));
    // Unlike the sprite, the nine-slice takes the trimmed 20 x 10 as its size.
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("sheet-pic.png")->getPreferredSize(), Size(20, 10));
    // TearDown does not touch the frame cache, so the entry is removed here; the name must then
    // stop resolving.
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("sheet-pic.png");
    EXPECT_EQ(Sprite::createWithSpriteFrameName("sheet-pic.png"), nullptr);

    s->setFlipX(true);
    auto flipped = quadOf(s);
    EXPECT_TRUE(same(flipped[0].uv, q[1].uv));
    // Only the horizontal offset changes sign: (24 - 20) / 2 - 1 = 1, while y stays (14 - 10) / 2
    // - 1 = 1.
    EXPECT_TRUE(same(flipped[0].pos, Vec2(1, 1))) << "the trim offset mirrors too";
}

TEST_F(SpriteTest, SetTextureFromFileActsLikeAFreshSpriteAndKeepsStateWhenMissing) {
    // Registering the texture under a path lets setTexture find it without a file on disk.
    TextureCache::getInstance()->addTexture("pic/b.png", Texture2D::createWithImage(pixels::solid(30, 40, {})));
    Sprite* s = Sprite::createWithTexture(tex, Rect(10, 10, 20, 20));
    // Gives the sprite a turned, offset and trimmed frame, so that the checks below show each of
    // these being reset by setTexture.
    s->setDisplayFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, 8, 8), true, Vec2(2, 2), Size(12, 12)));
    ASSERT_TRUE(s->setTexture("pic/b.png"));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 30, 40));
    EXPECT_FALSE(s->isTextureRectRotated());
    EXPECT_EQ(s->getOffsetPosition(), Vec2());
    EXPECT_EQ(s->getContentSize(), Size(30, 40));

    // A failed load returns false and leaves the previous picture's size in place.
    EXPECT_FALSE(s->setTexture("pic/none.png"));
    EXPECT_EQ(s->getContentSize(), Size(30, 40));
    EXPECT_EQ(Sprite::create("pic/none.png"), nullptr);
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndShrinksThemWhenTooSmall) {
    // 30 x 30 image: insets default to the middle third, so 10-pixel corners.
    Texture2D* t = Texture2D::createWithImage(pixels::solid(30, 30, {}));
    TextureCache::getInstance()->addTexture("ui/panel.png", t);
    Scale9Sprite* s = Scale9Sprite::create("ui/panel.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getCapInsets(), Rect(10, 10, 10, 10));
    s->setAnchorPoint(Vec2(0, 0));
    struct Case {
        Size size;
        float innerLeft, innerBottom;
    };
    // At width 10 the two 10-pixel corners would need 20, so each shrinks to 5; the height of 80
    // has room and keeps 10. The texture coordinates are the same for both sizes, because corners
    // are squeezed and not cropped.
    for (Case c : {Case{{200, 80}, 10, 10}, Case{{10, 80}, 5, 10}}) {
        s->setPreferredSize(c.size);
        r.beginFrame();
        s->visit(&r, AffineTransform::identity());
        ASSERT_EQ(r.calls.size(), 1u);
        const auto& v = r.calls[0].vertices;  // nine quads, bottom row first, four corners each
        ASSERT_EQ(v.size(), 36u);
        // The centre is the fifth quad, index 4, so its four vertices start at 16.
        const Vertex* centre = &v[4 * 4];
        EXPECT_TRUE(same(centre[0].pos, Vec2(c.innerLeft, c.innerBottom)));
        EXPECT_TRUE(same(v[35].pos, Vec2(c.size.width, c.size.height)));
        EXPECT_TRUE(same(v[0].uv, Vec2(0, 1))) << "corners sample to the image edge";
        // The stretched centre samples half a texel inside the cap lines.
        EXPECT_TRUE(same(centre[0].uv, Vec2(10.5f / 30, 19.5f / 30)));
    }
}
