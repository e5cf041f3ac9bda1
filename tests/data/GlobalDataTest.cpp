#include <algorithm>
#include <filesystem>

#include "StoreFixture.h"
#include "game/data/JsonText.h"
#include "game/data/DocSchema.h"
#include "game/core/JsonRead.h"
#include "game/core/RunState.h"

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
    EXPECT_EQ(g->saveDocument(), parse(R"({
        "items": {"find": 0, "fire": 0, "refresh": 0, "bomb": 0, "coin": 0, "gems": 0, "power": 10,
                  "powerCD": 0, "buff_addTime": 0, "buff_ovix": 0, "buff_easy": 0,
                  "scroll_passLv": 0, "scroll_tenLv": 0, "scroll_power": 0},
        "level": {"1": {"star": 0}}, "stars": 0, "totalStar": 0, "totalScore": 0, "alltime": 0})"));
    EXPECT_EQ(g->getItemsCountByName("power"), 10);
    EXPECT_EQ(g->getItemsCountByName("coin"), 0);
    EXPECT_EQ(g->getItemsCountByName("vip"), 0);
    EXPECT_EQ(g->getLvStarCount(1), 0);
    EXPECT_EQ(g->getLvStarCount(2), -1);
    EXPECT_EQ(g->savePath(), dir.save("data.json"));
    EXPECT_EQ(g->saveState()["path"], dir.save("data.json"));
    EXPECT_EQ(g->saveState()["document"], g->saveDocument());
    EXPECT_FALSE(fs::exists(dir.save("data.json")));

    ASSERT_TRUE(g->flush());
    const std::vector<uint8_t> text = encoded(g->getSaveText());
    const std::vector<uint8_t> file = readBytes(dir.save("data.json"));
    ASSERT_GT(file.size(), text.size());
    EXPECT_TRUE(std::equal(text.begin(), text.end(), file.begin()));  // the encoded text, then its check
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
    EXPECT_EQ(g->getItemsCountByName("coin"), 25);
    EXPECT_EQ(g->getLvStarCount(2), 3);
    EXPECT_EQ(g->getLvLock(2), 1);
    EXPECT_EQ(g->getLvLock(1), 0);
    EXPECT_EQ(g->getTenLvStarCount(3), 1);
    EXPECT_EQ(g->getTenLvStarCount(4), -1);
}

TEST_F(StoreTest, ItemTypeNumbers) {
    const std::pair<const char*, int> table[] = {
        {"find", 1}, {"fire", 2}, {"refresh", 3}, {"bomb", 4}, {"coin", 7}, {"gems", 8}, {"power", 9},
        {"buff_addTime", 10}, {"buff_ovix", 11}, {"buff_easy", 12}, {"scroll_passLv", 13},
        {"scroll_tenLv", 14}, {"scroll_power", 15}, {"vip", 0}, {"", 0}, {"Find", 0},
    };
    for (auto [name, type] : table) EXPECT_EQ(GlobalData::getItemsTypeByName(name), type) << name;
}

TEST_F(StoreTest, ScrollWindowsCountSecondsAsSixtyFourBitsAndAFutureStampAsExpired) {
    struct Case {
        int64_t now;
        int64_t ago;  // stamp = now - ago
        bool power;   // 30-minute power scroll
        bool ten;     // 24-hour ten-level window
    } cases[] = {
        {kNow, 0, true, true},          {kNow, 1799, true, true},        {kNow, 1800, false, true},
        {kNow, 86399, false, true},     {kNow, 86400, false, false},     {kNow, -5, false, false},
        {4102444800, 10, true, true},   // 2100: past the 32-bit end of time
        {4102444800, 4102444800 - 1798000000, false, false},
    };
    for (const Case& c : cases) {
        eng::Clock::setFixedStart(c.now);
        GlobalData::Clean();
        writeSave("{\"items\": {\"scroll_power_cd\": " + std::to_string(c.now - c.ago) +
                  "}, \"tenLevel\": {\"timeStamp\": " + std::to_string(c.now - c.ago) + "}}");
        GlobalData* g = GlobalData::Instance();
        int64_t elapsed = -99;
        EXPECT_EQ(g->isScrollPower(&elapsed), c.power) << c.now << " " << c.ago;
        EXPECT_EQ(elapsed, c.ago);
        EXPECT_EQ(g->isUsingScrollTenLv(), c.ten) << c.now << " " << c.ago;
        EXPECT_EQ(g->getSaveTime({"tenLevel", "timeStamp"}), c.now - c.ago);
    }
    writeSave("{\"items\": {}}");
    GlobalData* g = reopen();
    int64_t untouched = 42;
    EXPECT_FALSE(g->isScrollPower(&untouched));
    EXPECT_EQ(untouched, 42);
    EXPECT_FALSE(g->isUsingScrollTenLv());
    EXPECT_EQ(g->getSaveTime({"tenLevel", "timeStamp"}), 0);
    EXPECT_EQ(g->getSaveTime({"items", "scroll_power_cd", "deeper"}), 0);
}

