/*
 * Checks that the settings store keeps values across a flush and a reload, and copes with damaged
 * files, a folder that cannot be written and a relative path. Each test works in its own temporary
 * folder. Purging the store drops the instance in memory, so the next getInstance has to read the
 * file; the tests rely on this to tell saved values from remembered ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run side by side out of each
        // other's files.
        dir = fs::path(PAIRBURST_BINARY_DIR) / "tmp" / ("userdefault-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        FileUtils::getInstance()->setWritablePath(dir.string());
        // An instance made earlier would still hold values from another folder, so it is dropped
        // after the path changes.
        UserDefault::purge();
    }
    void TearDown() override {
        UserDefault::purge();
        fs::remove_all(dir);
    }
    std::string fileText() {
        std::ifstream in(UserDefault::getInstance()->filePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeFile(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the purge makes the next getInstance load it.
        std::ofstream(UserDefault::getInstance()->filePath()) << text;
        UserDefault::purge();
    }
    fs::path dir;
};

}  // namespace

TEST_F(UserDefaultTest, ValuesSurviveAFlushAndAReload) {
    UserDefault* u = UserDefault::getInstance();
    EXPECT_TRUE(u->getBoolForKey("BGM", true));  // absent: the default
    u->setBoolForKey("BGM", false);
    u->setIntegerForKey("count", -7);
    u->setFloatForKey("volume", 0.25f);
    // The quote and the line break must be escaped in the file to come back unchanged.
    u->setStringForKey("name", "P\"air\n");
    ASSERT_TRUE(u->flush());
    UserDefault::purge();
    u = UserDefault::getInstance();
    EXPECT_FALSE(u->getBoolForKey("BGM", true));
    EXPECT_EQ(u->getIntegerForKey("count"), -7);
    EXPECT_FLOAT_EQ(u->getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(u->getStringForKey("name"), "P\"air\n");
    // Wrongly typed values read as the default; numbers convert.
    EXPECT_EQ(u->getStringForKey("count", "none"), "none");
    EXPECT_EQ(u->getIntegerForKey("name", 9), 9);
    // A number does convert: 0.25 becomes 0, not the default 9.
    EXPECT_EQ(u->getIntegerForKey("volume", 9), 0);
    EXPECT_TRUE(u->hasKey("name"));
    u->removeKey("name");
    EXPECT_FALSE(u->hasKey("name"));
}

TEST_F(UserDefaultTest, FlushWritesOnlyWhenSomethingChanged) {
    UserDefault* u = UserDefault::getInstance();
    u->setBoolForKey("FirstEnerGame", true);
    ASSERT_TRUE(u->flush());
    auto stamp = fs::last_write_time(u->filePath());
    // Set back an hour, so that even a write within the same clock tick would show as a changed
    // time.
    fs::last_write_time(u->filePath(), stamp - std::chrono::hours(1));
    UserDefault::purge();
    u = UserDefault::getInstance();
    u->setBoolForKey("FirstEnerGame", true);  // same value
    ASSERT_TRUE(u->flush());
    EXPECT_EQ(fs::last_write_time(u->filePath()), stamp - std::chrono::hours(1));
    EXPECT_NE(fileText().find("\"FirstEnerGame\" : true"), std::string::npos);
}

TEST_F(UserDefaultTest, DamagedFileLogsAndStartsEmpty) {
    // Cut-off JSON, valid JSON that is not an object, an empty file, and bytes that are no JSON at
    // all.
    for (const char* text : {"{\"BGM\": tru", "[1, 2]", "", "\x01\x02garbage"}) {
        writeFile(text);
        UserDefault* u = UserDefault::getInstance();
        EXPECT_TRUE(u->getBoolForKey("BGM", true)) << text;
        EXPECT_EQ(u->values().size(), 0u) << text;
        u->setBoolForKey("BGM", false);
        EXPECT_TRUE(u->flush());
        UserDefault::purge();
        // The default is true, so false can only have come from the file written after the damage.
        EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("BGM", true)) << text;
    }
}

TEST_F(UserDefaultTest, UnwritableFolderReportsFailure) {
    UserDefault* u = UserDefault::getInstance();
    u->setBoolForKey("BGM", true);
    fs::remove_all(dir);
    // A plain file in the folder's place makes the write fail even for a user whom permissions do
    // not stop.
    std::ofstream(dir.string()) << "a file where the folder was";
    EXPECT_FALSE(u->flush());
    fs::remove(dir);
}

TEST_F(UserDefaultTest, ARelativeFolderIsFoundAgainBesideAssetFolders) {
    // The writable folder named relative to the current folder, while asset folders are set:
    // the settings written there must be the ones read back.
    FileUtils* files = FileUtils::getInstance();
    const auto searchPaths = files->getSearchPaths();
    // The current folder and the search paths belong to the whole process and are put back below.
    // The checks in between are EXPECT, because a failing ASSERT would return before that.
    const fs::path cwd = fs::current_path();
    fs::create_directories(dir / "assets");
    fs::current_path(dir);
    files->setSearchPaths({(dir / "assets").string()});
    files->setWritablePath("data");
    EXPECT_EQ(files->getWritablePath(), (dir / "data").string() + "/");
    UserDefault* u = UserDefault::getInstance();
    u->setBoolForKey("BGM", false);
    EXPECT_TRUE(u->flush());
    UserDefault::purge();
    const bool bgm = UserDefault::getInstance()->getBoolForKey("BGM", true);
    fs::current_path(cwd);
    files->setSearchPaths(searchPaths);
    EXPECT_FALSE(bgm) << "the muted setting was read back";
}
