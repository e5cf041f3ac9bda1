#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LevelChecker.h"
#include "LevelFile.h"
#include "engine/base/Log.h"
#include "engine/storage/JsonParse.h"
#include "game/data/Data.h"
#include "game/data/Uncompress.h"

namespace fs = std::filesystem;

namespace {

// Level 1 of the shipped set as a document of its own: a level that checks clean.
Json::Value oneLevelDocument() {
    std::ifstream in(std::string(PAIRBURST_SOURCE_DIR) + "/content/levels/ovix_CN.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json::Value all = eng::parseJson(text, "shipped levels");
    Json::Value doc;
    doc["link"]["info"]["contentID"].append(1);
    doc["link"]["info"]["1"] = all["link"]["info"]["1"];
    doc["link"]["content"]["1"] = all["link"]["content"]["1"];
    return doc;
}

// A compressed data file whose length field's first byte is `first`: the field may claim more
// than the content (the rest inflates as zeros), so any first byte can be had.
std::vector<uint8_t> compressedStartingWith(const std::string& text, uint8_t first) {
    std::vector<uint8_t> file = Uncompress::compressData(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    uint32_t n = static_cast<uint32_t>(text.size());
    while ((n & 0xFF) != first) ++n;
    for (int i = 0; i < 4; ++i) file[static_cast<std::size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
    return file;
}

class LevelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pairburst-levelfile-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        eng::setLogSink([](const char*) {});
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        fs::remove_all(dir);
    }
    std::string put(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    std::string put(const std::string& name, const std::string& text) {
        return put(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    fs::path dir;
};

}  // namespace

TEST_F(LevelFileTest, CompressedFilesAreKnownByTheirFormatWhateverTheirFirstByte) {
    const std::string text = Data::styledText(oneLevelDocument());
    // Each of these first bytes also begins some JSON value: a number, a negative number, an
    // array, a string, true, null.
    for (char first : {'8', '0', '-', '[', '"', 't', 'n'}) {
        std::string path = put(std::string("first-") + first + ".json", compressedStartingWith(text, uint8_t(first)));
        Json::Value doc;
        std::string error;
        ASSERT_TRUE(LevelFile::load(path, doc, error)) << first << ": " << error;
        EXPECT_TRUE(LevelChecker::check(doc).empty()) << first;
        EXPECT_TRUE(doc["link"]["content"]["1"].isObject()) << first;
    }
    // The plain text of the same document still reads as plain JSON.
    Json::Value doc;
    std::string error;
    ASSERT_TRUE(LevelFile::load(put("plain.json", text), doc, error)) << error;
    EXPECT_TRUE(LevelChecker::check(doc).empty());
}

TEST_F(LevelFileTest, UnusableFilesAreRefusedWithAReason) {
    const std::string text = Data::styledText(oneLevelDocument());
    std::vector<uint8_t> damaged = compressedStartingWith(text, '8');
    damaged.resize(damaged.size() / 2);
    const std::string nested = std::string(1100, '[') + std::string(1100, ']');
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"1,100 nested brackets", put("nested.json", nested), "not JSON"},
        {"nested brackets, compressed",
         put("nested-z.json", Uncompress::compressData(reinterpret_cast<const uint8_t*>(nested.data()), nested.size())),
         "does not hold JSON"},
        {"a truncated compressed file", put("short.json", damaged), "damaged compressed"},
        {"a number, not a document", put("eight.json", "8"), "not a level document"},
        {"missing", (dir / "none.json").string(), "cannot open"},
    };
    for (const Case& c : cases) {
        Json::Value doc(1);
        std::string error;
        EXPECT_FALSE(LevelFile::load(c.path, doc, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(doc.isNull()) << c.name;
    }
}