TEST_F(StoreTest, GuideAndBuffFlagsArePresenceKeys) {
    struct Case {
        const char* save;
        bool switchOpen, guideBuff;
    } cases[] = {
        {R"({})", false, true},
        {R"({"buffSwitch": {"buff_easy": 0}})", true, false},  // 0 still counts as unlocked
        {R"({"buffSwitch": {"buff_easy": 1}, "guide": {"buff_easy": 1}})", true, true},
        {R"({"guide": {"buff_easy": 1}})", false, true},
    };
    for (const Case& c : cases) {
        writeSave(c.save);
        GlobalData* g = reopen();
        EXPECT_EQ(g->isBuffSwitchOpen("buff_easy"), c.switchOpen) << c.save;
        EXPECT_EQ(g->isGuideBuff("buff_easy"), c.guideBuff) << c.save;
    }
    writeSave(R"({"guide": {"2": 0}})");
    GlobalData* g = reopen();
    EXPECT_TRUE(g->isUseItemsGuide());
    RunState::current().tenLevel = true;
    EXPECT_FALSE(g->isUseItemsGuide());
}

TEST_F(StoreTest, VipOnceSeenStaysForTheRun) {
    GlobalData* g = GlobalData::Instance();
    EXPECT_FALSE(g->isVip());
    change([](Json::Value& v) { v["items"]["vip"] = 0; });
    EXPECT_TRUE(g->isVip());
    change([](Json::Value& v) { v["items"].removeMember("vip"); });
    EXPECT_TRUE(g->isVip());
    EXPECT_FALSE(reopen()->isVip());
}

TEST_F(StoreTest, LuckySpinCountersResetOncePerLocalDay) {
    GlobalData* g = GlobalData::Instance();
    g->cleanLuckySpinData();
    ASSERT_TRUE(fs::exists(dir.save("data.json")));
    const Json::Value& spin = g->saveDocument()["LuckySpin"];
    EXPECT_EQ(spin["timeStamp"].asInt64(), GlobalData::dayStamp(kNow));
    EXPECT_EQ(spin["free"].asInt(), 0);
    EXPECT_EQ(spin["playTimes"].asInt(), 0);

    change([](Json::Value& v) { v["LuckySpin"]["playTimes"] = 3; });
    fs::remove(dir.save("data.json"));
    eng::Clock::advance(3600);  // same day: nothing written
    g->cleanLuckySpinData();
    EXPECT_FALSE(fs::exists(dir.save("data.json")));
    EXPECT_EQ(g->saveDocument()["LuckySpin"]["playTimes"].asInt(), 3);

    eng::Clock::advance(86400);
    g->cleanLuckySpinData();
    EXPECT_TRUE(fs::exists(dir.save("data.json")));
    EXPECT_EQ(g->saveDocument()["LuckySpin"]["playTimes"].asInt(), 0);
    EXPECT_EQ(g->saveDocument()["LuckySpin"]["timeStamp"].asInt64(), GlobalData::dayStamp(eng::Clock::now()));
    EXPECT_EQ(GlobalData::dayStamp(eng::Clock::now()) - GlobalData::dayStamp(kNow), 86400);
}

