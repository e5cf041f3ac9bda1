/*
 * Feeds a level whose mushroom and freeze counts sit at the edges of int through the settings
 * reader, the board builder and the hazard schedulers, and expects the level checker to complain
 * about both. Reading must bring the mushroom count into range, and checking must still report the
 * numbers as written.
 */
#include <gtest/gtest.h>

#include "LevelChecker.h"
#include "game/data/JsonText.h"
#include "game/rules/board/Hazards.h"
#include "game/rules/board/LevelSetup.h"
#include "game/core/JsonRead.h"

namespace {
Json::Value parsed(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(JsonText::parse(text, v)) << text;
    return v;
}
}  // namespace

TEST(LevelLimits, MushroomAndFreezeCountsAtTheIntEdgesAreHeldAndFlagged) {
    // The largest 32-bit int, the smallest, and one past the largest, which such an int cannot
    // hold.
    for (const char* n : {"2147483647", "-2147483648", "2147483648"}) {
        Json::Value doc = parsed(std::string(R"({"link": {"info": {"contentID": [1], "1": {
            "type": 0, "time": 60, "startime1": 10, "startime2": 20, "startime3": 30,
            "grid": {"gpX": 4, "gpY": 4, "width": 72.0, "height": 80.0, "gcpY": 600.0, "scale": 1.0},
            "mushroom": {"dui": )") + n + R"(, "sec": 1.0}, "freeze": {"count": )" + n +
                                 R"J(, "sec": 1.0, "time": 1.0}}},
            "content": {"1": {"(1,1)": {"image": "1.png", "id": 1, "type": 10},
                              "(2,1)": {"image": "1.png", "id": 1, "type": 10}}}}})J");
        LevelSetup::Settings s;
        ASSERT_TRUE(LevelSetup::readSettings(doc, 1, s)) << n;
        // The range ends at 16, the number of cells in this 4 by 4 grid.
        EXPECT_GE(s.dui, 0) << n;
        EXPECT_LE(s.dui, 16) << n;
        Board b = LevelSetup::buildBoard(s, LevelSetup::readTiles(doc, 1, false), nullptr);
        // Neither scheduling call has a check of its own: it must simply come back with these
        // counts.
        Hazards::scheduleMushroom(b, s.dui, 1);
        Hazards::scheduleFreeze(b, s.freezeCount);
        bool flaggedDui = false, flaggedCount = false;
        for (const std::string& line : LevelChecker::check(doc)) {
            flaggedDui |= line.find("mushroom") != std::string::npos && line.find("dui") != std::string::npos;
            flaggedCount |= line.find("freeze") != std::string::npos && line.find("count") != std::string::npos;
        }
        EXPECT_TRUE(flaggedDui) << n;
        EXPECT_TRUE(flaggedCount) << n;
    }
}
