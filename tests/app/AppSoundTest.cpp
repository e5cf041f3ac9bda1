/*
 * Checks how the stored sound switches, the app's moves to background and foreground, and
 * GameSound's calls act on the audio engine. SetUp writes a short track into the test's own
 * folder, makes that folder the search path and selects a dummy device, so playback runs without
 * sound hardware. The tests then read volumes and playing state back from the engine. Store,
 * director, messages and audio are shared singletons, so TearDown ends or purges each of them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/app/GameApp.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/bridge/HostMethodRegistry.h"
#include "game/data/GlobalData.h"
#include "game/core/RunState.h"

namespace fs = std::filesystem;

namespace {

// One second of silence as 8-bit mono PCM: enough for the mixer to play a real track.
void writeWav(const fs::path& path) {
    // At 8000 one-byte samples a second, one second takes 8000 bytes, so the rate is also the data
    // length.
    const uint32_t rate = 8000, n = rate;
    std::ofstream out(path, std::ios::binary);
    // The header's numbers are little-endian and the bytes go out as they lie in memory, so this
    // relies on a little-endian machine.
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The size that follows RIFF leaves out its own first 8 bytes: a 44-byte header less 8 is 36,
    // plus 8000 data bytes gives 8036.
    u32(36 + n);
    out << "WAVEfmt ";
    // In order: 16 bytes of format, PCM, one channel, samples a second, bytes a second, one byte
    // per sample frame, 8 bits. The commas keep the writes in this order.
    u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
    out << "data";
    u32(n);
    // Unsigned 8-bit samples rest at 128; zeros would be full deflection, not silence.
    out << std::string(n, static_cast<char>(128));
}

// Reads the raw bytes, so two states of the store can be compared exactly. A file that cannot be
// opened gives an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class AppSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(PAIRBURST_BINARY_DIR) / "tests" / "app-sound" / info->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "sound");
        writeWav(dir / "sound" / "track.wav");
        eng::FileUtils::getInstance()->setWritablePath((dir / "data").string());
        eng::FileUtils::getInstance()->setSearchPaths({dir.string()});
        // Drops a store left by an earlier test; it has to come after the writable path is set, so
        // the next one belongs to this folder.
        eng::UserDefault::purge();
        eng::AudioEngine::useDummyDevice();
        RunState::current().paused = false;
    }
    void TearDown() override {
        eng::Director::getInstance()->end();
        eng::AutoreleasePool::instance().drain();
        eng::Director::purge();
        eng::NotificationCenter::purge();
        eng::AudioEngine::end();
        eng::UserDefault::purge();
        HostMethodRegistry::instance().clear();
        GlobalData::Clean();
        RunState::current().paused = false;
    }
    static eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }
    fs::path dir;
};

TEST_F(AppSoundTest, FirstRunStoresTheSwitchesOnceAndTheStoredSwitchSetsTheVolumes) {
    auto* store = eng::UserDefault::getInstance();
    GameApp::applyFirstRunSettings();
    for (const char* key : {"FirstEnerGame", "BGM", "EFFECT"}) EXPECT_TRUE(store->getBoolForKey(key)) << key;
    const fs::path file = store->filePath();
    ASSERT_TRUE(fs::exists(file));
    const std::string text = slurp(file);
    const auto stamp = fs::last_write_time(file);

    // The next start reads the store and writes nothing, even when the player turned sound off.
    store->setBoolForKey("BGM", false);
    // Written out now, so that after the purge below the file is the only source of the muted
    // switch.
    ASSERT_TRUE(store->flush());
    const std::string muted = slurp(file);
    // The time stamp also catches a rewrite with the same bytes, which comparing the text would
    // miss.
    const auto mutedStamp = fs::last_write_time(file);
    EXPECT_NE(muted, text);
    eng::UserDefault::purge();
    GameApp::applyFirstRunSettings();
    EXPECT_EQ(slurp(file), muted);
    EXPECT_EQ(fs::last_write_time(file), mutedStamp);
    (void)stamp;

    // Off silences effects as well as music, whatever "EFFECT" says.
    GameApp::resetSound();
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(audio()->getEffectsVolume(), 0.f);
    eng::UserDefault::getInstance()->setBoolForKey("BGM", true);
    GameApp::resetSound();
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 1.f);
    EXPECT_EQ(audio()->getEffectsVolume(), 1.f);
}

// Going to the background stops music and animation. Coming back always restarts the animation and
// sends the message, but the music waits while the pause flag is set.
TEST_F(AppSoundTest, ForegroundResumesTheSoundOnlyWhileTheGameRuns) {
    GameApp app;
    ASSERT_TRUE(app.launch());
    int background = 0, foreground = 0;
    auto* nc = eng::NotificationCenter::getInstance();
    auto* scene = eng::Director::getInstance()->getRunningScene();
    // The observers refer to local counters, so they are removed at the end of the test, before
    // the counters go away.
    nc->addObserver(scene, [&background](eng::Ref*) { ++background; }, Msg::EnterBackgroundMsg);
    nc->addObserver(scene, [&foreground](eng::Ref*) { ++foreground; }, Msg::EnterForegroundMsg);

    GameSound::playBgSound("sound/track.wav");
    ASSERT_TRUE(audio()->isBackgroundMusicPlaying());
    app.enterBackground();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    EXPECT_EQ(background, 1);

    RunState::current().paused = true;  // the pause dialog is open
    app.enterForeground();
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(foreground, 1);

    RunState::current().paused = false;
    // A second round trip with the flag cleared brings back the music that stayed paused after the
    // first.
    app.enterBackground();
    app.enterForeground();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(foreground, 2);
    nc->removeAllObservers(scene);
}

// Volume zero, pause and stop are three different states: a silent track still counts as playing,
// a paused one can be resumed, and stop ends music and effects alike.
TEST_F(AppSoundTest, SwitchedOffMusicKeepsPlayingSilentlyAndStopStopsAll) {
    GameSound::playBgSound("sound/track.wav");
    GameSound::setBgSoundVolume(0.f);
    GameSound::setEffectVolume(0.f);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());  // turning sound on again needs no restart
    EXPECT_EQ(audio()->getBackgroundMusicFile(), "sound/track.wav");
    GameSound::pause();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    GameSound::resume();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    GameSound::stop();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->playingEffectCount(), 0);
}

}  // namespace