TEST_F(StoreTest, UnparsableSaveTextIsNeverWrittenOverByTheDailyReset) {
    GlobalData* g = GlobalData::Instance();
    g->saveDataToDisk("{ not json");
    EXPECT_TRUE(logged("---*** Error:data read error! ***---"));
    EXPECT_TRUE(g->getDataJsonValue().isNull());
    EXPECT_EQ(g->getDataJsonDic()->count(), 0u);
    g->cleanLuckySpinData();
    EXPECT_EQ(g->getSaveText(), "{ not json");
}

namespace {
const char* kConfig = R"({
  "items": {"find": {"1": {"coins": 120}}, "buff_easy": {"price": 300}},
  "rewards": {"type": {"7": {"itemName": "coin", "img": "gameui2/coin.png"},
                       "1": {"itemName": "find", "img": "gameui2/find.png"}}},
  "lv_info": {"id": ["a", "missing", "b"], "a": {"min": 1, "max": 20, "bg": "gameui2/bg_1.jpg"},
              "b": {"min": 21, "max": 40, "bg": "gameui2/bg_2.jpg"}},
  "map": {"specialLv": {"12": {"lock": 1, "star": 30}, "24": {"star": 60}}}
})";
}  // namespace

TEST_F(StoreTest, ConfigurationQueries) {
    writeConfig(kConfig);
    GlobalData* g = GlobalData::Instance();
    EXPECT_EQ(g->getItemsPriceByName("find"), 120);
    EXPECT_EQ(g->getItemsPriceByName("bomb"), 0);
    EXPECT_EQ(g->getBuffPrice("buff_easy"), 300);
    EXPECT_EQ(g->getBuffPrice("buff_ovix"), 0);
    EXPECT_EQ(g->getItemsInfoByType(7, "img"), "gameui2/coin.png");
    EXPECT_EQ(g->getItemsInfoByType(8, "img"), "");
    EXPECT_EQ(g->getItemsInfoByType(7, "nope"), "");

    const std::pair<int, const char*> bg[] = {{1, "gameui2/bg_1.jpg"}, {20, "gameui2/bg_1.jpg"},
                                              {21, "gameui2/bg_2.jpg"}, {0, ""}, {41, ""}};
    for (auto [lv, file] : bg) EXPECT_EQ(g->getBgFileNameByLv(lv), file) << lv;
    RunState::current().tenLevel = true;
    EXPECT_EQ(g->getBgFileNameByLv(1), "gameui2/tenLv_bg.jpg");
    RunState::current().tenLevel = false;

    eng::RefPtr<eng::Array> arr = eng::Array::create();
    eng::RefPtr<eng::Dictionary> rewards = eng::Dictionary::create();
    rewards->setObject(eng::Integer::create(50), "7");
    rewards->setObject(eng::Integer::create(2), "1");
    g->getRewardsArr(arr, rewards);
    ASSERT_EQ(arr->count(), 2u);
    eng::Dictionary* first = arr->dictAt(0);
    EXPECT_EQ(first->stringForKey("itemName"), "coin");
    EXPECT_EQ(first->stringForKey("img"), "gameui2/coin.png");
    EXPECT_EQ(first->stringForKey("type"), "7");
    EXPECT_NE(dynamic_cast<eng::Integer*>(first->objectForKey("count")), nullptr);
    EXPECT_EQ(first->intForKey("count"), 50);
    EXPECT_EQ(arr->dictAt(1)->stringForKey("itemName"), "find");
}

TEST_F(StoreTest, LevelButtonHeldShutByAWonButUnopenedGate) {
    writeConfig(kConfig);
    struct Case {
        const char* save;
        int lv;
        bool closed;
    } cases[] = {
        {R"({"level": {"12": {"star": 2}}})", 13, true},
        {R"({"level": {"12": {"star": 2, "lock": 1}}})", 13, false},  // opened
        {R"({"level": {"12": {"star": 0}}})", 13, false},             // not won
        {R"({"level": {}})", 13, false},
        {R"({"level": {"24": {"star": 3}}})", 25, false},  // gate without "lock"
        {R"({"level": {"11": {"star": 3}}})", 12, false},  // predecessor is no gate
    };
    for (const Case& c : cases) {
        writeSave(c.save);
        EXPECT_EQ(reopen()->isCloseLvBtn(c.lv), c.closed) << c.save << " " << c.lv;
    }
}

