/*
 * Checks how the sprite frame cache loads, replaces and drops the frames of plist sheets, and how
 * an animation built from those frames plays on a sprite. Each test starts with one 64 x 64
 * picture and two sheets that both cut frames from it. The sheets share the name leaf_1.png with
 * different rectangles, so a test can tell which sheet supplied it. The caches are singletons that
 * outlive a test, so tear-down empties them.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "Stage.h"
#include "engine/actions/Animate.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCache.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

using namespace eng;

namespace {

// Wraps ready-made frame entries in a sheet. The texture is named without a folder although the
// picture lies in sheets/, so loading relies on it being found beside the sheet.
std::string sheet(const std::string& name, const std::string& texture, const std::string& frames) {
    return writeFixture(name, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
                                  "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture +
                                  "</string></dict></dict></plist>");
}

// The source size is 20 x 30 whatever the rectangle says, so it agrees only with rectangles of
// that size.
std::string frame(const std::string& name, const char* rect, bool rotated = false) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>{20,30}</string></dict>";
}

struct SpriteFrameCacheTest : ::testing::Test {
    void SetUp() override {
        writePng("sheets/pack.png", 64, 64, {255, 0, 0, 255});
        a = sheet("sheets/a.plist", "pack.png",
                  frame("leaf_0.png", "{{0,0},{20,30}}") + frame("leaf_1.png", "{{20,0},{20,30}}", true));
        b = sheet("sheets/b.plist", "pack.png", frame("leaf_1.png", "{{40,0},{10,10}}"));
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        AnimationCache::getInstance()->removeAll();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::instance().drain();
    }
    std::string a, b;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, LoadsFramesWithTheirTextureAndCountsSheetUsers) {
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(a));
    SpriteFrame* f0 = cache->spriteFrameByName("leaf_0.png");
    SpriteFrame* f1 = cache->spriteFrameByName("leaf_1.png");
    ASSERT_NE(f0, nullptr);
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f0->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(f0->getRect(), Rect(0, 0, 20, 30));
    EXPECT_TRUE(f1->isRotated());
    EXPECT_EQ(f1->getOriginalSize(), Size(20, 30));

    Sprite* s = Sprite::createWithSpriteFrame(f1);
    EXPECT_EQ(s->getContentSize(), Size(20, 30));  // shown upright

    // The same sheet now has two users: the first removal leaves one and keeps the frames, the
    // second leaves none and drops them.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(a));  // a second user
    cache->removeSpriteFramesFromFile(a);
    EXPECT_NE(cache->findSpriteFrame("leaf_0.png"), nullptr);
    cache->removeSpriteFramesFromFile(a);
    EXPECT_EQ(cache->findSpriteFrame("leaf_0.png"), nullptr);
    EXPECT_FALSE(cache->isSheetLoaded(a));
}

TEST_F(SpriteFrameCacheTest, ALaterSheetKeepsTheNameItTookOver) {
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(a));
    ASSERT_TRUE(cache->addSpriteFramesWithFile(b));
    EXPECT_EQ(cache->findSpriteFrame("leaf_1.png")->getRect(), Rect(40, 0, 10, 10));
    // Only names that still belong to this sheet may go: leaf_0.png does, while leaf_1.png now
    // comes from the other one.
    cache->removeSpriteFramesFromFile(a);
    EXPECT_EQ(cache->findSpriteFrame("leaf_0.png"), nullptr);
    ASSERT_NE(cache->findSpriteFrame("leaf_1.png"), nullptr);
    EXPECT_EQ(cache->findSpriteFrame("leaf_1.png")->getRect(), Rect(40, 0, 10, 10));
}

TEST_F(SpriteFrameCacheTest, SheetsThatCannotLoadAddNothing) {
    auto* cache = SpriteFrameCache::getInstance();
    std::string noTexture = sheet("sheets/c.plist", "missing.png", frame("x.png", "{{0,0},{4,4}}"));
    // The XML stops inside the frames entry, so parsing fails before any frame is complete.
    std::string broken = writeFixture("sheets/d.plist", "<plist><dict><key>frames</key>");
    EXPECT_FALSE(cache->addSpriteFramesWithFile(noTexture));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(broken));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(fixtureDir() + "none.plist"));
    EXPECT_EQ(cache->size(), 0u);
    EXPECT_FALSE(cache->isSheetLoaded(noTexture));
    EXPECT_EQ(cache->spriteFrameByName("x.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AnimateShowsTheFramesOfAnAnimation) {
    // Being local, the stage shuts the director down before tear-down empties the caches.
    Stage stage;
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(a));
    Animation* anim = Animation::create();
    // Names are looked up in the frame cache, so the sheet has to be loaded first. An unknown name
    // adds nothing, which is why four calls give three frames.
    EXPECT_TRUE(anim->addSpriteFrameWithName("leaf_0.png"));
    EXPECT_TRUE(anim->addSpriteFrameWithName("leaf_1.png"));
    EXPECT_FALSE(anim->addSpriteFrameWithName("leaf_9.png"));
    EXPECT_TRUE(anim->addSpriteFrameWithFileName(fixtureDir() + "sheets/pack.png"));
    anim->setDelayPerUnit(0.1f);
    EXPECT_EQ(anim->frameCount(), 3u);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);
    AnimationCache::getInstance()->addAnimation(anim, "leaves");
    ASSERT_EQ(AnimationCache::getInstance()->animationByName("leaves"), anim);
    EXPECT_EQ(AnimationCache::getInstance()->animationByName("none"), nullptr);

    Sprite* s = Sprite::create();
    stage.scene->addChild(s);
    s->runAction(Animate::create(anim));
    // The counts suit a step of 1/60 s: 7 frames are about 0.117 s, within the second image's 0.1
    // to 0.2 s, and 13 are about 0.217 s, within the third's.
    stage.frames(1);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 20, 30));
    stage.frames(6);
    EXPECT_TRUE(s->isTextureRectRotated());
    stage.frames(6);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 64, 64));
}
