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
#include "engine/frames/SpriteSheetData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "tools/assetgen/Output.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> gLog;
void capture(const char* line) { gLog.push_back(line); }

struct Listed {
    std::string kind, path;
    std::vector<std::string> words;
};

std::vector<Listed> listed() {
    std::vector<Listed> out;
    std::ifstream f(fs::path(PAIRBURST_SOURCE_DIR) / "tools/assetgen/names.txt");
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream w(line.substr(0, line.find('#')));
        Listed l;
        if (!(w >> l.kind >> l.path)) continue;
        std::string word;
        while (w >> word) l.words.push_back(word);
        out.push_back(l);
    }
    return out;
}

class EngineLoad : public ::testing::Test {
protected:
    void SetUp() override {
        auto* fu = eng::FileUtils::getInstance();
        fu->addSearchPath((fs::path(PAIRBURST_BINARY_DIR) / "assets").string() + "/", true);
        CEncrpyDecrpyMgr::installAssetDecoder();
        gLog.clear();
        eng::setLogSink(capture);
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        eng::AutoreleasePool::instance().drain();  // the property-list values, as a frame would
    }
    static std::string logText() {
        std::string all;
        for (const auto& l : gLog) all += l + "\n";
        return all;
    }
    static eng::Image picture(const std::string& name) {
        std::vector<uint8_t> bytes;
        eng::Image img;
        if (eng::FileUtils::getInstance()->getData(name, 0, bytes)) img.decode(bytes.data(), bytes.size());
        return img;
    }
    static bool decodes(const std::string& name) { return !picture(name).empty(); }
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

TEST_F(EngineLoad, ExportsSheetsAndParticlesLoadCleanly) {
    for (const auto& l : listed()) {
        if (l.kind == "armature") {
            auto data = eng::ArmatureData::fromFile(l.path);
            ASSERT_TRUE(data) << l.path;
            EXPECT_FALSE(data->movements.empty()) << l.path;
            for (const auto& b : data->bones) {
                if (b.setup.image.empty()) continue;
                EXPECT_TRUE(decodes(data->folder + b.setup.image)) << l.path << " " << b.setup.image;
            }
        } else if (l.kind == "frames") {
            auto sheet = eng::SpriteSheetData::fromFile(l.path);
            EXPECT_FALSE(sheet.frames.empty()) << l.path;
            EXPECT_TRUE(decodes(sheet.texturePath)) << sheet.texturePath;
        } else if (l.kind == "particle") {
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
    ASSERT_TRUE(invite && open);
    EXPECT_TRUE(invite->loop);
    EXPECT_FALSE(open->loop);
}

// Buttons a dialog lines up in a row, with the distance between their centres: neighbours must
// not overlap, or one tap lands on two buttons.
TEST_F(EngineLoad, ButtonsInARowFitTheirSpacing) {
    struct Row {
        const char* left;
        const char* right;
        int spacing;
    };
    const Row rows[] = {
        {"new/new_pause_home_btn_0.png", "new/new_pause_resume_btn_0.png", 120},
        {"new/new_pause_resume_btn_0.png", "new/new_pause_restart_btn_0.png", 120},
        {"new/new_pause_home_btn_1.png", "new/new_pause_resume_btn_1.png", 120},
        {"new/new_pause_resume_btn_1.png", "new/new_pause_restart_btn_1.png", 120},
        {"gameover2/restart_btn_0.png", "gameover2/next_btn_0CH.png", 220},
        {"gameover2/gameover_shop_btn_0.png", "gameover2/overRestart_btn_0CH.png", 230},
    };
    for (const auto& r : rows) {
        eng::Image a = picture(r.left), b = picture(r.right);
        ASSERT_FALSE(a.empty() || b.empty()) << r.left << " " << r.right;
        EXPECT_LE((a.width + b.width) / 2, r.spacing) << r.left << " " << r.right;
    }
}

// The result screen starts each hit star 228 below its empty slot and leaves the animation in
// place: the star must end in the slot, gold and at its own size.
TEST_F(EngineLoad, AnEarnedStarEndsVisibleInItsSlot) {
    auto hit = eng::ArmatureData::fromFile("gameover2/ani_hitStar.ExportJson");
    ASSERT_TRUE(hit);
    const auto* m = hit->movement("ani_hitStar_0");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->loop);
    int star = hit->boneIndex("star");
    ASSERT_GE(star, 0);
    eng::BonePose end = m->poseAt(hit->bones, static_cast<std::size_t>(star), static_cast<float>(m->duration));
    EXPECT_NEAR(end.y, 228.f, 1.f);
    EXPECT_NEAR(end.x, 0.f, 1.f);
    EXPECT_NEAR(end.scaleX, 1.f, 0.05f);
    EXPECT_GT(end.opacity, 250.f);
    EXPECT_TRUE(end.visible);
}

// The new-record stamp lands centred 50 right of and 5 above the score's centre; a four-digit
// score (about 140 x 50 there) must stay clear of its ink.
TEST_F(EngineLoad, TheNewRecordStampKeepsOffTheScore) {
    eng::Image stamp = picture("gameover2/new_record.png");
    ASSERT_FALSE(stamp.empty());
    int cx = stamp.width / 2 - 50, cy = stamp.height / 2 + 5;  // the score's centre, rows from the top
    int inked = 0;
    for (int y = cy - 25; y < cy + 25; ++y)
        for (int x = cx - 70; x < cx + 70; ++x)
            if (stamp.pixel(x, y).a > 16) ++inked;
    EXPECT_EQ(inked, 0);
    int total = 0;
    for (int y = 0; y < stamp.height; ++y)
        for (int x = 0; x < stamp.width; ++x)
            if (stamp.pixel(x, y).a > 16) ++total;
    EXPECT_GT(total, 2000);  // and there is a stamp at all
}

// The fever look stays up for as long as the combo holds, so its movement loops.
TEST_F(EngineLoad, TheFeverLookLoops) {
    auto fever = eng::ArmatureData::fromFile("action2/ani_tenCombo2.ExportJson");
    ASSERT_TRUE(fever);
    const auto* m = fever->movement("ani_tenCombo2_0");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->loop);
}

// The dense set is the design set drawn twice as large: every dense picture has a design twin of
// exactly half its size each way (so the design's frame rectangles and layouts fit it in
// points), and every listed picture but the largest has a dense twin.
TEST_F(EngineLoad, EveryDensePictureIsItsDesignTwinAtTwiceTheSize) {
    const fs::path assets = fs::path(PAIRBURST_BINARY_DIR) / "assets";
    const fs::path dense = assets / "hd";
    ASSERT_TRUE(fs::is_directory(dense));
    std::size_t count = 0;
    for (const auto& e : fs::recursive_directory_iterator(dense)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), dense).generic_string();
        const auto ext = e.path().extension();
        EXPECT_TRUE(ext == ".png" || ext == ".jpg") << "only pictures in the dense set: " << rel;
        eng::Image big = picture("hd/" + rel), small = picture(rel);
        ASSERT_FALSE(big.empty()) << rel;
        ASSERT_FALSE(small.empty()) << "no design twin for " << rel;
        EXPECT_EQ(big.width, 2 * small.width) << rel;
        EXPECT_EQ(big.height, 2 * small.height) << rel;
        ++count;
    }
    for (const auto& l : listed()) {
        if (l.kind != "image") continue;
        eng::Image design = picture(l.path);
        const bool large = design.width * design.height > art::kDenseLargestPicture;
        EXPECT_EQ(fs::exists(dense / l.path), !large) << l.path << (large ? " is too large" : " has no twin");
    }
    EXPECT_GT(count, 0u);
    EXPECT_TRUE(gLog.empty()) << logText();
}
