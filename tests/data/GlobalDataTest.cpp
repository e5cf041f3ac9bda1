/*
 * Runs the store against files in a test directory: first start, restart, damaged saves, level
 * documents and the shipped content. The store is a single shared instance that loads its save
 * when it starts, so a test that prepares a save calls GlobalData::Clean(), writes the file and
 * only then asks for Instance(). Tests that check persistence go through reopen() and look at the
 * fresh instance. Log lines serve as evidence of which path was taken, and loops that check them
 * clear the log on each pass.
 */
#include <algorithm>
#include <filesystem>

#include "StoreFixture.h"
#include "game/data/JsonText.h"
#include "game/data/DocSchema.h"
#include "game/core/JsonRead.h"
#include "game/rules/board/LevelSetup.h"
#include "game/rules/daily/LuckySpinRules.h"
#include "game/rules/level/ItemRules.h"
#include "game/rules/map/LevelRecords.h"
#include "game/rules/map/TenLvRules.h"
#include "game/rules/shop/ItemCatalog.h"
#include "game/ui/SaveChanges.h"

namespace fs = std::filesystem;

namespace {
Json::Value parse(const std::string& text) {
    Json::Value v;
    JsonText::parse(text, v);
    return v;
}
}  // namespace

TEST_F(StoreTest, FirstRunDocumentStaysInMemoryUntilTheFirstFlush) {
    GlobalData* g = GlobalData::Instance();
    // The whole document is compared, so a field added to or dropped from the first-run save has
    // to be changed here too.
    EXPECT_EQ(g->saveDocument(), parse(R"({
        "items": {"find": 0, "fire": 0, "refresh": 0, "bomb": 0, "coin": 0, "gems": 0, "power": 10,
                  "powerCD": 0, "buff_addTime": 0, "buff_ovix": 0, "buff_easy": 0,
                  "scroll_passLv": 0, "scroll_tenLv": 0, "scroll_power": 0},
        "level": {"1": {"star": 0}}, "stars": 0, "totalStar": 0, "totalScore": 0, "alltime": 0})"));
    EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "power"), 10);
    EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "coin"), 0);
    EXPECT_FALSE(ItemRules::isVip(g->saveDocument()));
    EXPECT_EQ(LevelRecords::getLvStarCount(g->saveDocument(), 1), 0);
    // Level 1 is recorded without stars and gives 0, while level 2 has no record and gives -1.
    // Callers can tell the two apart.
    EXPECT_EQ(LevelRecords::getLvStarCount(g->saveDocument(), 2), -1);
    EXPECT_EQ(g->savePath(), dir.save("data.json"));
    EXPECT_EQ(g->saveState()["path"], dir.save("data.json"));
    EXPECT_EQ(g->saveState()["document"], g->saveDocument());
    // Starting and reading must not create the file; the flush below is what does.
    EXPECT_FALSE(fs::exists(dir.save("data.json")));

    ASSERT_TRUE(g->flush());
    const std::vector<uint8_t> text = encoded(g->getSaveText());
    const std::vector<uint8_t> file = readBytes(dir.save("data.json"));
    ASSERT_GT(file.size(), text.size());
    EXPECT_TRUE(std::equal(text.begin(), text.end(), file.begin()));  // the encoded text, then its check
    // Kept as a copy, so the comparison does not depend on the store that reopen() replaces.
    Json::Value before = g->saveDocument();
    EXPECT_EQ(reopen()->saveDocument(), before);
}

TEST_F(StoreTest, SaveWritePatternSurvivesARestart) {
    change([](Json::Value& v) {
        v["items"]["coin"] = 25;
        v["level"]["2"]["star"] = 3;
        v["tenLevel"]["3"]["star"] = 1;
        v["level"]["2"]["lock"] = 1;
    });
    GlobalData* g = reopen();
    const Json::Value& save = g->saveDocument();
    EXPECT_EQ(ItemRules::getItemsCountByName(save, "coin"), 25);
    EXPECT_EQ(LevelRecords::getLvStarCount(save, 2), 3);
    EXPECT_EQ(LevelRecords::getLvLock(save, 2), 1);
    // A missing lock reads as 0, unlike missing stars, which read as -1.
    EXPECT_EQ(LevelRecords::getLvLock(save, 1), 0);
    EXPECT_EQ(LevelRecords::getTenLvStarCount(save, 3), 1);
    EXPECT_EQ(LevelRecords::getTenLvStarCount(save, 4), -1);
    // The dictionary mirror is rebuilt from the same document.
    EXPECT_EQ(g->getDataJsonDic()->dictForKey("items")->intForKey("coin"), 25);
}

