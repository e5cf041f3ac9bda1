/*
 * Drives the desktop host through the static HostBridge calls the game uses, once as a plain
 * desktop and once with the test store. The fixture installs a host whose callbacks read and
 * change its own fields, so a test sets the frame number by hand and sees exit requests as a
 * count. Leaderboard tests also write the file directly, to see how damaged content is read and
 * then replaced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/bridge/HostBridge.h"
#include "game/bridge/HostMethodRegistry.h"
#include "host/desktop/DesktopHost.h"

namespace {

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the cases of this file side by side.
        dir = std::filesystem::path(PAIRBURST_BINARY_DIR) / "tests" / "desktop-host" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left, since an old leaderboard file would add entries to the
        // maps compared below.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // The installed callbacks capture this fixture, so the host must be removed before the fixture
    // is destroyed.
    void TearDown() override { DesktopHost::uninstall(); }

    void install(bool testStore) {
        DesktopHostConfig c;
        c.testStore = testStore;
        c.writableDir = dir.string();
        c.screenWidth = [] { return 720; };
        c.screenHeight = [] { return 1280; };
        c.exitGame = [this] { ++exits; };
        // Reads the field at every call, so assigning to frame after install moves the host's
        // clock.
        c.frameNow = [this] { return frame; };
        DesktopHost::install(std::move(c));
    }

    std::filesystem::path dir;
    int exits = 0;
    int64_t frame = 0;
};

TEST_F(DesktopHostTest, PlainDesktopHasNoAdsStoreOrVideo) {
    install(false);
    EXPECT_EQ(HostBridge::GetScreenWidth(), 720);
    EXPECT_EQ(HostBridge::GetScreenHeight(), 1280);
    using namespace HostMethod;
    for (Id m : {GoogleShowNative, GoogleShowNativeWithControl, GoogleHasNative, GoogleShowIcon, GoogleShowBanner,
                 DoBilling, GetBillingStatus, PlayVideoAD, GetVideoADStatus, GetVideoADPlayStatus, GetNativeTime,
                 GoogleLB, GoogleShare, GoogleLike, GoogleShowMoreGame, GoogleShowInterstitial})
        EXPECT_FALSE(HostBridge::offers(m)) << m.name;
    EXPECT_TRUE(HostBridge::offers(GoogleUploadLB));
    EXPECT_EQ(HostBridge::GetBillingStatus(), 2);
    EXPECT_EQ(HostBridge::GetVideoADStatus(), 0);
    HostBridge::GoogleExitGame();
    EXPECT_EQ(exits, 1);
}

TEST_F(DesktopHostTest, LeaderboardUploadsLandInTheWritableFolder) {
    install(false);
    // The second argument becomes the key and the first its value: 1200 and then 1500 for key 0
    // leave 1500.
    HostBridge::GoogleUploadLB(1200, 0);
    HostBridge::GoogleUploadLB(9, 1);
    HostBridge::GoogleUploadLB(1500, 0);
    EXPECT_EQ(DesktopHost::readLeaderboard(dir.string()), (std::map<int, int>{{0, 1500}, {1, 9}}));

    // A damaged file is replaced, not trusted.
    std::ofstream(dir / DesktopHost::kLeaderboardFile) << "{\"0\": [tru";
    // The temporary stream above is closed at the end of its statement, so the whole text is on
    // disk before this read.
    EXPECT_TRUE(DesktopHost::readLeaderboard(dir.string()).empty());
    HostBridge::GoogleUploadLB(7, 1);
    // Key 0 is gone: the upload starts from an empty table when the old file cannot be read.
    EXPECT_EQ(DesktopHost::readLeaderboard(dir.string()), (std::map<int, int>{{1, 7}}));

    // So is one nested past the parser's limit: the win that uploads goes on.
    std::ofstream(dir / DesktopHost::kLeaderboardFile) << std::string(1100, '[') << std::string(1100, ']');
    EXPECT_TRUE(DesktopHost::readLeaderboard(dir.string()).empty());
    HostBridge::GoogleUploadLB(3, 0);
    EXPECT_EQ(DesktopHost::readLeaderboard(dir.string()), (std::map<int, int>{{0, 3}}));
}

TEST_F(DesktopHostTest, ALeaderboardFileThatIsNotJsonIsNotTrusted) {
    // In order: a trailing comma, an extra closing brace, a comment after the value, and a
    // repeated key. A lenient JSON reader could accept these.
    for (const char* text : {"{\"0\": 5,}", "{\"0\": 5}}", "{\"0\": 5} // best", "{\"0\": 5, \"0\": 9}"}) {
        SCOPED_TRACE(text);
        // Opening the stream truncates the file, so each text fully replaces the one before.
        std::ofstream(dir / DesktopHost::kLeaderboardFile) << text;
        EXPECT_TRUE(DesktopHost::readLeaderboard(dir.string()).empty());
    }
    std::ofstream(dir / DesktopHost::kLeaderboardFile) << "{\"0\": 5}\n";
    EXPECT_EQ(DesktopHost::readLeaderboard(dir.string()), (std::map<int, int>{{0, 5}}));
}

TEST_F(DesktopHostTest, TestStoreAnswersAfterItsDelayInFrames) {
    install(true);
    using namespace HostMethod;
    for (Id m : {GoogleLB, GoogleShare, GoogleLike})
        EXPECT_TRUE(HostBridge::offers(m)) << m.name;
    // Nothing to show on a desktop: their map buttons stay hidden.
    for (Id m : {GoogleShowMoreGame, GoogleShowInterstitial}) EXPECT_FALSE(HostBridge::offers(m)) << m.name;
    EXPECT_EQ(HostBridge::GetBillingStatus(), 2);  // nothing pending
    HostBridge::DoBilling("gems_1", 0.99, "Gems");
    // The purchase began at frame 0, so this is the last frame on which it is still pending,
    // reported as 0. One frame later the answer is 1.
    frame = DesktopHost::kBillingFrames - 1;
    EXPECT_EQ(HostBridge::GetBillingStatus(), 0);
    frame = DesktopHost::kBillingFrames;
    EXPECT_EQ(HostBridge::GetBillingStatus(), 1);
    EXPECT_EQ(HostBridge::GetBillingStatus(), 2);  // answered once

    EXPECT_EQ(HostBridge::GetVideoADStatus(), 1);
    HostBridge::PlayVideoAD();
    // The video starts at the current frame, not at 0, so its delay is added to the frame count
    // rather than assigned.
    frame += DesktopHost::kVideoFrames - 1;
    EXPECT_EQ(HostBridge::GetVideoADPlayStatus(), 0);
    ++frame;
    EXPECT_EQ(HostBridge::GetVideoADPlayStatus(), 1);
}

}  // namespace
