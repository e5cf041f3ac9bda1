// The engine's own loaders read what the asset tool writes: every picture decodes after the
// asset reader's decoding, every export, sheet and particle description loads without a log
// line, and the names the screens play are found by the loaders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"
#include "engine/anim/SpriteSheetData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "game/data/CEncrpyDecrpyMgr.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> gLog;
void capture(const char* line) { gLog.push_back(line); }

// One line of the asset list: its first word, its second word, and whatever words follow.
struct Listed {
    std::string kind, path;
    std::vector<std::string> words;
};

// Reads the asset list in file order. A list that cannot be opened gives an empty result.
std::vector<Listed> listed() {
    std::vector<Listed> out;
    std::ifstream f(fs::path(PAIRBURST_SOURCE_DIR) / "tools/assetgen/names.txt");
    std::string line;
    while (std::getline(f, line)) {
        // Cuts a trailing comment: "image a.png # note" is read as "image a.png ". Without a '#',
        // find gives npos and substr keeps the whole line.
        std::istringstream w(line.substr(0, line.find('#')));
        Listed l;
        // Drops blank lines, lines that are all comment, and lines with a kind but no path.
        if (!(w >> l.kind >> l.path)) continue;
        std::string word;
        while (w >> word) l.words.push_back(word);
        out.push_back(l);
    }
    return out;
}

class EngineLoad : public ::testing::Test {
protected:
    // The search path and the decoder have to be in place before a test loads anything. The log is
    // cleared before the sink goes in, so each test judges its own lines.
    void SetUp() override {
        auto* fu = eng::FileUtils::getInstance();
        fu->addSearchPath((fs::path(PAIRBURST_BINARY_DIR) / "assets").string() + "/", true);
        CEncrpyDecrpyMgr::installAssetDecoder();
        gLog.clear();
        eng::setLogSink(capture);
    }
    // The sink goes first, so nothing logged while the pool drains reaches gLog.
    void TearDown() override {
        eng::setLogSink(nullptr);
        eng::AutoreleasePool::instance().drain();  // the property-list values, as a frame would
    }
    static std::string logText() {
        std::string all;
        for (const auto& l : gLog) all += l + "\n";
        return all;
    }
    // Reads the file through FileUtils, so the installed decoder has its turn before the picture
    // decoder sees the bytes. Fails on an unreadable file, a refused decode and an empty picture
    // alike.
    static bool decodes(const std::string& name) {
        std::vector<uint8_t> bytes;
        if (!eng::FileUtils::getInstance()->getData(name, 0, bytes)) return false;
        eng::Image img;
        return img.decode(bytes.data(), bytes.size()) && !img.empty();
    }
};

}  // namespace

TEST_F(EngineLoad, PicturesDecodeThroughTheAssetReader) {
    for (const auto& l : listed()) {
        if (l.kind == "image") {
            EXPECT_TRUE(decodes(l.path)) << l.path;
        }
    }
    EXPECT_TRUE(gLog.empty()) << logText();
}

// Follows each description to the pictures it names, so a description that loads but points at a
// missing picture fails too.
TEST_F(EngineLoad, ExportsSheetsAndParticlesLoadCleanly) {
    for (const auto& l : listed()) {
        if (l.kind == "armature") {
            auto data = eng::ArmatureData::fromFile(l.path);
            ASSERT_TRUE(data) << l.path;
            EXPECT_FALSE(data->movements.empty()) << l.path;
            for (const auto& b : data->bones) {
                // A bone without a picture of its own has nothing to decode.
                if (b.setup.image.empty()) continue;
                EXPECT_TRUE(decodes(data->folder + b.setup.image)) << l.path << " " << b.setup.image;
            }
        } else if (l.kind == "frames") {
            auto sheet = eng::SpriteSheetData::fromFile(l.path);
            EXPECT_FALSE(sheet.frames.empty()) << l.path;
            EXPECT_TRUE(decodes(sheet.texturePath)) << sheet.texturePath;
        } else if (l.kind == "particle") {
            // Starts false, so a loader that leaves the flag untouched counts as a failure.
            bool ok = false;
            eng::ParticleConfig::fromFile(l.path, &ok);
            EXPECT_TRUE(ok) << l.path;
        }
    }
    EXPECT_TRUE(gLog.empty()) << logText();
}

TEST_F(EngineLoad, TheLockInvitesForEverAndOpensOnce) {
    auto lock = eng::ArmatureData::fromFile("front2/ani_lv-unlock.ExportJson");
    ASSERT_TRUE(lock);
    const auto* invite = lock->movement("ani_lv-unlock_1");
    const auto* open = lock->movement("ani_lv-unlock_0");
    // Both movements must exist before their loop flags are read through the pointers.
    ASSERT_TRUE(invite && open);
    EXPECT_TRUE(invite->loop);
    EXPECT_FALSE(open->loop);
}