TEST_F(StoreTest, SaveTimesAreReadAsSixtyFourBits) {
    // The second stamp is above 2147483647, the largest signed 32-bit value, so reading it through
    // an int at any step would change it.
    for (const int64_t stamp : {int64_t{kNow}, int64_t{4102444790}}) {  // 2100: past the 32-bit end of time
        eng::Clock::setFixedStart(stamp + 10);  // a stamp far ahead would be settled at start
        GlobalData::Clean();
        // Written after Clean() and before Instance(), because the store reads the save when it
        // starts.
        writeSave("{\"items\": {\"scroll_power_cd\": " + std::to_string(stamp) + "}, \"tenLevel\": {\"timeStamp\": " +
                  std::to_string(stamp) + "}}");
        GlobalData* g = GlobalData::Instance();
        EXPECT_EQ(g->getSaveTime({"tenLevel", "timeStamp"}), stamp);
        EXPECT_EQ(g->getSaveTime({"items", "scroll_power_cd"}), stamp);
    }
    writeSave("{\"items\": {}}");
    GlobalData* g = reopen();
    EXPECT_EQ(g->getSaveTime({"tenLevel", "timeStamp"}), 0);
    // The path runs on past the point where the document ends. That gives 0, the same as a missing
    // stamp, and not an error.
    EXPECT_EQ(g->getSaveTime({"items", "scroll_power_cd", "deeper"}), 0);
}

TEST_F(StoreTest, UnparsableSaveTextIsNeverWrittenOverByTheDailyReset) {
    GlobalData* g = GlobalData::Instance();
    g->saveDataToDisk("{ not json");
    EXPECT_TRUE(logged("---*** Error:data read error! ***---"));
    // Text that does not parse leaves both views of the save empty, while the text itself is kept
    // as it was given.
    EXPECT_TRUE(g->getDataJsonValue().isNull());
    EXPECT_EQ(g->getDataJsonDic()->count(), 0u);
    // The daily reset reads the save text afresh: what does not parse is never written over.
    EXPECT_FALSE(SaveChanges::apply(LuckySpinRules::cleanLuckySpinData(g->getDataJsonValue(), eng::Clock::now())));
    EXPECT_EQ(g->getSaveText(), "{ not json");
}

TEST_F(StoreTest, LevelDocumentsAndTheirFailures) {
    // Two levels are listed but only level 1 has settings, so the checks below can tell the count,
    // which comes from the list, from what is really there.
    const std::string regular = R"J({"link": {"info": {"contentID": [1, 2], "1": {"time": 80}},
                                             "content": {"1": {"(1,1)": {"id": 3}}}}})J";
    writeBytes(dir.asset("game/ovix_CN.json"), compressed(regular));
    writeBytes(dir.asset("game/ten_1.json"),
               compressed(R"({"link": {"info": {"contentID": [1, 2, 3], "1": {"time": 60}}}})"));
    // Raw bytes in place of compressed data, so the read fails before there is any JSON to parse.
    writeBytes(dir.asset("game/broken.json"), bytesOf("not compressed"));
    GlobalData* g = GlobalData::Instance();

    EXPECT_FALSE(g->readGameJsonData());  // no file name yet
    g->setGameDataFileName(DocSchema::kRegularLevelFile);
    ASSERT_TRUE(g->readGameJsonData());
    EXPECT_TRUE(logged("---*** read data success! ***---"));
    EXPECT_EQ(LevelSetup::levelCount(g->getGameJsonValue()), 2);
    g->setGameDataFileName("game/missing.json");
    EXPECT_FALSE(g->readGameJsonData());
    EXPECT_TRUE(logged("---*** read data failed! ***---"));
    EXPECT_EQ(LevelSetup::levelCount(g->getGameJsonValue()), 2);  // kept

    EXPECT_FALSE(g->readTenLvGameData("", ""));
    EXPECT_TRUE(g->readTenLvGameData("", "game/ten_1.json"));
    // A missing file and an unreadable one must both leave the challenge read before in place,
    // with its 3 levels.
    for (const char* bad : {"game/missing.json", "game/broken.json"}) {
        EXPECT_FALSE(g->readTenLvGameData("", bad)) << bad;
        EXPECT_EQ(LevelSetup::levelCount(g->getTenLvJsonValue()), 3) << bad;
    }

    // Ten-level mode picks the challenge's document.
    EXPECT_EQ(g->getLevelInfo(1, false)->intForKey("time"), 80);
    EXPECT_NE(g->getLevelContent(1, false), nullptr);
    EXPECT_EQ(g->getLevelInfo(2, false), nullptr);
    // The two documents give level 1 different times, 80 and 60, so the value shows which one was
    // asked.
    EXPECT_EQ(g->getLevelInfo(1, true)->intForKey("time"), 60);
    // The challenge document has no content section, which gives null even though the level has
    // settings.
    EXPECT_EQ(g->getLevelContent(1, true), nullptr);
    EXPECT_EQ(g->getCurLevelDocDic(true), g->getTenLvJsonDic());
    // Comparing addresses shows that the store hands out its own document and not a copy.
    EXPECT_EQ(&g->getCurLevelDocValue(false), &g->getGameJsonValue());
    EXPECT_TRUE(LevelSetup::hasLevel(g->getCurLevelDocValue(false), 1));
    EXPECT_FALSE(LevelSetup::hasLevel(g->getCurLevelDocValue(false), 2));  // counted, but no settings

    EXPECT_TRUE(g->readTenLvGameData(R"({"link": {}})", "game/ten_1.json"));  // text wins
    // The file named in the same call lists 3 levels, so 0 can only come from the text.
    EXPECT_EQ(LevelSetup::levelCount(g->getTenLvJsonValue()), 0);
    EXPECT_FALSE(g->readGameJsonData("{"));
    // Given text that does not parse empties the document, whereas a missing file, as above, keeps
    // the old one.
    EXPECT_EQ(g->getGameJsonDic()->count(), 0u);
}

