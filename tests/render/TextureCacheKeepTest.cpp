/*
 * Exercises the texture cache's store of kept pictures: a texture loaded from a file is dropped,
 * its pixels stay in memory within a byte budget, and a later addImage builds a new texture from
 * them. The cases tell that from a fresh load by the count of decoder calls, keptCount and
 * keptBytes. Dropping takes two steps in order, draining the autorelease pool and then calling
 * removeUnusedTextures. FileUtils and the cache are shared by the whole process, so the fixture
 * sets them up before a case and restores them after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "Pixels.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

using namespace eng;

namespace {

// Counts the reads that go through the decoder; leaves the bytes as they are.
int reads = 0;
void countReads(uint8_t*, std::size_t) { ++reads; }

class KeptPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs each case in its own process at the same time: a folder per process.
        root = std::filesystem::path(PAIRBURST_BINARY_DIR) / "kept-pictures" / std::to_string(::getpid());
        // A folder left by an earlier process with the same id would bring its pictures along, so
        // it is emptied first.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        FileUtils::getInstance()->setSearchPaths({root.string() + "/"});
        FileUtils::getInstance()->setDecoder(&countReads);
        reads = 0;
    }
    void TearDown() override {
        FileUtils::getInstance()->setDecoder(nullptr);
        FileUtils::getInstance()->setSearchPaths({});
        // This empties the kept pictures as well as the live textures, so an "a.png" of one case
        // cannot be served to the next.
        cache->removeAllTextures();
        cache->setKeptBudget(TextureCache::kDefaultKeptBudget);
        AutoreleasePool::instance().drain();
        std::error_code ec;
        // The error_code overload reports a failed removal in ec instead of throwing out of
        // TearDown.
        std::filesystem::remove_all(root, ec);
    }
    void write(const std::string& name, int w, int h, Color4B c) {
        ASSERT_TRUE(pixels::solid(w, h, c).savePng((root / name).string()));
    }
    // Loads `name` and lets the cache drop it again, as a page change does.
    void loadAndDrop(const std::string& name) {
        ASSERT_NE(cache->addImage(name), nullptr);
        // The pool's reference has to go first; while it stands, the texture still counts as used
        // and the cache would not drop it.
        AutoreleasePool::instance().drain();
        cache->removeUnusedTextures();
        ASSERT_EQ(cache->textureForKey(name), nullptr);
    }
    TextureCache* cache = TextureCache::getInstance();
    std::filesystem::path root;
};

TEST_F(KeptPictureTest, ADroppedPictureComesBackWithoutReadingItsFileAgain) {
    write("a.png", 8, 4, {200, 10, 10, 255});
    Texture2D* first = cache->addImage("a.png");
    ASSERT_NE(first, nullptr);
    // The id is copied out now because the texture may be freed by the drop below.
    const uint64_t firstId = first->getId();
    AutoreleasePool::instance().drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey("a.png"), nullptr) << "still dropped as the game asks";
    EXPECT_EQ(cache->keptCount(), 1u);
    // 8 x 4 pixels at 4 bytes each, 128 bytes.
    EXPECT_EQ(cache->keptBytes(), 8u * 4u * 4u);

    Texture2D* again = cache->addImage("a.png");
    ASSERT_NE(again, nullptr);
    // The one read belongs to the first addImage; the second was served from the kept pixels.
    EXPECT_EQ(reads, 1);
    EXPECT_NE(again->getId(), firstId) << "a new texture, so back ends upload it afresh";
    EXPECT_EQ(again->getPixelsWide(), 8);
    EXPECT_EQ(again->getImage().pixel(3, 2), Color4B(200, 10, 10, 255));
    // A kept picture moves out of the store when it is used again, so its bytes no longer count
    // against the budget.
    EXPECT_EQ(cache->keptCount(), 0u);
    EXPECT_EQ(cache->keptBytes(), 0u);
}

TEST_F(KeptPictureTest, AChangedFileOrDecoderIsReadAgain) {
    write("a.png", 8, 4, {200, 10, 10, 255});
    loadAndDrop("a.png");
    // Both pictures hold 32 pixels, so it is the width, 16 against 8, that shows which one was
    // loaded.
    write("a.png", 16, 2, {10, 200, 10, 255});
    Texture2D* t = cache->addImage("a.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 16);
    EXPECT_EQ(reads, 2);

    AutoreleasePool::instance().drain();
    cache->removeUnusedTextures();
    // Here the file stays the same and the decoder alone changes, which must also make the kept
    // pixels stale.
    FileUtils::getInstance()->setDecoder(nullptr);
    ASSERT_NE(cache->addImage("a.png"), nullptr);
    EXPECT_EQ(cache->keptCount(), 0u);
    EXPECT_EQ(reads, 2) << "read without the counting decoder";

    // A file that has gone leaves nothing behind to show.
    AutoreleasePool::instance().drain();
    cache->removeUnusedTextures();
    std::filesystem::remove(root / "a.png");
    EXPECT_EQ(cache->addImage("a.png"), nullptr);
    EXPECT_EQ(cache->keptCount(), 0u);
}

TEST_F(KeptPictureTest, TheBudgetDropsTheLeastRecentlyDroppedFirst) {
    for (const char* n : {"a.png", "b.png", "c.png"}) write(n, 8, 8, {1, 2, 3, 255});
    // Room for two pictures of 256 bytes, 512 in all: keeping c.png after a.png and b.png pushes
    // out a.png.
    cache->setKeptBudget(2 * 8 * 8 * 4);
    for (const char* n : {"a.png", "b.png", "c.png"}) loadAndDrop(n);
    EXPECT_EQ(cache->keptCount(), 2u);
    EXPECT_LE(cache->keptBytes(), cache->keptBudget());

    reads = 0;
    for (const char* n : {"c.png", "b.png", "a.png"}) ASSERT_NE(cache->addImage(n), nullptr);
    EXPECT_EQ(reads, 1) << "only a.png left the budget";

    AutoreleasePool::instance().drain();
    cache->removeUnusedTextures();
    // 255 bytes, one less than a single picture needs.
    cache->setKeptBudget(8 * 8 * 4 - 1);
    EXPECT_EQ(cache->keptCount(), 0u) << "a smaller budget trims at once; a picture over it is not kept";
    cache->setKeptBudget(TextureCache::kDefaultKeptBudget);
    loadAndDrop("a.png");
    cache->removeAllTextures();
    EXPECT_EQ(cache->keptCount(), 0u);
    EXPECT_EQ(cache->keptBytes(), 0u);
}

TEST_F(KeptPictureTest, TexturesNotLoadedFromAFileAreNeverKept) {
    write("a.png", 8, 4, {200, 10, 10, 255});
    // A texture handed in under a file's name hides that file's pixels until it is dropped.
    cache->addTexture("a.png", Texture2D::createWithImage(pixels::solid(2, 2, {0, 0, 255, 255})));
    AutoreleasePool::instance().drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->keptCount(), 0u);
    // The dropped texture was 2 pixels wide and the file's picture is 8, so a wrongly kept one
    // would show in the width.
    Texture2D* t = cache->addImage("a.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 8) << "the file, not the dropped texture";
}

}  // namespace
