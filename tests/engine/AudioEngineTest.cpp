/*
 * Drives the shared AudioEngine on a dummy device, with small WAVE files made on the spot, so the
 * tests need neither a sound card nor stored assets. The fixture sets up a folder per process,
 * adds it to the search path and selects the dummy device before a test first plays something;
 * TearDown ends the engine so its state doesn't pass to the next test. The tests cover music state
 * and volumes, missing and broken files, repeated log lines, and music that must wait for its file
 * or for the device.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A short silent WAVE file, enough for the mixer to load and play.
void writeWav(const fs::path& path, int samples) {
    // WAVE numbers are little-endian, so u32 and u16 push the lowest byte first: 22050 (0x5622)
    // becomes 22 56 00 00.
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    // Copies exactly four characters and leaves out the terminating zero, as a chunk name has no
    // terminator.
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    // Two bytes per 16-bit mono sample: 22050 samples make 44100 bytes, one second of sound at
    // this rate.
    uint32_t data = static_cast<uint32_t>(samples) * 2;
    // The RIFF size leaves out its own first 8 bytes. What remains before the samples is 4 for
    // WAVE, 24 for the format chunk and 8 for the data header, hence 36.
    tag("RIFF"); u32(36 + data); tag("WAVE");
    // Format chunk of 16 bytes: PCM, one channel, 22050 samples a second, 44100 bytes a second, 2
    // bytes per sample frame, 16 bits. The byte rate and frame size must change together with the
    // rate, channels or bits.
    tag("fmt "); u32(16); u16(1); u16(1); u32(22050); u32(44100); u16(2); u16(16);
    tag("data"); u32(data);
    b.resize(b.size() + data, 0);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(PAIRBURST_BINARY_DIR) / "tmp" / ("audio-" + std::to_string(::getpid()));
        fs::create_directories(dir / "sound");
        writeWav(dir / "sound" / "a.wav", 22050);
        // Lets the tests name files as the game does, "sound/a.wav", without the folder.
        FileUtils::getInstance()->addSearchPath(dir.string() + "/", true);
        AudioEngine::useDummyDevice();
    }
    void TearDown() override {
        // The engine ends before its files are deleted.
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
    // A volume above the range is cut to 1 rather than stored as 2.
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
    // Unlike a missing track, a file that is there but can't be decoded ends the playing: a.wav no
    // longer runs afterwards.
    a->playBackgroundMusic("sound/broken.mp3");
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    a->unloadEffect("sound/missing.mp3");
}

namespace {
// The sink is a plain function with no fixture to write to, so its lines are kept at namespace
// scope.
std::vector<std::string> g_lines;
void keepLine(const char* line) { g_lines.emplace_back(line); }
}  // namespace

TEST_F(AudioEngineTest, ARepeatedConditionIsLoggedOnce) {
    std::ofstream(dir / "sound" / "broken.mp3") << "not audio";
    g_lines.clear();
    setLogSink(keepLine);
    AudioEngine* a = AudioEngine::getInstance();
    // Many more effects at once than there are channels, and the same bad files again and again.
    for (int i = 0; i < 100; ++i) {
        a->playEffect("sound/a.wav");
        a->playEffect("sound/missing.mp3");
        a->playEffect("sound/broken.mp3");
        a->playBackgroundMusic("sound/missing-track.mp3");
    }
    a->playEffect("sound/other-missing.mp3");
    // The sink goes back before the lines are counted, so nothing is added to g_lines during the
    // loop below.
    setLogSink(nullptr);
    std::map<std::string, int> seen;
    for (const std::string& line : g_lines) {
        // The parts are chosen not to overlap: "sound/missing.mp3" occurs in neither
        // "sound/missing-track.mp3" nor "sound/other-missing.mp3", so one file's line isn't
        // counted for another. A condition that was never logged reads as 0 from the map and fails
        // its check.
        for (const char* what : {"no free channel", "sound/missing.mp3", "sound/broken.mp3", "missing-track",
                                 "other-missing"})
            if (line.find(what) != std::string::npos) ++seen[what];
    }
    EXPECT_GT(a->effectsDropped(), 0u) << "the test must run out of channels";
    EXPECT_EQ(seen["no free channel"], 1);
    EXPECT_EQ(seen["sound/missing.mp3"], 1);
    EXPECT_EQ(seen["sound/broken.mp3"], 1);
    EXPECT_EQ(seen["missing-track"], 1);
    EXPECT_EQ(seen["other-missing"], 1) << "another file is another condition";
}

// A host that brings its music in late (the browser page) asks for the track the game wanted.
TEST_F(AudioEngineTest, MusicAskedForBeforeItsFileArrivedStartsWhenTheHostSaysItIsThere) {
    struct Case {
        const char* name;
        void (*between)(AudioEngine*);  // what the game did while the file was missing
        const char* playing;            // the track afterwards, "" for none
        bool paused;
    };
    const Case cases[] = {
        {"nothing", [](AudioEngine*) {}, "sound/late.wav", false},
        {"paused", [](AudioEngine* a) { a->pauseBackgroundMusic(); }, "sound/late.wav", true},
        {"paused and resumed", [](AudioEngine* a) { a->pauseBackgroundMusic(); a->resumeBackgroundMusic(); },
         "sound/late.wav", false},
        {"stopped", [](AudioEngine* a) { a->stopBackgroundMusic(); }, "", false},
        {"another track", [](AudioEngine* a) { a->playBackgroundMusic("sound/a.wav"); }, "sound/a.wav", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before wrote this file, so it has to go for the track to be missing again.
        fs::remove(dir / "sound" / "late.wav");
        AudioEngine* a = AudioEngine::getInstance();
        // The cases share one engine, as it ends only in TearDown; the stop clears the track left
        // by the case before.
        a->stopBackgroundMusic();
        a->playBackgroundMusic("sound/late.wav");
        EXPECT_EQ(a->getBackgroundMusicFile(), "");
        c.between(a);
        writeWav(dir / "sound" / "late.wav", 2205);
        a->playMissingMusic();
        EXPECT_EQ(a->getBackgroundMusicFile(), c.playing);
        // A paused track keeps its file name but doesn't count as playing, so "paused" expects
        // late.wav together with false.
        EXPECT_EQ(a->isBackgroundMusicPlaying(), *c.playing != '\0' && !c.paused);
        a->playMissingMusic();  // once only: a second call changes nothing
        EXPECT_EQ(a->getBackgroundMusicFile(), c.playing);
    }
}

// A browser page holds the device back until the first touch: nothing sounds before, the track
// asked for meanwhile (and its pause) comes with the device.
TEST_F(AudioEngineTest, AHeldBackDeviceOpensOnlyWhenAskedAndThenPlaysTheTrackAskedFor) {
    AudioEngine* a = AudioEngine::getInstance();
    // Has to come before the first play, since the device must still be closed when the track is
    // asked for.
    a->holdDeviceUntilOpened();
    a->playBackgroundMusic("sound/a.wav");
    EXPECT_FALSE(a->hasDevice());
    EXPECT_EQ(a->getBackgroundMusicFile(), "");
    // An effect asked for now gets id 0, while the track and its pause are kept until
    // openDevice().
    EXPECT_EQ(a->playEffect("sound/a.wav"), 0u);
    a->pauseBackgroundMusic();
    EXPECT_TRUE(a->openDevice());
    EXPECT_TRUE(a->hasDevice());
    EXPECT_EQ(a->getBackgroundMusicFile(), "sound/a.wav");
    EXPECT_FALSE(a->isBackgroundMusicPlaying()) << "the pause came before the device";
    a->resumeBackgroundMusic();
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    EXPECT_NE(a->playEffect("sound/a.wav"), 0u);
}
