/*
 * Checks how the game's data folder is chosen from the environment and how folder paths are made
 * absolute. Scoped overrides of XDG_DATA_HOME and HOME set up each situation, then put the process
 * environment back for later tests.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "host/desktop/GameRunner.h"

namespace {

// Sets an environment variable (or unsets it with nullopt) for one scope.
class EnvVar {
public:
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. The name is kept as a bare pointer, so it must outlive the object; string literals
    // do.
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(DataPaths, TheDefaultDataFolderIsAbsoluteEvenWithoutHome) {
    EnvVar xdg("XDG_DATA_HOME", std::nullopt);
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_TRUE(pw && pw->pw_dir);
    const struct {
        std::optional<std::string> home;
        std::string expected;
    } cases[] = {
        {std::nullopt, std::string(pw->pw_dir) + "/.local/share/pairburst"},
        {"", std::string(pw->pw_dir) + "/.local/share/pairburst"},
        {"/home/player", "/home/player/.local/share/pairburst"},
    };
    for (const auto& c : cases) {
        EnvVar home("HOME", c.home);
        const std::string dir = GameRunner::defaultDataDir();
        // The expected path goes through absoluteDir too, so the spelling of the account's home
        // folder cannot cause a mismatch.
        EXPECT_EQ(dir, GameRunner::absoluteDir(c.expected)) << c.home.value_or("(unset)");
        EXPECT_EQ(dir.front(), '/');
    }
    // A relative XDG_DATA_HOME is not a base folder; the home one is used.
    EnvVar relativeXdg("XDG_DATA_HOME", "relative/share");
    // Overrides unwind in reverse order, so the inner XDG_DATA_HOME is undone before the outer one
    // restores the original.
    EnvVar home("HOME", "/home/player");
    EXPECT_EQ(GameRunner::defaultDataDir(), "/home/player/.local/share/pairburst");
}

TEST(DataPaths, RelativeFoldersAreTakenFromTheCurrentFolder) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(GameRunner::absoluteDir("data"), cwd + "/data");
    EXPECT_EQ(GameRunner::absoluteDir("./a/../data/"), cwd + "/data");
    EXPECT_EQ(GameRunner::absoluteDir("/tmp/x/"), "/tmp/x");
    // An empty path means the current folder itself, with no slash added.
    EXPECT_EQ(GameRunner::absoluteDir(""), cwd);
}