// The shipped documents, compressed as the build ships them, answer the store's queries.
TEST_F(StoreTest, ShippedContentLoads) {
    const std::string content = std::string(PAIRBURST_SOURCE_DIR) + "/content/";
    auto ship = [&](const std::string& from, const std::string& to) {
        std::vector<uint8_t> plain = readBytes(content + from);
        // ASSERT returns from the lambda only. The test itself goes on after a missing source file
        // and fails again at the checks that needed it.
        ASSERT_FALSE(plain.empty()) << from;
        writeBytes(dir.asset(to), Uncompress::compressData(plain.data(), plain.size()));
    };
    // Put in place before the store starts, since the config is read below without any call to
    // load it.
    ship("config.json", "game/config.json");
    ship("levels/ovix_CN.json", "game/ovix_CN.json");
    GlobalData* g = GlobalData::Instance();
    ASSERT_GT(g->getConfigDic()->count(), 0u);
    const Json::Value& config = g->getConfigValue();
    // These are the item names of the first-run save, except powerCD, which holds a time and not a
    // number of items.
    for (const char* item : {"find", "fire", "refresh", "bomb", "coin", "gems", "power", "buff_addTime", "buff_ovix",
                             "buff_easy", "scroll_passLv", "scroll_tenLv", "scroll_power"}) {
        // Every item name has its picture, and its name back, in the reward table.
        const RewardType type = ItemCatalog::getItemsTypeByName(item);
        EXPECT_EQ(ItemCatalog::getItemsInfoByType(config, type, "itemName"), item);
        EXPECT_FALSE(ItemCatalog::getItemsInfoByType(config, type, "img").empty()) << item;
    }
    EXPECT_GT(ItemRules::getItemsPriceByName(config, "find"), 0);
    g->setGameDataFileName(DocSchema::kRegularLevelFile);
    ASSERT_TRUE(g->readGameJsonData());
    int levels = LevelSetup::levelCount(g->getGameJsonValue());
    EXPECT_GT(levels, 0);
    // Levels are looked up by number from 1 to the count, so a gap in the numbering of the shipped
    // file fails here.
    for (int lv = 1; lv <= levels; ++lv) {
        ASSERT_NE(g->getLevelInfo(lv, false), nullptr) << lv;
        EXPECT_TRUE(LevelSetup::hasLevel(g->getGameJsonValue(), lv)) << lv;
        EXPECT_FALSE(LevelSetup::getBgFileNameByLv(config, lv, false).empty()) << lv;
    }
    // Looks for the section before its list, so a config without ten_lv fails the check below
    // instead of crashing on a null pointer.
    eng::Array* files = g->getConfigDic()->dictForKey("ten_lv")
                            ? g->getConfigDic()->dictForKey("ten_lv")->arrayForKey("tenlv_file")
                            : nullptr;
    ASSERT_NE(files, nullptr);
    for (std::size_t i = 0; i < files->count(); ++i) {
        std::string name = files->stringAt(i);  // "game/tenLv_N.json"
        // The config names the file as the game opens it, while the source folder has another
        // prefix: "game/tenLv_3.json" is taken from "levels/tenLv_3.json" and written under its
        // full name.
        ship("levels/" + name.substr(name.find('/') + 1), name);
        EXPECT_TRUE(g->readTenLvGameData("", name)) << name;
        // Each challenge file must list exactly ten levels.
        EXPECT_EQ(LevelSetup::levelCount(g->getTenLvJsonValue()), 10) << name;
    }
}