TEST_F(StoreTest, LevelDocumentsAndTheirFailures) {
    const std::string regular = R"J({"link": {"info": {"contentID": [1, 2], "1": {"time": 80}},
                                             "content": {"1": {"(1,1)": {"id": 3}}}}})J";
    writeBytes(dir.asset("game/ovix_CN.json"), compressed(regular));
    writeBytes(dir.asset("game/ten_1.json"),
               compressed(R"({"link": {"info": {"contentID": [1, 2, 3], "1": {"time": 60}}}})"));
    writeBytes(dir.asset("game/broken.json"), bytesOf("not compressed"));
    GlobalData* g = GlobalData::Instance();

    EXPECT_FALSE(g->readGameJsonData());  // no file name yet
    g->setGameDataFileName(DocSchema::kRegularLevelFile);
    ASSERT_TRUE(g->readGameJsonData());
    EXPECT_TRUE(logged("---*** read data success! ***---"));
    EXPECT_EQ(GlobalData::getLevelCount(g->getGameJsonDic()), 2);
    g->setGameDataFileName("game/missing.json");
    EXPECT_FALSE(g->readGameJsonData());
    EXPECT_TRUE(logged("---*** read data failed! ***---"));
    EXPECT_EQ(GlobalData::getLevelCount(g->getGameJsonDic()), 2);  // kept

    EXPECT_FALSE(g->readTenLvGameData("", ""));
    EXPECT_TRUE(g->readTenLvGameData("", "game/ten_1.json"));
    for (const char* bad : {"game/missing.json", "game/broken.json"}) {
        EXPECT_FALSE(g->readTenLvGameData("", bad)) << bad;
        EXPECT_EQ(GlobalData::getLevelCount(g->getTenLvJsonDic()), 3) << bad;
    }

    EXPECT_EQ(g->getLevelInfo(1)->intForKey("time"), 80);
    EXPECT_NE(g->getLevelContent(1), nullptr);
    EXPECT_EQ(g->getLevelInfo(2), nullptr);
    RunState::current().tenLevel = true;
    EXPECT_EQ(g->getLevelInfo(1)->intForKey("time"), 60);
    EXPECT_EQ(g->getLevelContent(1), nullptr);

    EXPECT_TRUE(g->readTenLvGameData(R"({"link": {}})", "game/ten_1.json"));  // text wins
    EXPECT_EQ(GlobalData::getLevelCount(g->getTenLvJsonDic()), 0);
    EXPECT_FALSE(g->readGameJsonData("{"));
    EXPECT_EQ(g->getGameJsonDic()->count(), 0u);
}

// The shipped documents, compressed as the build ships them, answer the store's queries.
TEST_F(StoreTest, ShippedContentLoads) {
    const std::string content = std::string(PAIRBURST_SOURCE_DIR) + "/content/";
    auto ship = [&](const std::string& from, const std::string& to) {
        std::vector<uint8_t> plain = readBytes(content + from);
        ASSERT_FALSE(plain.empty()) << from;
        writeBytes(dir.asset(to), Uncompress::compressData(plain.data(), plain.size()));
    };
    ship("config.json", "game/config.json");
    ship("levels/ovix_CN.json", "game/ovix_CN.json");
    GlobalData* g = GlobalData::Instance();
    ASSERT_GT(g->getConfigDic()->count(), 0u);
    EXPECT_FALSE(g->getBgFileNameByLv(1).empty());
    EXPECT_EQ(g->getItemsInfoByType(7, "itemName"), "coin");
    EXPECT_GT(g->getItemsPriceByName("find"), 0);
    g->setGameDataFileName(DocSchema::kRegularLevelFile);
    ASSERT_TRUE(g->readGameJsonData());
    int levels = GlobalData::getLevelCount(g->getGameJsonDic());
    EXPECT_GT(levels, 0);
    for (int lv = 1; lv <= levels; ++lv) {
        ASSERT_NE(g->getLevelInfo(lv), nullptr) << lv;
        EXPECT_FALSE(g->getBgFileNameByLv(lv).empty()) << lv;
    }
    eng::Array* files = g->getConfigDic()->dictForKey("ten_lv")
                            ? g->getConfigDic()->dictForKey("ten_lv")->arrayForKey("tenlv_file")
                            : nullptr;
    ASSERT_NE(files, nullptr);
    for (std::size_t i = 0; i < files->count(); ++i) {
        std::string name = files->stringAt(i);  // "game/tenLv_N.json"
        ship("levels/" + name.substr(name.find('/') + 1), name);
        EXPECT_TRUE(g->readTenLvGameData("", name)) << name;
        EXPECT_EQ(GlobalData::getLevelCount(g->getTenLvJsonDic()), 10) << name;
    }
}

