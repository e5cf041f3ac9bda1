#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/storage/FileUtils.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A short silent WAVE file, enough for the mixer to load and play.
void writeWav(const fs::path& path, int samples) {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    uint32_t data = static_cast<uint32_t>(samples) * 2;
    tag("RIFF"); u32(36 + data); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(22050); u32(44100); u16(2); u16(16);
    tag("data"); u32(data);
    b.resize(b.size() + data, 0);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(PAIRBURST_BINARY_DIR) / "tmp" / ("audio-" + std::to_string(::getpid()));
        fs::create_directories(dir / "sound");
        writeWav(dir / "sound" / "a.wav", 22050);
        FileUtils::getInstance()->addSearchPath(dir.string() + "/", true);
        AudioEngine::useDummyDevice();
    }
    void TearDown() override {
        AudioEngine::end();
        fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace

TEST_F(AudioEngineTest, MusicStateVolumesAndEffectsOnTheDummyDevice) {
    AudioEngine* a = AudioEngine::getInstance();
    a->playBackgroundMusic("sound/a.wav");
    EXPECT_TRUE(a->hasDevice());
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    EXPECT_EQ(a->getBackgroundMusicFile(), "sound/a.wav");
    a->setBackgroundMusicVolume(0.f);
    EXPECT_TRUE(a->isBackgroundMusicPlaying());  // silent, still running
    a->pauseBackgroundMusic();
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    a->resumeBackgroundMusic();
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    a->setEffectsVolume(2.f);
    EXPECT_FLOAT_EQ(a->getEffectsVolume(), 1.f);
    unsigned id = a->playEffect("sound/a.wav");
    EXPECT_NE(id, 0u);
    EXPECT_EQ(a->effectsStarted(), 1u);
    a->stopAllEffects();
    a->stopBackgroundMusic();
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    EXPECT_EQ(a->getBackgroundMusicFile(), "");
}

TEST_F(AudioEngineTest, MissingOrBrokenFilesLogAndDoNothing) {
    std::ofstream(dir / "sound" / "broken.mp3") << "not audio";
    AudioEngine* a = AudioEngine::getInstance();
    a->playBackgroundMusic("sound/a.wav");
    a->playBackgroundMusic("sound/missing.mp3");
    EXPECT_EQ(a->getBackgroundMusicFile(), "sound/a.wav");  // a missing file leaves it alone
    EXPECT_EQ(a->playEffect("sound/missing.mp3"), 0u);
    EXPECT_EQ(a->playEffect("sound/broken.mp3"), 0u);
    a->playBackgroundMusic("sound/broken.mp3");
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    a->unloadEffect("sound/missing.mp3");
}
