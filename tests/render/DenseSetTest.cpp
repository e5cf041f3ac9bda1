/*
 * Checks that pictures and text are taken at double resolution when the frame is denser than the
 * design, while every size in points stays as designed. A case writes solid PNG files, red for the
 * design set and blue for the twin under hd, picks a frame size on the Director and loads through
 * the shared TextureCache. Textures already loaded change when matchDensity is called, which
 * returns how many it swapped. The Director, cache and search paths are shared state, so SetUp and
 * TearDown put them in a known condition around each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "Pixels.h"
#include "RecordingRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

using namespace eng;

namespace {

const Size kDesignFrame(640, 960);
// Width decides the scale here: 1080 / 640 = 1.6875, while 2340 / 960 would give about 2.44.
const Size kPhoneFrame(1080, 2340);  // 1.69 pixels per design point

class DenseSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs each case in its own process at the same time: a folder per process.
        root = std::filesystem::path(PAIRBURST_BINARY_DIR) / "dense-set" / std::to_string(::getpid());
        // Process ids are reused, so a folder of the same name may remain from an earlier run; a
        // stale twin in it would change which set gets loaded.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "hd");
        FileUtils::getInstance()->setSearchPaths({root.string() + "/"});
        Director::getInstance()->setFrameSize(kDesignFrame);
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths({});
        cache->removeAllTextures();
        AutoreleasePool::instance().drain();
        Director::purge();
        // The error_code overload reports a failed delete through ec instead of throwing out of
        // the tear-down.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A picture and (unless w2 is 0) its dense twin, told apart by colour.
    void write(const std::string& name, int w, int h, int w2 = -1, int h2 = -1) {
        pixels::solid(w, h, {200, 0, 0, 255}).savePng((root / name).string());
        // The comma keeps both assignments under the one if. Left at the default, a 4 x 2 picture
        // gets an 8 x 4 twin; 0 is neither below nor above zero, so no twin is written.
        if (w2 < 0) w2 = 2 * w, h2 = 2 * h;
        if (w2 > 0) pixels::solid(w2, h2, {0, 0, 200, 255}).savePng((root / "hd" / name).string());
    }
    std::filesystem::path root;
    TextureCache* cache = TextureCache::getInstance();
};

// The table pins both sides of each limit: at pixel ratio 1 a scale of exactly 1.5 keeps the
// design set and 1.6875 leaves it, while at ratio 2 a scale of 1.22 is enough but 1.0 is not.
TEST(DenseSetPolicy, WindowsAboveOneAndAHalfAndDenseScreensAboveDesign) {
    struct Case {
        float frameScale, pixelRatio;
        bool dense;
    } cases[] = {
        {1.f, 1.f, false},     // the design window
        {1.5f, 1.f, false},    // up to 1.5 times the design stretches the design set
        {1.6875f, 1.f, true},  // 1080 × 2340
        {1.22f, 2.f, true},    // a phone of pixel ratio 2
        {1.f, 2.f, false},     // a dense screen showing the design size: nothing to gain
        {1.83f, 3.f, true},    // a phone of pixel ratio 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextureCache::wantsDenseSet(c.frameScale, c.pixelRatio), c.dense)
            << c.frameScale << " at pixel ratio " << c.pixelRatio;
}

TEST_F(DenseSetTest, DenseTwinCoversTheSamePointsAndFrameRectangles) {
    write("sheet.png", 8, 4);
    write("alone.png", 6, 6, 0);
    Texture2D* design = cache->addImage("sheet.png");
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->getPixelsWide(), 8);
    EXPECT_EQ(design->getContentScale(), 1.f);
    // The rectangle is in points: 4 of 8 across the design picture is the same share as 8 of 16
    // pixels across the twin, so the normalised coordinates must come out equal. The value is kept
    // because the design texture is dropped next.
    const Vec2 uvDesign = SpriteFrame::texCoord(design, Rect(2, 0, 4, 4), false, 4, 4);
    // With the cache emptied, the next addImage has to choose a file again instead of returning
    // the texture it already holds.
    cache->removeAllTextures();

    Director::getInstance()->setFrameSize(kPhoneFrame);
    Texture2D* dense = cache->addImage("sheet.png");
    ASSERT_NE(dense, nullptr);
    EXPECT_EQ(dense->getPixelsWide(), 16);
    // Blue shows that the pixels came from the hd file; the red picture scaled up would pass the
    // width check too.
    EXPECT_EQ(dense->getImage().pixel(0, 0), Color4B(0, 0, 200, 255));
    EXPECT_EQ(dense->getContentScale(), 2.f);
    EXPECT_EQ(dense->getContentSize(), Size(8, 4));
    EXPECT_EQ(SpriteFrame::texCoord(dense, Rect(2, 0, 4, 4), false, 4, 4), uvDesign);
    Sprite* s = Sprite::createWithTexture(dense);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(8, 4));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 8, 4));

    // No twin: the design picture, as it is.
    Texture2D* alone = cache->addImage("alone.png");
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->getContentScale(), 1.f);
    EXPECT_EQ(alone->getContentSize(), Size(6, 6));
}

TEST_F(DenseSetTest, TwinThatCoversHalfPointsIsNotUsed) {
    // At scale 2 the twin's 15 pixels would cover 7.5 points instead of 8, so the red design
    // picture has to be kept although the height of 8 fits.
    write("odd.png", 8, 4, 15, 8);
    Director::getInstance()->setFrameSize(kPhoneFrame);
    Texture2D* t = cache->addImage("odd.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentScale(), 1.f);
    EXPECT_EQ(t->getContentSize(), Size(8, 4));
    EXPECT_EQ(t->getImage().pixel(0, 0), Color4B(200, 0, 0, 255));
}

TEST_F(DenseSetTest, LoadedTexturesSwapSetsOnResizeAFewAFrame) {
    // Two textures more than one call may swap, so the work must spill into a second call that
    // returns 2 and a third that returns 0.
    const int n = int(TextureCache::kSwapsPerFrame) + 2;
    std::vector<Texture2D*> shown;
    for (int i = 0; i < n; ++i) {
        write("p" + std::to_string(i) + ".png", 4, 2);
        shown.push_back(cache->addImage("p" + std::to_string(i) + ".png"));
        shown.back()->retain();  // as the sprites of a page would
    }
    EXPECT_EQ(cache->matchDensity(), 0u);
    const uint64_t id = shown[0]->getId();

    Director::getInstance()->setFrameSize(kPhoneFrame);
    EXPECT_EQ(cache->matchDensity(), TextureCache::kSwapsPerFrame);
    EXPECT_EQ(cache->matchDensity(), 2u);
    EXPECT_EQ(cache->matchDensity(), 0u);
    for (Texture2D* t : shown) {
        EXPECT_EQ(t->getPixelsWide(), 8);
        EXPECT_EQ(t->getContentSize(), Size(4, 2));
    }
    EXPECT_NE(shown[0]->getId(), id) << "back ends upload the new pixels";
    // The swap happens inside the same Texture2D object, so pointers held by sprites stay good and
    // the cache still answers with them.
    EXPECT_EQ(cache->addImage("p0.png"), shown[0]);

    Director::getInstance()->setFrameSize(kDesignFrame);
    // One call may leave textures waiting, so the counts are added up until a call reports zero.
    std::size_t back = 0;
    while (std::size_t k = cache->matchDensity()) back += k;
    EXPECT_EQ(back, std::size_t(n));
    EXPECT_EQ(shown[0]->getPixelsWide(), 4);
    EXPECT_EQ(shown[0]->getContentScale(), 1.f);
    // Gives back the references taken when the textures were loaded.
    for (Texture2D* t : shown) t->release();
}

TEST_F(DenseSetTest, DenseFilesArrivingLaterReplaceWhatIsShown) {
    write("late.png", 4, 4, 0);
    Director::getInstance()->setFrameSize(kPhoneFrame);
    Texture2D* t = cache->addImage("late.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache->matchDensity(), 0u);
    EXPECT_EQ(t->getContentScale(), 1.f);

    // Written directly, since write() would also save the design picture again.
    pixels::solid(8, 8, {0, 0, 200, 255}).savePng((root / "hd/late.png").string());
    EXPECT_EQ(cache->matchDensity(), 0u) << "nobody said the files came";
    // A new file on disk is not noticed by itself; this call makes the cache look for twins again,
    // and the next matchDensity does the swap.
    cache->denseSetArrived();
    EXPECT_EQ(cache->matchDensity(), 1u);
    EXPECT_EQ(t->getContentScale(), 2.f);
    EXPECT_EQ(t->getContentSize(), Size(4, 4));
}

TEST_F(DenseSetTest, TextIsRasterisedForTheScreenWithTheDesignLayout) {
    struct Case {
        const char* text;
        Size box;
        TextAlignment align;
    } cases[] = {
        {"Level 12", Size(), TextAlignment::Center},
        {"A longer line of text that wraps inside its box", Size(180, 0), TextAlignment::Left},
        {"Tall box", Size(200, 90), TextAlignment::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Director::getInstance()->setFrameSize(kDesignFrame);
        LabelTTF* design = LabelTTF::create(c.text, "", 22, c.box, c.align);
        ASSERT_NE(design, nullptr);
        // A copy of the pixels, to compare byte for byte with the second label after it returns to
        // the design window.
        const Image designPixels = design->getTexture()->getImage();

        Director::getInstance()->setFrameSize(kPhoneFrame);
        LabelTTF* dense = LabelTTF::create(c.text, "", 22, c.box, c.align);
        ASSERT_NE(dense, nullptr);
        EXPECT_EQ(dense->getContentSize(), design->getContentSize());
        EXPECT_EQ(dense->getTexture()->getContentScale(), 2.f);
        // Glyphs drawn at twice the size need not measure exactly double, hence the slack: a
        // design width of 100 pixels allows 194 to 206. The content size, which layout depends on,
        // gets no slack.
        EXPECT_NEAR(dense->getTexture()->getPixelsWide(), 2 * designPixels.width, 6);
        EXPECT_NEAR(dense->getTextureRect().size.height, design->getTextureRect().size.height, 3);

        // Drawn after a resize back to the design window: the design pixels again.
        Director::getInstance()->setFrameSize(kDesignFrame);
        RecordingRenderer r;
        // The checks below come after draw because that is the point by which the label must have
        // matched its texture to the current frame.
        dense->draw(&r, AffineTransform());
        EXPECT_EQ(dense->getTexture()->getContentScale(), 1.f);
        EXPECT_EQ(dense->getTexture()->getImage().rgba, designPixels.rgba);
        EXPECT_EQ(dense->getContentSize(), design->getContentSize());
        EXPECT_EQ(dense->getTextureRect(), design->getTextureRect());
    }
}

}  // namespace