TEST_F(StoreTest, StampsLeftByAClockFarAheadAreTakenAsNowAtStart) {
    // A run with the clock in the year 9999 saved these; the next start has the real clock.
    constexpr int64_t kFar = 253402300799;
    const int64_t soon = kNow + 3600;  // a clock set back an hour: the stamps stay as they are
    struct Case {
        const char* path;
        int64_t stored;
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
        GlobalData::Clean();
        logLines().clear();
        Json::Value doc = DocSchema::firstRunDocument();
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
        EXPECT_EQ(logged("lies ahead of the clock"), c.stored != c.loaded);
        // Brought back on disk too, so the next start does not meet it again.
        EXPECT_EQ(reopen()->getSaveTime({group.c_str(), key.c_str()}), c.loaded);
        // Back at now, the challenge's day starts over and is in force; an hour ahead it is not.
        if (group == "tenLevel") { EXPECT_EQ(GlobalData::Instance()->isUsingScrollTenLv(), c.stored == kFar); }
    }
}

TEST_F(StoreTest, DayStampsFarAheadStartAFreshDay) {
    // The lucky spin and the quests keep their counters by day: a day stamp that is not today,
    // ahead or behind, gives a fresh day (so a clock set back earns another free spin too).
    for (int64_t stamp : {int64_t{253402300000}, GlobalData::dayStamp(kNow) + 86400,
                          GlobalData::dayStamp(kNow) - 86400}) {
        SCOPED_TRACE(stamp);
        GlobalData::Clean();
        Json::Value doc = DocSchema::firstRunDocument();
        doc["LuckySpin"] = parse(R"({"free": 1, "playTimes": 4})");
        doc["LuckySpin"]["timeStamp"] = Json::Int64(stamp);
        writeSave(Data::styledText(doc));
        GlobalData* g = GlobalData::Instance();
        g->cleanLuckySpinData();
        EXPECT_EQ(g->saveDocument()["LuckySpin"]["timeStamp"].asInt64(), GlobalData::dayStamp(kNow));
        EXPECT_EQ(g->saveDocument()["LuckySpin"]["free"].asInt(), 0);
        EXPECT_EQ(g->saveDocument()["LuckySpin"]["playTimes"].asInt(), 0);
    }
}

TEST_F(StoreTest, LevelFilesAndTheSaveMustBePlainJson) {
    const std::string level = R"J({"link": {"info": {"contentID": [1], "1": {"time": 80}}, "content": {"1": {}}}})J";
    struct Case {
        const char* name;
        std::string text;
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
        EXPECT_FALSE(g->readGameJsonData(c.text));
    }

    // A save with something after its document is damage even with a matching check: it is
    // kept aside and the backup is played.
    GlobalData::Clean();
    change([](Json::Value& v) { v["items"]["coin"] = 21; });
    Json::Value doc = GlobalData::Instance()->saveDocument();
    GlobalData::Clean();
    writeSave(Data::styledText(doc) + "}");
    EXPECT_EQ(GlobalData::Instance()->getItemsCountByName("coin"), 21);
    EXPECT_TRUE(logged("is not readable JSON"));
    EXPECT_TRUE(logged("damaged save kept as"));
}