TEST_F(StoreTest, StampsLeftByAClockFarAheadAreTakenAsNowAtStart) {
    // A run with the clock in the year 9999 saved these; the next start has the real clock.
    constexpr int64_t kFar = 253402300799;
    const int64_t soon = kNow + 3600;  // a clock set back an hour: the stamps stay as they are
    struct Case {
        const char* path;
        int64_t stored;
        // Equal to the stored value where the stamp must be left alone, and kNow where it must be
        // brought back.
        int64_t loaded;
    } cases[] = {
        {"checkIns.timeStamp", kFar, kNow},
        {"items.powerCD", kFar, kNow},
        {"tenLevel.timeStamp", kFar, kNow},
        {"checkIns.timeStamp", soon, soon},
        {"items.powerCD", soon, soon},
        {"tenLevel.timeStamp", soon, soon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " stored as " + std::to_string(c.stored));
        // Each case needs a new start, because stamps are settled while the save loads, and an
        // empty log, because a warning from an earlier case would satisfy the check below.
        GlobalData::Clean();
        logLines().clear();
        Json::Value doc = DocSchema::firstRunDocument();
        // Splits the path at its dot: "items.powerCD" becomes the group "items" and the key
        // "powerCD".
        const std::string group = std::string(c.path).substr(0, std::string(c.path).find('.'));
        const std::string key = std::string(c.path).substr(group.size() + 1);
        doc[group][key] = Json::Int64(c.stored);
        if (group == "checkIns") {
            doc["checkIns"]["times"] = 1;
            doc["checkIns"]["reward"]["1"] = 1;
        }
        if (group == "tenLevel") doc["tenLevel"]["file_name"] = "game/tenLv_1.json";
        writeSave(Data::styledText(doc));
        GlobalData* g = GlobalData::Instance();
        EXPECT_EQ(g->getSaveTime({group.c_str(), key.c_str()}), c.loaded);
        // The warning must appear exactly when the stamp was changed, so an hour ahead passes
        // without a word.
        EXPECT_EQ(logged("lies ahead of the clock"), c.stored != c.loaded);
        // Brought back on disk too, so the next start does not meet it again.
        EXPECT_EQ(reopen()->getSaveTime({group.c_str(), key.c_str()}), c.loaded);
        // Back at now, the challenge's day starts over and is in force; an hour ahead it is not.
        if (group == "tenLevel") {
            // The instance is asked for again because reopen() has replaced the one g was taken
            // from.
            EXPECT_EQ(TenLvRules::isUsingScrollTenLv(GlobalData::Instance()->saveDocument(), kNow), c.stored == kFar);
        }
    }
}

TEST_F(StoreTest, LevelFilesAndTheSaveMustBePlainJson) {
    const std::string level = R"J({"link": {"info": {"contentID": [1], "1": {"time": 80}}, "content": {"1": {}}}})J";
    struct Case {
        const char* name;
        std::string text;
        // In the first case column 36 is the closing bracket right after the stray comma, the
        // first character that cannot be accepted there.
        const char* where;  // in the log line
    } cases[] = {
        {"a trailing comma", R"J({"link": {"info": {"contentID": [1,], "1": {"time": 80}}}})J", "Line 1, Column 36"},
        {"a comment", "// levels\n" + level, "Line 1, Column 1"},
        {"a second closing brace", level + "}", "Extra non-whitespace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::Clean();
        logLines().clear();
        writeBytes(dir.asset("game/bad.json"), compressed(c.text));
        GlobalData* g = GlobalData::Instance();
        EXPECT_FALSE(g->readTenLvGameData("", "game/bad.json"));
        EXPECT_TRUE(logged("game/bad.json is not readable JSON (* Line"));
        EXPECT_TRUE(logged(c.where));
        // The same text handed over directly must be refused as well, so the strictness does not
        // depend on reading from a file.
        EXPECT_FALSE(g->readGameJsonData(c.text));
    }

    // A save with something after its document is damage even with a matching check: it is
    // kept aside and the backup is played.
    GlobalData::Clean();
    // Saves a good document with a recognisable balance first, so that there is a backup to fall
    // back on.
    change([](Json::Value& v) { v["items"]["coin"] = 21; });
    Json::Value doc = GlobalData::Instance()->saveDocument();
    GlobalData::Clean();
    writeSave(Data::styledText(doc) + "}");
    // A first-run document would have 0 coins, so 21 rules out a fresh start. The damaged text
    // carries 21 too, which is why the log lines below are needed to show that it was refused.
    EXPECT_EQ(ItemRules::getItemsCountByName(GlobalData::Instance()->saveDocument(), "coin"), 21);
    EXPECT_TRUE(logged("is not readable JSON"));
    EXPECT_TRUE(logged("damaged save kept as"));
}
