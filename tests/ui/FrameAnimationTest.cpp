#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animation.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/storage/FileUtils.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/ui/FrameAnimation.h"

namespace {

class FrameAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        CEncrpyDecrpyMgr::installAssetDecoder();
        eng::FileUtils::getInstance()->setSearchPaths({(std::filesystem::path(PAIRBURST_BINARY_DIR) / "assets").string()});
    }
    void TearDown() override { eng::AutoreleasePool::instance().drain(); }
    static eng::Array* names(std::initializer_list<const char*> list) {
        auto* a = eng::Array::create();
        for (const char* n : list) a->addObject(eng::String::create(n));
        return a;
    }
};

TEST_F(FrameAnimationTest, NumberedAndListedImagesBecomeFramesOfOneDelay) {
    eng::Animation* light = FrameAnimation::createWithFile("first2/light_", 2, 0.3f);
    ASSERT_EQ(light->frameCount(), 2u);
    EXPECT_FLOAT_EQ(light->getDuration(), 0.6f);
    // Every frame covers its whole picture.
    const eng::SpriteFrame* f = light->getFrames()[0].get();
    EXPECT_GT(f->getRect().size.width, 0.f);

    eng::Animation* listed = FrameAnimation::createWithFileArray(names({"first2/light_1.png", "first2/first_0.png"}), 0.1f);
    EXPECT_EQ(listed->frameCount(), 2u);
    EXPECT_FLOAT_EQ(listed->getDelayPerUnit(), 0.1f);
}

TEST_F(FrameAnimationTest, MissingPicturesAreLeftOut) {
    EXPECT_EQ(FrameAnimation::createWithFile("first2/light_", 3, 0.3f)->frameCount(), 2u);
    EXPECT_EQ(FrameAnimation::createWithFileArray(names({"nope/none.png"}), 0.3f)->frameCount(), 0u);
    EXPECT_EQ(FrameAnimation::createWithFileArray(nullptr, 0.3f)->frameCount(), 0u);
    EXPECT_EQ(FrameAnimation::createWithFrameArray(names({"no_such_frame.png"}), 0.3f)->frameCount(), 0u);
}

}  // namespace
