/*
 * Checks how FileUtils writes to a path that a person named, which may be a regular file, a link,
 * a device or a pipe. Regular files are replaced whole by a new file, links are followed to their
 * target, and pipes and devices are written in place. Paths that can't take a file are refused
 * with a reason. The fixture works in a folder of its own per process and counts its entries, so a
 * temporary file left behind shows up as a wrong count. The last test covers the removal of
 * temporaries from runs that were killed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/storage/FileUtils.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class NamedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(PAIRBURST_BINARY_DIR) / "tmp" / ("named-" + std::to_string(::getpid()));
        // A folder left by an earlier run with the same process id would upset the entry counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Reads up to the end of the file. On a pipe, the open waits until a writer opens the other
    // end, which the pipe test relies on.
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool write(const fs::path& p, const std::string& text, std::string& error) {
        return FileUtils::writeNamedFile(p.string(), text.data(), text.size(), error);
    }
    // Only the names the test made: no temporary file is left behind.
    std::size_t entries() const {
        // Links, pipes and subfolders count as one entry each, and nothing below a subfolder is
        // counted.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    fs::path dir;
};

}  // namespace

TEST_F(NamedFileTest, RegularFilesAndNewNamesAreReplacedWhole) {
    std::string error;
    const fs::path file = dir / "state.json";
    ASSERT_TRUE(write(file, "first", error)) << error;
    EXPECT_EQ(read(file), "first");
    ::chmod(file.c_str(), 0600);
    struct stat before;
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    ASSERT_TRUE(write(file, "second", error)) << error;
    struct stat after;
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(read(file), "second");
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file renamed over the old one";
    // The mask removes the file type bits and keeps the permission bits. The 0600 was set between
    // the two writes, so the new file must have taken it from the old one.
    EXPECT_EQ(after.st_mode & 07777, 0600u) << "the file keeps its rights";
    EXPECT_EQ(entries(), 1u);
    EXPECT_EQ(FileUtils::namedFileProblem(file.string()), "");
}

TEST_F(NamedFileTest, LinksStayLinksAndTheirTargetIsWritten) {
    std::string error;
    const fs::path target = dir / "target.png", link = dir / "link.png";
    std::ofstream(target) << "old";
    // A relative target is resolved from the folder of the link, not from the working directory.
    fs::create_symlink("target.png", link);
    ASSERT_TRUE(write(link, "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(target), "new");

    // A link to a name that does not exist yet makes that name.
    const fs::path dangling = dir / "dangling.json";
    fs::create_symlink("made.json", dangling);
    ASSERT_TRUE(write(dangling, "made", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(read(dir / "made.json"), "made");

    // A link to a device is written through, never replaced.
    const fs::path toNull = dir / "null.json";
    fs::create_symlink("/dev/null", toNull);
    ASSERT_TRUE(write(toNull, "gone", error)) << error;
    EXPECT_TRUE(fs::is_symlink(toNull));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // The five are target.png, link.png, dangling.json, made.json and null.json; a sixth would be
    // a leftover temporary.
    EXPECT_EQ(entries(), 5u);
}

TEST_F(NamedFileTest, PipesAndDevicesAreWrittenInPlace) {
    std::string error;
    ASSERT_TRUE(write("/dev/null", "nothing", error)) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(fs::exists("/dev/null.tmp"));

    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody reads it: refused at once rather than waiting for ever.
    EXPECT_FALSE(write(fifo, "lost", error));
    EXPECT_NE(error.find("nothing reads"), std::string::npos) << error;

    std::string received;
    // Reads in another thread, because opening a pipe for reading waits for a writer and would
    // block the test here.
    std::thread reader([&] { received = read(fifo); });
    // The reader's open completes once a writer opens; retry until it is there.
    bool ok = false;
    // Until the reader has started its open, a write is refused as above. Up to 500 tries with
    // pauses of 10 ms allow it about five seconds.
    for (int i = 0; i < 500 && !ok; ++i) {
        ok = write(fifo, "through the pipe", error);
        if (!ok) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Waits for the reader to finish, as received belongs to that thread until then.
    reader.join();
    EXPECT_TRUE(ok) << error;
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(NamedFileTest, RefusesWhatCannotTakeAFile) {
    // Serves as a parent that is not a folder in the third case, and must keep its content through
    // the refused writes.
    std::ofstream(dir / "plain") << "x";
    const struct {
        fs::path path;
        const char* says;
    } cases[] = {
        {dir, "is a folder"},
        {dir / "missing" / "state.json", "no folder"},
        {dir / "plain" / "state.json", "is not a folder"},
        {"", "no file name"},
    };
    for (const auto& c : cases) {
        const std::string problem = FileUtils::namedFileProblem(c.path.string());
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.path << ": " << problem;
        std::string error;
        EXPECT_FALSE(write(c.path, "x", error)) << c.path;
        // The write gives the same words as namedFileProblem(), so a caller can ask beforehand and
        // show the same reason.
        EXPECT_EQ(error, problem);
    }
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(read(dir / "plain"), "x");
}

// A temporary is recognised by its whole name: a file name, then ".tmp-pairburst-", a number, a
// dash and a number up to the end. The kept names each miss a part of that: "a.tmp-pairburst-1-"
// has no second number, "b.tmp-pairburst-1-2x" goes on after it, and ".tmp-pairburst-3-4" has no
// file name in front.
TEST_F(NamedFileTest, TemporariesLeftByAKilledRunAreRemovedAndNothingElse) {
    // What a run killed in the middle of an atomic write leaves, beside names that only look alike.
    const std::string left[] = {"data.json.tmp-pairburst-4242-0", "data.json.bak.tmp-pairburst-17-3",
                                "UserDefault.json.tmp-pairburst-9-12"};
    // Among them a person's own file whose name has the same shape without the game's word.
    const std::string kept[] = {"data.json",          "data.json.tmp",           "notes.tmp-2024-05",
                                "a.tmp-pairburst-1-", "a.tmp-pairburst--1",      "b.tmp-pairburst-1-2x",
                                "notes.tmp-pairburst", ".tmp-pairburst-3-4"};
    for (const auto& n : left) std::ofstream(dir / n) << "half";
    for (const auto& n : kept) std::ofstream(dir / n) << "keep";
    fs::create_symlink(dir / "data.json", dir / "c.tmp-pairburst-5-5");  // a link is never ours: left alone
    // A folder is kept as well, even though its name fits the pattern completely.
    fs::create_directory(dir / "d.tmp-pairburst-6-6");
    // The result is the number of files removed: the three in left, without the link and the
    // folder.
    EXPECT_EQ(FileUtils::removeLeftTemporaries(dir.string()), 3);
    for (const auto& n : left) EXPECT_FALSE(fs::exists(dir / n)) << n;
    for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir / n)) << n;
    EXPECT_TRUE(fs::is_symlink(dir / "c.tmp-pairburst-5-5"));
    EXPECT_TRUE(fs::is_directory(dir / "d.tmp-pairburst-6-6"));
    // A fresh write leaves no temporary of its own behind.
    ASSERT_TRUE(FileUtils::writeFileAtomic((dir / "data.json").string(), "new", 3));
    // The link and the folder with fitting names are still there, so 0 shows both that they are
    // passed over again and that the atomic write left nothing.
    EXPECT_EQ(FileUtils::removeLeftTemporaries(dir.string()), 0);
}
