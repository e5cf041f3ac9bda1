/*
 * Exercises writing, loading, checking, restoring and repairing a save in a real folder on disk. A
 * test usually makes a good save with change(), puts other bytes, a folder, a pipe or a link in
 * its place, and calls reopen() so that a new load has to deal with it. A damaged main file is
 * moved aside and the backup is played; when both are damaged, the main file's document is
 * repaired and played but not made the backup. A file that cannot be read is treated differently:
 * it stays where it is and saving is refused. The folder, the loaded document and the log lines
 * carry over from one loop round to the next, so loops that count files or log lines clear what
 * they depend on first.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "StoreFixture.h"
#include "game/data/DocSchema.h"
#include "game/core/JsonRead.h"
#include "game/rules/guide/TutorialRules.h"
#include "game/rules/level/ItemRules.h"
#include "game/rules/map/LevelRecords.h"

namespace fs = std::filesystem;

namespace {
// Lists the main saves that were moved aside. The prefix leaves out a backup moved aside, because
// its name goes on with "bak" after "data.json.", so tests that expect both files search for
// ".corrupt-" instead. Directory order is unspecified, which is why callers check for a single
// entry before they use the first.
std::vector<std::string> asideFiles(const std::string& folder) {
    std::vector<std::string> out;
    // rfind with position 0 can match at the start of the name and nowhere else, so this is a test
    // for a prefix.
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("data.json.corrupt-", 0) == 0) out.push_back(e.path().string());
    return out;
}
}  // namespace

// No flush is called between change() and the comparisons, so they rely on change() having written
// both files. Comparing after the second change as well shows that the backup holds the latest
// save, not the one before it.
TEST_F(StoreTest, FlushKeepsTheNewestGoodSaveAsBackupToo) {
    change([](Json::Value& v) { v["items"]["coin"] = 1; });
    EXPECT_EQ(readBytes(dir.save("data.json.bak")), readBytes(dir.save("data.json")));
    change([](Json::Value& v) { v["items"]["coin"] = 2; });
    EXPECT_EQ(readBytes(dir.save("data.json.bak")), readBytes(dir.save("data.json")));
    EXPECT_FALSE(fs::exists(dir.save("data.json.tmp")));
    EXPECT_FALSE(fs::exists(dir.save("data.json.bak.tmp")));
    EXPECT_EQ(ItemRules::getItemsCountByName(reopen()->saveDocument(), "coin"), 2);
    // Two files, not two names of one: damage to one leaves the other whole.
    EXPECT_EQ(fs::hard_link_count(dir.save("data.json")), 1u);
}

TEST_F(StoreTest, FlushInterruptedBeforeTheRenameLeavesTheOldSaveReadable) {
    change([](Json::Value& v) { v["items"]["coin"] = 7; });
    // What a crash between writing the temporary file and renaming it leaves behind.
    writeBytes(dir.save("data.json.tmp"), encoded("{\"items\": {\"coin\": 99"));
    // The leftover temporary file says 99 and is cut short. Reading 7 shows that the loader takes
    // data.json and does not pick up the leftover.
    EXPECT_EQ(ItemRules::getItemsCountByName(reopen()->saveDocument(), "coin"), 7);
}

TEST_F(StoreTest, DamagedSaveFallsBackToTheBackupAndIsMovedAside) {
    change([](Json::Value& v) { v["items"]["coin"] = 5; });
    // The two counts differ so that the result tells which save came back: a backup one save
    // behind would give 5.
    change([](Json::Value& v) { v["items"]["coin"] = 6; });  // the latest win
    const std::vector<uint8_t> damaged = {0x13, 0x37, 0x00, 0xFF, 0x42};
    writeBytes(dir.save("data.json"), damaged);

    GlobalData* g = reopen();
    EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "coin"), 6);  // nothing lost
    EXPECT_TRUE(logged("data.json.bak"));
    std::vector<std::string> aside = asideFiles(dir.save(""));
    ASSERT_EQ(aside.size(), 1u);
    // The damaged bytes are moved as they were, so whatever can still be recovered from them is
    // not lost.
    EXPECT_EQ(readBytes(aside[0]), damaged);

    // The restored document becomes the file again; the backup is not replaced by the damage.
    ASSERT_TRUE(g->flush());
    EXPECT_EQ(ItemRules::getItemsCountByName(reopen()->saveDocument(), "coin"), 6);
}

TEST_F(StoreTest, DamagedSaveWithoutBackupIsKeptAsideBeforeAFirstRun) {
    // A file that is there but holds nothing has no content worth keeping, so the empty case alone
    // expects no copy aside. The third case is valid JSON inside a valid encoding and still counts
    // as damage, because a save must be an object.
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
        // The flush at the end of a round leaves good files behind. Without this wipe the next
        // case would find a backup to fall back on, and the copies aside would add up past one.
        fs::remove_all(dir.save(""));
        fs::create_directories(dir.save(""));
        writeBytes(dir.save("data.json"), c.bytes);
        GlobalData* g = reopen();
        // A first run starts with 10 of "power", so this number stands for the first-run document
        // having been loaded.
        EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "power"), 10) << c.name;
        std::vector<std::string> aside = asideFiles(dir.save(""));
        ASSERT_EQ(aside.size(), c.keptAside ? 1u : 0u) << c.name;
        if (c.keptAside) {
            // The name ends in the time of the load. The expected name can be spelled out because
            // the test's clock reads kNow.
            EXPECT_EQ(aside[0], dir.save("data.json.corrupt-" + std::to_string(kNow))) << c.name;
            EXPECT_EQ(readBytes(aside[0]), c.bytes) << c.name;
        }
        ASSERT_TRUE(g->flush()) << c.name;
        EXPECT_EQ(ItemRules::getItemsCountByName(reopen()->saveDocument(), "power"), 10) << c.name;
    }
}

TEST_F(StoreTest, FailedWriteIsLoggedAndReported) {
    GlobalData* g = GlobalData::Instance();
    // The instance is fetched before the folder goes, so its document is already in memory when
    // the write fails.
    fs::remove_all(dir.save(""));
    // dir.save("") ends in a slash; dropping that last character gives the folder's own name. With
    // a regular file there, no path below it can be opened or created, which holds for root too,
    // unlike a folder without write permission.
    writeBytes(dir.save("").substr(0, dir.save("").size() - 1), {'x'});  // a file where the folder was
    EXPECT_FALSE(g->flush());
    EXPECT_TRUE(logged("could not write"));
    EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "power"), 10);  // the document in memory stays current
}

// Repair works field by field. A value of the wrong type goes back to its first-run value if it
// has one, as "lots" becomes 0 coins, and is removed if it has none, as with "guide". Sound
// neighbours such as gems 4 and bestScore 10 are kept, and missing first-run entries such as
// "power" are filled in.
TEST_F(StoreTest, WronglyTypedPartsOfALoadedSaveAreRepaired) {
    writeSave(R"({"items": {"coin": "lots", "gems": 4, "vip": "yes", "powerCD": [1]},
                  "level": {"1": 3, "2": {"star": {"x": 1}, "bestScore": 10}},
                  "guide": 5, "tenLevel": {"file_name": 7, "timeStamp": 1798000000},
                  "checkIns": {"reward": [1]}, "stars": null})");
    GlobalData* g = GlobalData::Instance();
    // Through a const reference, operator[] on a missing key gives null and adds nothing, so these
    // checks cannot create the members they look for.
    const Json::Value& v = g->saveDocument();
    EXPECT_EQ(v["items"]["coin"], 0);
    EXPECT_EQ(v["items"]["gems"], 4);
    EXPECT_EQ(v["items"]["vip"], "yes");  // presence only
    EXPECT_EQ(v["items"]["powerCD"], 0);
    EXPECT_EQ(v["level"]["1"]["star"], 0);  // a level entry that is not an object: back as on a first run
    EXPECT_EQ(v["level"]["2"]["star"], 0);
    EXPECT_EQ(v["level"]["2"]["bestScore"], 10);
    EXPECT_FALSE(v.isMember("guide"));
    EXPECT_FALSE(v["tenLevel"].isMember("file_name"));
    EXPECT_EQ(v["tenLevel"]["timeStamp"], 1798000000);
    EXPECT_FALSE(v["checkIns"].isMember("reward"));
    // 0 means an entry without stars. A level that has no entry gives -1, so this also shows that
    // level 1 exists.
    EXPECT_EQ(LevelRecords::getLvStarCount(g->saveDocument(), 1), 0);  // level 1 is open in every save: put back
    EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "power"), 10);
    EXPECT_EQ(LevelRecords::getLvStarCount(g->saveDocument(), 2), 0);
    // Writers can now index every container they expect without a type fault.
    change([](Json::Value& s) {
        // Indexing a number or an array by a string key is an error in jsoncpp. With the loaded 5
        // still under "guide" this line would fail, but with the member removed it creates an
        // object.
        s["guide"]["2"] = 1;
        s["level"]["1"]["star"] = 1;
        s["checkIns"]["reward"]["1"] = 2;
    });
    EXPECT_TRUE(TutorialRules::isUseItemsGuide(g->saveDocument(), false));
}

TEST(DocSchema, PatternsAndFirstRunRows) {
    // "#" stands for one segment that is a number and "*" for one segment of any name. Pattern and
    // path need the same number of segments, so "level.#" does not cover "level.12.star", and an
    // empty path does not count as a number.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"level.#.star", "level.12.star", true}, {"level.#.star", "level.a.star", false},
        {"level.#", "level.12.star", false},     {"items.*", "items.coin", true},
        {"items.*", "items", false},             {"#", "", false},
    };
    for (auto [pattern, path, match] : cases) EXPECT_EQ(DocSchema::pathMatches(pattern, path), match) << pattern << " " << path;
    EXPECT_EQ(DocSchema::findSaveEntry("items.vip")->kind, DocSchema::Kind::Presence);
    EXPECT_EQ(DocSchema::findSaveEntry("items.scroll_power_cd")->kind, DocSchema::Kind::Time);
    EXPECT_EQ(DocSchema::findSaveEntry("level.7")->kind, DocSchema::Kind::Object);
    // A path without a row gives a null pointer, so a caller has to test the result before using
    // it unless the row is known to exist.
    EXPECT_EQ(DocSchema::findSaveEntry("nothing"), nullptr);
    int items = 0;
    for (const auto& e : DocSchema::saveEntries())
        if (e.firstRun && std::string(e.path).rfind("items.", 0) == 0) ++items;
    // The count is tied to the schema table: adding or removing a first-run row under "items."
    // changes it.
    EXPECT_EQ(items, 14);
}

namespace {

// Edits of the save text that still parse but lose what every save holds.
struct Damage {
    // Shown in the failure message, to tell which row of the loop failed.
    const char* name;
    std::string from, to;
};
// The patterns depend on the writer's layout, with a space on both sides of the colon, and on a
// coin count of 6. A test that uses this table must save exactly 6 coins, or the "coin" row finds
// nothing to replace.
const Damage kParsingDamage[] = {
    {"level key with a flipped first letter", "\"level\"", "\" evel\""},
    {"items key edited", "\"items\"", "\"itemz\""},
    {"level 1 edited away", "\"1\" :", "\"l\" :"},
    {"a count turned into text", "\"coin\" : 6", "\"coin\" : \"6\""},
    {"a total renamed", "\"totalStar\"", "\"totalStat\""},
};

// Changes the first occurrence and nothing after it. Text without a match comes back unchanged, so
// a caller that needs the damage to be real has to compare the result with the input.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST_F(StoreTest, ASaveThatParsesButLostFirstRunEntriesIsDamage) {
    for (const Damage& d : kParsingDamage) {
        fs::remove_all(dir.save(""));
        fs::create_directories(dir.save(""));
        // Drops the instance of the round before, so that the changes below start from the empty
        // folder and not from the old document.
        GlobalData::Clean();
        logLines().clear();
        change([](Json::Value& v) { v["items"]["coin"] = 5; });
        change([](Json::Value& v) {
            v["items"]["coin"] = 6;
            v["level"]["2"]["star"] = 3;
        });
        // This is the JSON text alone, without the check that a stored file carries after it.
        // Written back below, it looks like a save from before the check, so the missing or
        // mistyped first-run entries are what gives the damage away.
        const std::string good = GlobalData::Instance()->getSaveText();
        const std::string bad = replaced(good, d.from, d.to);
        // Guards the table: if a pattern no longer fits the written layout, the round stops here
        // instead of testing an undamaged save.
        ASSERT_NE(bad, good) << d.name;
        writeBytes(dir.save("data.json"), encoded(bad));

        // The backup is tried first: no progress lost, the damage logged and kept aside.
        GlobalData* g = reopen();
        EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "coin"), 6) << d.name;
        EXPECT_EQ(LevelRecords::getLvStarCount(g->saveDocument(), 1), 0) << d.name;
        // Level 2 is not part of a first run, so its 3 stars can come only from the saved
        // progress.
        EXPECT_EQ(LevelRecords::getLvStarCount(g->saveDocument(), 2), 3) << d.name;
        EXPECT_TRUE(logged("data.json is damaged")) << d.name;
        ASSERT_EQ(asideFiles(dir.save("")).size(), 1u) << d.name;
        EXPECT_EQ(readBytes(asideFiles(dir.save(""))[0]), encoded(bad)) << d.name;
        change([](Json::Value& v) { v["items"]["gems"] = 1; });
        // The change before this line saved again after the restore, and the coins must still be
        // there when that new file is loaded.
        EXPECT_EQ(ItemRules::getItemsCountByName(reopen()->saveDocument(), "coin"), 6) << d.name;
    }
}

TEST_F(StoreTest, ARepairedSaveIsPlayedButNeverBecomesTheBackup) {
    for (const Damage& d : kParsingDamage) {
        fs::remove_all(dir.save(""));
        fs::create_directories(dir.save(""));
        GlobalData::Clean();
        logLines().clear();
        change([](Json::Value& v) { v["items"]["coin"] = 6; });
        const std::string good = GlobalData::Instance()->getSaveText();
        // Both files damaged in ways that still parse: the newer one is repaired and played.
        const std::string bad = replaced(good, d.from, d.to);
        writeBytes(dir.save("data.json"), encoded(bad));
        // The backup loses its "items" key in every round, whatever was done to the main file, so
        // neither file can be accepted as whole.
        writeBytes(dir.save("data.json.bak"), encoded(replaced(good, "\"items\"", "\"-tems\"")));

        GlobalData* g = reopen();
        EXPECT_EQ(LevelRecords::getLvStarCount(g->saveDocument(), 1), 0) << d.name;  // the map has its first level
        // "power" is checked and not the coins, because in the round where the main file's "items"
        // key was edited too, neither file has the count of 6 under its proper key.
        EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "power"), 10) << d.name;
        // Both are kept aside and logged; the damaged backup is not overwritten by the repair.
        EXPECT_TRUE(logged("data.json is damaged")) << d.name;
        EXPECT_TRUE(logged("data.json.bak is damaged")) << d.name;
        change([](Json::Value& v) { v["items"]["gems"] = 2; });
        // The old backup has been moved aside, and a save made from a repaired document goes to
        // data.json alone. A new data.json.bak here would pass a repaired document off as a good
        // one.
        EXPECT_FALSE(fs::exists(dir.save("data.json.bak"))) << d.name;
        std::size_t aside = 0;
        for (const auto& e : fs::directory_iterator(dir.save("")))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
        // One copy from each file. asideFiles() would find just the main one, so the loop above
        // looks for the part that both names share.
        EXPECT_EQ(aside, 2u) << d.name;
        EXPECT_EQ(ItemRules::getItemsCountByName(reopen()->saveDocument(), "gems"), 2) << d.name;
    }
}

TEST_F(StoreTest, AWinSurvivesDamageToTheMainFileAtOnce) {
    change([](Json::Value& v) { v["items"]["coin"] = 5; });
    change([](Json::Value& v) {  // the win
        v["items"]["coin"] = 30;
        v["level"]["2"]["star"] = 2;
    });
    // Nothing at all, one stray byte, and a text cut off in the middle. The cut text also says 30
    // coins, so it is the 2 stars of level 2, absent from it, that prove the backup was played.
    for (std::vector<uint8_t> damage : {std::vector<uint8_t>{}, std::vector<uint8_t>{0x42},
                                        encoded("{\"items\": {\"coin\": 30")}) {
        writeBytes(dir.save("data.json"), damage);
        GlobalData* g = reopen();
        EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "coin"), 30);
        EXPECT_EQ(LevelRecords::getLvStarCount(g->saveDocument(), 2), 2);
        // Writes a whole data.json again, so the next kind of damage starts from a restored save.
        // The backup has to keep the win through all three rounds.
        ASSERT_TRUE(g->flush());
    }
}

TEST_F(StoreTest, FolderInPlaceOfTheSaveIsMovedAsideLikeDamage) {
    change([](Json::Value& v) { v["items"]["coin"] = 8; });
    fs::remove(dir.save("data.json"));
    // Creating the inner folder makes data.json itself a folder that is not empty, so it can be
    // moved by a rename but not removed like a file.
    fs::create_directories(dir.save("data.json/inside"));
    GlobalData* g = reopen();
    EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "coin"), 8);
    EXPECT_TRUE(logged("data.json is damaged"));
    ASSERT_EQ(asideFiles(dir.save("")).size(), 1u);
    // The folder was moved with its content, not emptied or replaced.
    EXPECT_TRUE(fs::is_directory(asideFiles(dir.save(""))[0] + "/inside"));
    EXPECT_TRUE(g->flush());
    // Once the folder is out of the way the name is free, and the flush can put a regular file
    // there.
    EXPECT_TRUE(fs::is_regular_file(dir.save("data.json")));
    EXPECT_EQ(ItemRules::getItemsCountByName(reopen()->saveDocument(), "coin"), 8);
}

TEST_F(StoreTest, AnUnreadableSaveIsNotDamage) {
    change([](Json::Value& v) { v["items"]["coin"] = 9; });
    // Kept for comparison: as long as the main save cannot be read, no attempt to save may change
    // these bytes.
    const std::vector<uint8_t> backup = readBytes(dir.save("data.json.bak"));
    // What a read error looks like even to root: a link that loops, a pipe in its place.
    struct Case {
        const char* name;
        // Puts something at the path that cannot be read as a file. Opening the looping link
        // fails, while a plain open of a pipe for reading waits until someone writes to it, so a
        // loader that just opened it would hang. An ASSERT in one of these functions leaves that
        // function, not the test.
        void (*make)(const std::string& path);
    } cases[] = {
        {"a link to itself", [](const std::string& p) { fs::create_symlink(p, p); }},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        // Removes the link or pipe itself without following it, which clears the name for the next
        // case.
        fs::remove(dir.save("data.json"));
        c.make(dir.save("data.json"));
        logLines().clear();
        GlobalData* g = reopen();
        EXPECT_TRUE(logged("cannot read its save")) << c.name;
        EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "coin"), 9) << c.name;  // shown from the backup meanwhile
        // Not renamed, not overwritten, and the backup is left as it was.
        change([](Json::Value& v) { v["items"]["coin"] = 1; });
        // The change before this line has already tried to save, so this is the second refusal.
        // The next check still allows one log line.
        EXPECT_FALSE(g->flush()) << c.name;
        EXPECT_EQ(loggedCount("save not written"), 1) << c.name;  // logged once, as the player is told
        EXPECT_TRUE(asideFiles(dir.save("")).empty()) << c.name;
        // symlink_status looks at the link itself. Following a link that points to itself would
        // end in an error instead of an answer.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(dir.save("data.json")))) << c.name;
        EXPECT_EQ(readBytes(dir.save("data.json.bak")), backup) << c.name;
        // The player is told once.
        EXPECT_EQ(g->takeSaveNotice(), "saveUnreadable") << c.name;
        // Taking the notice clears it, so a second call gives an empty text.
        EXPECT_EQ(g->takeSaveNotice(), "") << c.name;
    }
    if (::geteuid() != 0) {  // permissions hold only for other users than root
        fs::remove(dir.save("data.json"));
        // The content is a good save, so the missing permission is the one thing that can stop the
        // load.
        writeBytes(dir.save("data.json"), backup);
        fs::permissions(dir.save("data.json"), fs::perms::none);
        GlobalData* g = reopen();
        EXPECT_TRUE(logged("cannot read its save"));
        EXPECT_FALSE(g->flush());
        // Reading has to be allowed again before the comparison, or the test could not open the
        // file either.
        fs::permissions(dir.save("data.json"), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readBytes(dir.save("data.json")), backup);
    }
}

TEST_F(StoreTest, ASaveThatCannotBeWrittenIsToldOnce) {
    GlobalData* g = GlobalData::Instance();
    // Nothing has failed yet, so the notice that is taken later comes from the flushes below.
    EXPECT_EQ(g->takeSaveNotice(), "");
    fs::remove_all(dir.save(""));
    writeBytes(dir.save("").substr(0, dir.save("").size() - 1), {'x'});  // a file where the folder was
    EXPECT_FALSE(g->flush());
    EXPECT_FALSE(g->flush());
    // Two failed writes in a row give one log line, and one notice that waits until it is taken.
    EXPECT_EQ(loggedCount("could not write"), 1);
    EXPECT_EQ(g->takeSaveNotice(), "saveNotWritten");
    EXPECT_EQ(g->takeSaveNotice(), "");
}

namespace {

// The stored bytes of a save file, decoded: the JSON text and whatever follows it.
std::string storedText(const std::string& path) {
    // Decoding works in place on the whole buffer. The string is built from the iterators and not
    // from a C string, because the zero byte between the text and its check would otherwise cut it
    // off.
    std::vector<uint8_t> b = readBytes(path);
    CEncrpyDecrpyMgr::DecrpyData(b.data(), b.size());
    return {b.begin(), b.end()};
}
// The reverse of storedText(): it encodes the text, the zero byte and the check together. A change
// made in between therefore reaches the loader as changed content, not as a broken encoding.
std::vector<uint8_t> encodedBytes(const std::string& stored) {
    std::vector<uint8_t> b = bytesOf(stored);
    CEncrpyDecrpyMgr::EncrpyData(b.data(), b.size());
    return b;
}
// One byte of the stored text replaced; false when `from` is not there.
bool changeOneByte(std::string& stored, const std::string& from, const std::string& to) {
    std::size_t at = stored.find(from);
    // Equal lengths keep the zero byte and the check where they were, so the content changes and
    // the layout does not.
    if (at == std::string::npos || from.size() != to.size()) return false;
    stored.replace(at, from.size(), to);
    return true;
}

// Single-byte changes of a stored save that leave a document the schema finds whole.
struct ByteChange {
    const char* name;
    // Returns false when the change could not be made. The test asserts on that, so a pattern that
    // no longer fits cannot pass unnoticed.
    bool (*apply)(std::string& stored);
};
// The patterns need the values that the test saves: 6 coins, a level 2 and a bestScore of 10. The
// results are believable numbers, such as 66 coins from "coin" :66 or a best score of 1, so the
// types and entries alone would not show that anything is wrong.
const ByteChange kQuietChanges[] = {
    {"a digit of a count", [](std::string& s) { return changeOneByte(s, "\"coin\" : 6", "\"coin\" : 7"); }},
    {"a letter of a key", [](std::string& s) { return changeOneByte(s, "\"bestScore\"", "\"bestScora\""); }},
    {"a level's number", [](std::string& s) { return changeOneByte(s, "\"2\" :", "\"3\" :"); }},
    {"a space turned into a digit", [](std::string& s) { return changeOneByte(s, "\"coin\" : 6", "\"coin\" :66"); }},
    {"a digit turned into a space", [](std::string& s) { return changeOneByte(s, "\"bestScore\" : 10", "\"bestScore\" : 1 "); }},
    {"a line break turned into a brace", [](std::string& s) {
         // find gives npos when there is no zero byte, and min then falls back to the full length,
         // so end is where the text stops in both cases. The brace lands after the root object has
         // closed, where a reader that stops at the end of that object does not look.
         std::size_t end = std::min(s.find('\0'), s.size());
         if (end < 2 || s[end - 1] != '\n') return false;
         s[end - 1] = '}';
         return true;
     }},
    // The check itself: the text may be whole, but nothing tells it apart from a changed one.
    {"a digit of the check", [](std::string& s) {
         if (s.find('\0') == std::string::npos) return false;
         // A last character of '0' becomes '1' and any other becomes '0', so the check differs
         // from before whatever it was.
         s.back() = s.back() == '0' ? '1' : '0';
         return true;
     }},
    {"the zero byte before the check", [](std::string& s) {
         std::size_t end = s.find('\0');
         if (end == std::string::npos) return false;
         // Without a zero byte the file resembles one from before the check, which would load as
         // good. What gives it away is that the characters of the check now follow the document.
         s[end] = ' ';
         return true;
     }},
    {"the check cut short", [](std::string& s) {
         if (s.find('\0') == std::string::npos) return false;
         // The one row that shortens the file: a check that matches as far as it goes is still not
         // enough.
         s.pop_back();
         return true;
     }},
};

}  // namespace

TEST_F(StoreTest, AStoredSaveChangedByOneByteIsDamageEvenWhenItParses) {
    for (const ByteChange& c : kQuietChanges) {
        fs::remove_all(dir.save(""));
        fs::create_directories(dir.save(""));
        GlobalData::Clean();
        logLines().clear();
        change([](Json::Value& v) { v["items"]["coin"] = 5; });
        change([](Json::Value& v) {  // the latest win
            v["items"]["coin"] = 6;
            v["level"]["2"]["star"] = 3;
            v["level"]["2"]["bestScore"] = 10;
        });
        // Takes the stored content with its check, unlike getSaveText(). The check stays as it was
        // written for the old text, and that is how the changed text is found out.
        std::string stored = storedText(dir.save("data.json"));
        ASSERT_TRUE(c.apply(stored)) << c.name;
        const std::vector<uint8_t> damaged = encodedBytes(stored);
        writeBytes(dir.save("data.json"), damaged);

        GlobalData* g = reopen();
        EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "coin"), 6) << c.name;
        EXPECT_EQ(LevelRecords::getLvStarCount(g->saveDocument(), 2), 3) << c.name;
        // In the row that turns "2" into "3" the damaged file does have a level 3. -1 shows that
        // nothing of it got into the document that is played.
        EXPECT_EQ(LevelRecords::getLvStarCount(g->saveDocument(), 3), -1) << c.name;
        EXPECT_EQ(g->saveDocument()["level"]["2"]["bestScore"], 10) << c.name;
        EXPECT_TRUE(logged("data.json is damaged")) << c.name;
        EXPECT_TRUE(logged("save restored from")) << c.name;
        std::vector<std::string> aside = asideFiles(dir.save(""));
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(readBytes(aside[0]), damaged) << c.name;
        // Played from the backup, which is good: the next save reaches both files again.
        change([](Json::Value& v) { v["items"]["gems"] = 1; });
        // Equal files show that a restore from a good backup counts as a good load, unlike a
        // repair, after which no backup is written.
        EXPECT_EQ(readBytes(dir.save("data.json.bak")), readBytes(dir.save("data.json"))) << c.name;
        g = reopen();
        EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "coin"), 6) << c.name;
        EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "gems"), 1) << c.name;
    }
}

TEST_F(StoreTest, ASaveWrittenBeforeTheCheckStillLoadsAsGood) {
    // Starting from the first-run document gives the text every entry a save must have, so it
    // lacks nothing but the check.
    Json::Value doc = DocSchema::firstRunDocument();
    doc["items"]["coin"] = 4;
    doc["level"]["2"]["star"] = 1;
    const std::string text = Data::styledText(doc);
    // encoded() gets the bare text here, so neither file holds a zero byte or a check.
    writeBytes(dir.save("data.json"), encoded(text));
    writeBytes(dir.save("data.json.bak"), encoded(text));

    GlobalData* g = reopen();
    EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "coin"), 4);
    EXPECT_EQ(LevelRecords::getLvStarCount(g->saveDocument(), 2), 1);
    // The short word covers a complaint about either file.
    EXPECT_FALSE(logged("damaged"));
    EXPECT_FALSE(logged("restored"));
    EXPECT_TRUE(asideFiles(dir.save("")).empty());

    // Loaded good, so the next save updates the backup as well, now with its check.
    change([](Json::Value& v) { v["items"]["coin"] = 5; });
    EXPECT_EQ(readBytes(dir.save("data.json.bak")), readBytes(dir.save("data.json")));
    const std::string stored = storedText(dir.save("data.json"));
    EXPECT_EQ(stored.substr(0, stored.find('\0')), g->getSaveText());
    // The stored content is longer than the text, so something does follow the zero byte.
    EXPECT_GT(stored.size(), g->getSaveText().size());
    // An older game reads the new file as before: its reader stops at the first zero byte.
    const Json::Value old = Data::parseBlock(reinterpret_cast<const unsigned char*>(stored.data()), stored.size());
    EXPECT_EQ(old, g->saveDocument());
    EXPECT_EQ(ItemRules::getItemsCountByName(reopen()->saveDocument(), "coin"), 5);
}

TEST_F(StoreTest, BothFilesChangedKeepsBothAsideAndPlaysTheNewer) {
    change([](Json::Value& v) { v["items"]["coin"] = 6; });
    for (const char* name : {"data.json", "data.json.bak"}) {
        std::string stored = storedText(dir.save(name));
        // The main file gets 8 and the backup 7, so the count shows which was played. One side of
        // the comparison is a std::string, which makes it compare characters instead of pointers.
        // The check stays as it was for 6 coins, so it fits neither file.
        ASSERT_TRUE(changeOneByte(stored, "\"coin\" : 6", name == std::string("data.json") ? "\"coin\" : 8" : "\"coin\" : 7"));
        writeBytes(dir.save(name), encodedBytes(stored));
    }
    GlobalData* g = reopen();
    // No good file is left: the main file's document is played, never made the backup.
    EXPECT_EQ(ItemRules::getItemsCountByName(g->saveDocument(), "coin"), 8);
    EXPECT_EQ(LevelRecords::getLvStarCount(g->saveDocument(), 1), 0);
    EXPECT_TRUE(logged("data.json is damaged"));
    EXPECT_TRUE(logged("data.json.bak is damaged"));
    std::size_t aside = 0;
    for (const auto& e : fs::directory_iterator(dir.save("")))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
    EXPECT_EQ(aside, 2u);
    change([](Json::Value& v) { v["items"]["gems"] = 2; });
    // The old backup was moved aside. The document in play came from a file that failed its check,
    // so saving it does not create a new backup.
    EXPECT_FALSE(fs::exists(dir.save("data.json.bak")));
    EXPECT_EQ(ItemRules::getItemsCountByName(reopen()->saveDocument(), "gems"), 2);
}

TEST_F(StoreTest, PlantedLinksNeverRedirectOrReplaceTheSave) {
    // Each case plants one link in the save folder before a win is saved.
    enum class Expect { WrittenThrough, Refused, Ignored };
    // WrittenThrough means that the link stays and its target receives the new save. Refused means
    // that nothing is created where the link points and the refusal is logged. Ignored means that
    // the save succeeds while the link and its target stay as they were.
    struct Case {
        const char* name;
        const char* link;    // the name in the save folder that becomes a link
        bool targetExists;   // a regular file outside the folder, or nothing there
        Expect expect;
    } cases[] = {
        {"link at the temporary name of the save", "data.json.tmp", true, Expect::Ignored},
        {"link at the temporary name of the backup", "data.json.bak.tmp", true, Expect::Ignored},
        {"dangling link at the temporary name", "data.json.tmp", false, Expect::Ignored},
        {"the save itself is a link", "data.json", true, Expect::WrittenThrough},
        {"the backup is a link", "data.json.bak", true, Expect::WrittenThrough},
        {"the save is a link to nothing", "data.json", false, Expect::Refused},
    };
    const std::vector<uint8_t> victimBytes = bytesOf("someone else's file\n");
    for (const Case& c : cases) {
        // Adds the case name to each failure in this round, so the checks below need not print it
        // themselves.
        SCOPED_TRACE(c.name);
        GlobalData::Clean();
        fs::remove_all(dir.path() + "/elsewhere");
        fs::remove_all(dir.save(""));
        fs::create_directories(dir.save(""));
        fs::create_directories(dir.path() + "/elsewhere");
        logLines().clear();
        // This has to come before the link is planted: the first good save creates the files that
        // the link replaces or that are copied to its target.
        change([](Json::Value& v) { v["items"]["coin"] = 11; });  // a good save and backup first
        const std::string victim = dir.path() + "/elsewhere/victim";
        // Where the link is to be written through, the target starts as a copy of the real file,
        // so the name still leads to a valid save. Elsewhere it holds foreign bytes, and any write
        // through the link would show.
        if (c.targetExists) {
            // The file the link names holds what the game saved, or someone else's bytes.
            if (c.expect == Expect::WrittenThrough)
                fs::copy_file(dir.save(c.link), victim);
            else
                writeBytes(victim, victimBytes);
        }
        // Clears the name when a save or backup is there. For a temporary name there is nothing to
        // remove, and that is not an error.
        fs::remove(dir.save(c.link));
        fs::create_symlink(victim, dir.save(c.link));

        change([](Json::Value& v) { v["items"]["coin"] = 12; });
        // is_symlink does not follow the link. The round ends here on failure because read_symlink
        // throws when the path is not a link.
        if (!fs::is_symlink(dir.save(c.link))) {
            ADD_FAILURE() << "the link was moved or swapped for a regular file";
            continue;
        }
        EXPECT_EQ(fs::read_symlink(dir.save(c.link)), fs::path(victim));
        switch (c.expect) {
            case Expect::Ignored:
                if (c.targetExists) EXPECT_EQ(readBytes(victim), victimBytes) << "the link's target was overwritten";
                else EXPECT_FALSE(fs::exists(victim)) << "a file was made where the link points";
                // The new count has to arrive although the temporary name was taken, so a save
                // that merely gave up would fail here.
                EXPECT_EQ(ItemRules::getItemsCountByName(reopen()->saveDocument(), "coin"), 12);
                break;
            case Expect::WrittenThrough:
                EXPECT_EQ(readBytes(victim), readBytes(dir.save(c.link)));
                EXPECT_EQ(ItemRules::getItemsCountByName(reopen()->saveDocument(), "coin"), 12);
                break;
            case Expect::Refused:
                // Opening a link to nothing for writing can create the file it names, so a missing
                // target shows that the link was not followed.
                EXPECT_FALSE(fs::exists(victim));
                EXPECT_TRUE(logged("is a link to")) << "the refusal is not logged";
                break;
        }
        // No temporary file of ours is left behind.
        for (const auto& e : fs::directory_iterator(dir.save("")))
            if (!fs::is_symlink(e.path())) {
                // The planted links are skipped by the test above, since two of the names used for
                // them contain ".tmp" themselves.
                EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
            }
    }
}
