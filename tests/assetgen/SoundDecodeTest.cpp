// Every sound and music track loads and starts through the game's audio engine on the silent
// device, with no log line and nothing from the decoders on stderr.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// The sink appends here while the sounds play; the test reads the lines after it has taken the
// sink away.
std::vector<std::string> gLog;
void capture(const char* line) { gLog.push_back(line); }

// Collects what is written to stderr while it lives.
class StderrCapture {
public:
    // Flushes first so that text already buffered goes to the real stderr and not into the
    // capture. The swap is made on descriptor 2, so C libraries that write there directly are
    // collected too.
    StderrCapture() {
        std::fflush(stderr);
        saved_ = dup(2);
        file_ = std::tmpfile();
        dup2(fileno(file_), 2);
    }
    // Puts the real stderr back and returns the collected text. Call it once: it closes both the
    // saved descriptor and the temporary file.
    std::string finish() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        std::rewind(file_);
        std::string out;
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) out.append(buf, n);
        std::fclose(file_);
        return out;
    }

private:
    int saved_ = -1;
    FILE* file_ = nullptr;
};

}  // namespace

TEST(SoundDecode, EverySoundLoadsCleanlyHeadless) {
    // The lists are read and checked before stderr and the log are redirected, so a failed
    // assertion here leaves neither of them swapped.
    fs::path assets = fs::path(PAIRBURST_BINARY_DIR) / "assets";
    std::vector<std::string> effects, music;
    std::ifstream list(fs::path(PAIRBURST_SOURCE_DIR) / "tools/assetgen/names.txt");
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream w(line);
        std::string kind, path;
        w >> kind >> path;
        if (kind == "sound") effects.push_back(path);
        if (kind == "music") music.push_back(path);
    }
    ASSERT_FALSE(effects.empty());
    ASSERT_FALSE(music.empty());

    eng::FileUtils::getInstance()->addSearchPath(assets.string() + "/", true);
    eng::AudioEngine::useDummyDevice();
    eng::setLogSink(capture);
    StderrCapture err;
    auto* audio = eng::AudioEngine::getInstance();
    // The starts are compared as a difference, so effects started earlier in the process do not
    // count.
    unsigned started = audio->effectsStarted();
    for (const auto& e : effects) {
        EXPECT_NE(audio->playEffect(e), 0u) << e;
        audio->stopAllEffects();  // the mixer has few channels
    }
    for (const auto& m : music) {
        audio->playBackgroundMusic(m);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << m;
    }
    bool device = audio->hasDevice();
    unsigned played = audio->effectsStarted() - started;
    // The engine ends before the capture does, so whatever the shutdown prints is judged as well.
    eng::AudioEngine::end();
    std::string stderrText = err.finish();
    eng::setLogSink(nullptr);
    // The skip comes after stderr and the log sink are restored, as it leaves the test at once.
    if (!device) GTEST_SKIP() << "no audio device here";
    EXPECT_EQ(played, effects.size());
    std::string all;
    for (const auto& l : gLog) all += l + "\n";
    EXPECT_TRUE(gLog.empty()) << all;
    EXPECT_TRUE(stderrText.empty()) << stderrText;
}
