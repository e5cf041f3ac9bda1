#include <filesystem>

#include "StoreFixture.h"
#include "game/data/DocSchema.h"
#include "game/data/JsonRead.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> asideFiles(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("data.json.corrupt-", 0) == 0) out.push_back(e.path().string());
    return out;
}
}  // namespace

TEST_F(StoreTest, FlushKeepsThePreviousGoodFileAsBackup) {
    change([](Json::Value& v) { v["items"]["coin"] = 1; });
    EXPECT_FALSE(fs::exists(dir.save("data.json.bak")));  // nothing to keep on the first write
    std::vector<uint8_t> first = readBytes(dir.save("data.json"));
    change([](Json::Value& v) { v["items"]["coin"] = 2; });
    EXPECT_EQ(readBytes(dir.save("data.json.bak")), first);
    EXPECT_FALSE(fs::exists(dir.save("data.json.tmp")));
    EXPECT_EQ(reopen()->getItemsCountByName("coin"), 2);
}

TEST_F(StoreTest, FlushInterruptedBeforeTheRenameLeavesTheOldSaveReadable) {
    change([](Json::Value& v) { v["items"]["coin"] = 7; });
    // What a crash between writing the temporary file and renaming it leaves behind.
    writeBytes(dir.save("data.json.tmp"), encoded("{\"items\": {\"coin\": 99"));
    EXPECT_EQ(reopen()->getItemsCountByName("coin"), 7);
}

TEST_F(StoreTest, DamagedSaveFallsBackToTheBackupAndIsMovedAside) {
    change([](Json::Value& v) { v["items"]["coin"] = 5; });
    change([](Json::Value& v) { v["items"]["coin"] = 6; });
    const std::vector<uint8_t> damaged = {0x13, 0x37, 0x00, 0xFF, 0x42};
    writeBytes(dir.save("data.json"), damaged);

    GlobalData* g = reopen();
    EXPECT_EQ(g->getItemsCountByName("coin"), 5);
    EXPECT_TRUE(logged("data.json.bak"));
    std::vector<std::string> aside = asideFiles(dir.save(""));
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), damaged);

    // The restored document becomes the file again; the backup is not replaced by the damage.
    ASSERT_TRUE(g->flush());
    EXPECT_EQ(reopen()->getItemsCountByName("coin"), 5);
}

TEST_F(StoreTest, DamagedSaveWithoutBackupIsKeptAsideBeforeAFirstRun) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool keptAside;
    } cases[] = {
        {"random bytes", {0xDE, 0xAD, 0xBE, 0xEF, 0x01}, true},
        {"plain text, not encoded", bytesOf("{\"items\": {\"coin\": 3}}"), true},
        {"not an object", encoded("[1, 2, 3]"), true},
        {"truncated", encoded("{\"items\": {\"coin\""), true},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir.save(""));
        fs::create_directories(dir.save(""));
        writeBytes(dir.save("data.json"), c.bytes);
        GlobalData* g = reopen();
        EXPECT_EQ(g->getItemsCountByName("power"), 10) << c.name;
        std::vector<std::string> aside = asideFiles(dir.save(""));
        ASSERT_EQ(aside.size(), c.keptAside ? 1u : 0u) << c.name;
        if (c.keptAside) {
            EXPECT_EQ(aside[0], dir.save("data.json.corrupt-" + std::to_string(kNow))) << c.name;
            EXPECT_EQ(readBytes(aside[0]), c.bytes) << c.name;
        }
        ASSERT_TRUE(g->flush()) << c.name;
        EXPECT_EQ(reopen()->getItemsCountByName("power"), 10) << c.name;
    }
}

TEST_F(StoreTest, FailedWriteIsLoggedAndReported) {
    GlobalData* g = GlobalData::Instance();
    fs::remove_all(dir.save(""));
    writeBytes(dir.save("").substr(0, dir.save("").size() - 1), {'x'});  // a file where the folder was
    EXPECT_FALSE(g->flush());
    EXPECT_TRUE(logged("could not write"));
    EXPECT_EQ(g->getItemsCountByName("power"), 10);  // the document in memory stays current
}

TEST_F(StoreTest, WronglyTypedPartsOfALoadedSaveAreRepaired) {
    writeSave(R"({"items": {"coin": "lots", "gems": 4, "vip": "yes", "powerCD": [1]},
                  "level": {"1": 3, "2": {"star": {"x": 1}, "bestScore": 10}},
                  "guide": 5, "tenLevel": {"file_name": 7, "timeStamp": 1798000000},
                  "checkIns": {"reward": [1]}, "stars": null})");
    GlobalData* g = GlobalData::Instance();
    const Json::Value& v = g->saveDocument();
    EXPECT_EQ(v["items"]["coin"], 0);
    EXPECT_EQ(v["items"]["gems"], 4);
    EXPECT_EQ(v["items"]["vip"], "yes");  // presence only
    EXPECT_EQ(v["items"]["powerCD"], 0);
    EXPECT_FALSE(v["level"].isMember("1"));
    EXPECT_EQ(v["level"]["2"]["star"], 0);
    EXPECT_EQ(v["level"]["2"]["bestScore"], 10);
    EXPECT_FALSE(v.isMember("guide"));
    EXPECT_FALSE(v["tenLevel"].isMember("file_name"));
    EXPECT_EQ(v["tenLevel"]["timeStamp"], 1798000000);
    EXPECT_FALSE(v["checkIns"].isMember("reward"));
    EXPECT_EQ(g->getLvStarCount(1), -1);
    EXPECT_EQ(g->getLvStarCount(2), 0);
    // Writers can now index every container they expect without a type fault.
    change([](Json::Value& s) {
        s["guide"]["2"] = 1;
        s["level"]["1"]["star"] = 1;
        s["checkIns"]["reward"]["1"] = 2;
    });
    EXPECT_TRUE(g->isUseItemsGuide());
}

TEST(DocSchema, PatternsAndFirstRunRows) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"level.#.star", "level.12.star", true}, {"level.#.star", "level.a.star", false},
        {"level.#", "level.12.star", false},     {"items.*", "items.coin", true},
        {"items.*", "items", false},             {"#", "", false},
    };
    for (auto [pattern, path, match] : cases) EXPECT_EQ(DocSchema::pathMatches(pattern, path), match) << pattern << " " << path;
    EXPECT_EQ(DocSchema::findSaveEntry("items.vip")->kind, DocSchema::Kind::Presence);
    EXPECT_EQ(DocSchema::findSaveEntry("items.scroll_power_cd")->kind, DocSchema::Kind::Time);
    EXPECT_EQ(DocSchema::findSaveEntry("level.7")->kind, DocSchema::Kind::Object);
    EXPECT_EQ(DocSchema::findSaveEntry("nothing"), nullptr);
    int items = 0;
    for (const auto& e : DocSchema::saveEntries())
        if (e.firstRun && std::string(e.path).rfind("items.", 0) == 0) ++items;
    EXPECT_EQ(items, 14);
}
