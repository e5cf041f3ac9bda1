/*
 * Follows text from stored files to finished labels. The AssetTest cases write encoded images and
 * font files into a folder of their own, load them by relative name through FileUtils, the texture
 * cache and LabelBMFont, and compare sizes with sums done by hand. The remaining tests cover how
 * font names resolve and how LabelTTF wraps and aligns. Decoder, search paths and caches are
 * shared by the whole process, so the fixture sets them up and puts them back around each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "Pixels.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

using namespace eng;

namespace {

// Assets in these tests are stored the way the game stores them: bytes flipped by a decoder
// that the reader undoes for decode flag 0.
void flip(uint8_t* data, std::size_t n) {
    // XOR with a fixed byte undoes itself, so the same function writes the encoded files and
    // serves as their decoder.
    for (std::size_t i = 0; i < n; ++i) data[i] ^= 0x5A;
}

// Takes the bytes by value, because they are flipped in place. Binary mode matters: a translated
// line end would change an encoded byte.
void writeEncoded(const std::filesystem::path& p, std::string bytes) {
    std::filesystem::create_directories(p.parent_path());
    flip(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, not an error.
std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs each case in its own process at the same time: a folder per process.
        root = std::filesystem::path(PAIRBURST_BINARY_DIR) / "render-assets" / std::to_string(::getpid());
        // Process ids are reused, so files left by an earlier run may be in the folder.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "font");
        FileUtils::getInstance()->setSearchPaths({root.string() + "/"});
        FileUtils::getInstance()->setDecoder(&flip);
        // A page image: glyphs are white blocks.
        pixels::solid(64, 32, {255, 255, 255, 255}).savePng((root / "plain.png").string());
        // Lies beside the .fnt files the tests write, whose page lines name it as plain
        // "digits.png".
        writeEncoded(root / "font/digits.png", fileBytes(root / "plain.png"));
    }
    void TearDown() override {
        // Reset first, so that nothing after this case reads files through the test decoder.
        FileUtils::getInstance()->setDecoder(nullptr);
        FileUtils::getInstance()->setSearchPaths({});
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        TextureCache::getInstance()->removeAllTextures();
        BitmapFont::purgeCache();
        AutoreleasePool::instance().drain();
    }
    std::filesystem::path root;
};

const char* kDigits =
    "info face=\"digits\" size=20\n"
    "common lineHeight=24 base=20 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"digits.png\"\n"
    "char id=49 x=0 y=0 width=8 height=20 xoffset=1 yoffset=2 xadvance=10\n"
    "char id=50 x=10 y=0 width=12 height=20 xoffset=0 yoffset=2 xadvance=14\n"
    "kerning first=49 second=50 amount=-3\n";

}  // namespace

TEST_F(AssetTest, TextureCacheDecodesEncodedImagesAndDropsOnlyUnusedOnes) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* t = cache->addImage("font/digits.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 64);
    // The second request has to return the same object, which shows that it came from the cache.
    EXPECT_EQ(cache->addImage("font/digits.png"), t);

    // Written without encoding. Whatever the decoder makes of it is no image, so the load returns
    // null, just as for a missing file.
    std::ofstream(root / "broken.png") << "not an image";
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);

    writeEncoded(root / "other.png", fileBytes(root / "plain.png"));
    Texture2D* held = cache->addImage("other.png");
    held->retain();
    // Drained first, so that references still waiting in the pool do not count as use. After that
    // only the explicit retain keeps "other.png" in the cache.
    AutoreleasePool::instance().drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey("font/digits.png"), nullptr);
    EXPECT_EQ(cache->textureForKey("other.png"), held);
    held->release();
}

TEST_F(AssetTest, BitmapLabelPlacesKernedGlyphsAndSizesItsLines) {
    writeEncoded(root / "font/digits.fnt", kDigits);
    LabelBMFont* l = LabelBMFont::create("12", "font/digits.fnt");
    ASSERT_NE(l, nullptr);
    // "1" advances 10, kerning -3 puts "2" at 7 and it advances 14: 21 wide, one 24-high line.
    EXPECT_EQ(l->getContentSize(), Size(21, 24));
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));

    l->setString("1\n2?");
    EXPECT_EQ(l->glyphCount(), 2u) << "a missing glyph is skipped";
    // The width is that of the longer line, 14, and the height is 2 * 24 = 48. The kerning pair
    // does not apply across the line break, and "?" adds no width.
    EXPECT_EQ(l->getContentSize(), Size(14, 48));
    l->setString("");
    EXPECT_EQ(l->getContentSize().height, 0);
}

TEST_F(AssetTest, BitmapFontsWithoutAPageOrGlyphsDoNotLoad) {
    // Three ways to fail: a glyph with no page line, a page whose image does not exist, and no
    // font file at all. Each must give null and not an empty label.
    writeEncoded(root / "font/nopage.fnt", "common lineHeight=24\nchar id=49 x=0 y=0 width=8 height=20\n");
    writeEncoded(root / "font/badpage.fnt", "common lineHeight=24\npage id=0 file=\"none.png\"\nchar id=49\n");
    for (const char* f : {"font/nopage.fnt", "font/badpage.fnt", "font/absent.fnt"})
        EXPECT_EQ(LabelBMFont::create("1", f), nullptr) << f;

    // Damaged lines are skipped one by one; what is left still draws.
    writeEncoded(root / "font/damaged.fnt",
                 "common lineHeight=nan base\npage id=0 file=\"digits.png\n"
                 "char id=99999999999999999999 x=0 width=8 height=20\n"
                 "char id=-5 width=8\nchar id=50 width=-3 height=4\nchar id=49 x=1e40 width=8 height=20 xadvance=10\n"
                 "kerning first=1e30 second=49 amount=2\nchar =\n= id=\n");
    LabelBMFont* l = LabelBMFont::create("12", "font/damaged.fnt");
    ASSERT_NE(l, nullptr);
    // Only the line for "1" yields a glyph, in spite of its huge x; the "2" has a negative width
    // and is dropped. The label is as wide as the one advance, 10, and its height is 0 because the
    // line height was not a number. The page name loads even without its closing quote.
    EXPECT_EQ(l->glyphCount(), 1u);
    EXPECT_EQ(l->getContentSize(), Size(10, 0));
}

TEST(TextRasterizer, FontsResolveByFileAndNameWithDejaVuFallback) {
    EXPECT_NE(TextRasterizer::resolveFont("").find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(TextRasterizer::resolveFont("DejaVu Sans-Bold").find("DejaVuSans-Bold.ttf"), std::string::npos);
    // Unknown families fall back to DejaVu Sans, but a bold name keeps its weight. Only the file
    // name is looked for, as the folder differs between systems.
    EXPECT_NE(TextRasterizer::resolveFont("Helvetica").find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(TextRasterizer::resolveFont("Arial-BoldMT").find("DejaVuSans-Bold.ttf"), std::string::npos);
}

TEST(LabelTTF, WrapsToTheBoxAndAlignsLinesInIt) {
    // A height of 0 fixes the width at 200 and lets the height grow with the lines.
    LabelTTF* one = LabelTTF::create("Link", "", 20, Size(200, 0), TextAlignment::Right);
    LabelTTF* many = LabelTTF::create("Link two equal pictures with three lines at most", "", 20, Size(200, 0),
                                      TextAlignment::Left);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(one->getContentSize().width, 200);
    EXPECT_EQ(many->getContentSize().width, 200);
    // More than 2.5 times the height of one line means at least three lines, without tying the
    // test to exact font metrics.
    EXPECT_GT(many->getContentSize().height, 2.5f * one->getContentSize().height);

    // Right alignment leaves the left of the box empty.
    const Image& px = one->getTexture()->getImage();
    // Counts pixels more than half opaque in columns x0 up to but not including x1, over the full
    // height. It reads the image through a reference into the label's texture, so the label must
    // stay alive and unchanged meanwhile.
    auto inkInColumns = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < px.height; ++y)
            for (int x = x0; x < x1; ++x) n += px.pixel(x, y).a > 128;
        return n;
    };
    EXPECT_EQ(inkInColumns(0, 100), 0);
    EXPECT_GT(inkInColumns(150, 200), 20);

    LabelTTF* fixed = LabelTTF::create("x", "", 20, Size(100, 100), TextAlignment::Center);
    EXPECT_EQ(fixed->getContentSize(), Size(100, 100));
    // With a fixed box the size does not depend on the text: clearing it drops the texture but
    // keeps 100 x 100.
    fixed->setString("");
    EXPECT_EQ(fixed->getContentSize(), Size(100, 100));
    EXPECT_EQ(fixed->getTexture(), nullptr);
    // Last, because the labels and the image reference are in use up to here.
    AutoreleasePool::instance().drain();
}
