/*
 * Checks how a level document becomes a playable board. readSettings takes the grid and hazards of
 * one level, readTiles lists its tiles, and buildBoard joins the two and fills the picture
 * catalogue. The other tests cover which grids fit a screen, which levels count as present and
 * which background a level gets. Random dealing is seeded before each call, so every run repeats.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "game/rules/board/LevelSetup.h"

namespace {

Json::Value doc() {
    Json::Value v;
    // The J delimiter is needed because keys such as "(1,1)" contain a bracket followed by a
    // quote, which would end a plain raw string.
    Json::Reader().parse(R"J({"link": {
      "info": {"contentID": [1, 2],
        "1": {"type": 2, "time": 90, "startime1": 10, "startime2": 30, "startime3": 50,
              "grid": {"gpX": 6, "gpY": 5, "width": 72.0, "height": 80.0, "gcpY": 600.0, "scale": 0.9},
              "mushroom": {"dui": 2, "sec": 12.5}, "freeze": {"count": 3, "sec": 20.0, "time": 4.0},
              "movementID": 16},
        "2": {"type": 0, "time": 60, "grid": {"gpX": 5}}},
      "content": {"1": {
        "(1,1)": {"image": "1.png", "id": 1, "type": 10},
        "(2,1)": {"image": "2.png", "id": 2, "type": 10},
        "(3,1)": {"image": "b.png", "id": 0, "type": 1},
        "(1,2)": {"image": "2.png", "id": 2, "type": 10, "jg": {"image": "ice.png", "id": 101, "type": 101}},
        "(2,2)": {"image": "1.png", "id": 1, "type": 10, "jg": {"image": "s.png", "id": 100, "type": 100}},
        "(3,2)": {"image": "3.png", "id": 3, "type": 10},
        "(4,x)": {"image": "3.png", "id": 3, "type": 10}}}}})J",
                         v);
    return v;
}

// Joins the tiles in list order as "(1,1)=1 (2,1)=2", so one comparison checks order, cell and
// picture together.
std::string keys(const std::vector<LevelSetup::Entry>& tiles) {
    std::string s;
    for (auto& t : tiles) s += (s.empty() ? "" : " ") + cellKey(t.cell) + "=" + std::to_string(t.id);
    return s;
}

}  // namespace

TEST(LevelSetup, SettingsAndDefaults) {
    LevelSetup::Settings s;
    ASSERT_TRUE(LevelSetup::readSettings(doc(), 1, s));
    EXPECT_EQ(s.columns, 6);
    EXPECT_FLOAT_EQ(s.scale, 0.9f);
    EXPECT_TRUE(s.mushroom);
    EXPECT_FLOAT_EQ(s.mushroomFirstTime, 12.5f);  // "firstTime" absent: the spawn interval
    EXPECT_TRUE(s.freeze);
    EXPECT_EQ(s.freezeCount, 3);
    EXPECT_EQ(s.movementID, 16);
    // The count is the length of "contentID", so level 2 is counted although its settings are
    // refused below.
    EXPECT_EQ(LevelSetup::levelCount(doc()), 2);
    EXPECT_FALSE(LevelSetup::readSettings(doc(), 2, s));  // grid incomplete: refused
    EXPECT_FALSE(LevelSetup::readSettings(doc(), 3, s));
    // A root that is a plain string must be turned down before any member lookup, since JsonCpp
    // raises an error when a string is indexed by key.
    EXPECT_FALSE(LevelSetup::readSettings(Json::Value("x"), 1, s));
}

TEST(LevelSetup, TilesInKeyOrderMovableFirstAndDealingKeepsFixedCells) {
    // A cover does not by itself make a tile fixed: (2,2), with a cover of type 100, stays among
    // the movable four, while (1,2), with type 101, goes to the back.
    auto plain = LevelSetup::readTiles(doc(), 1, false);
    // Text order of the keys; the block and the iced tile come last; the bad key is skipped.
    EXPECT_EQ(keys(plain), "(1,1)=1 (2,1)=2 (2,2)=1 (3,2)=3 (1,2)=2 (3,1)=0");
    std::vector<LevelSetup::Picture> catalogue;
    LevelSetup::Settings s;
    ASSERT_TRUE(LevelSetup::readSettings(doc(), 1, s));
    // Six tiles with the ids 1, 2, 1, 3, 2, 0 give three catalogue entries: repeats are merged and
    // the block's 0 is left out.
    Board b = LevelSetup::buildBoard(s, plain, &catalogue);
    ASSERT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue[0].id, 1);
    EXPECT_EQ(catalogue[2].id, 3);
    EXPECT_TRUE(b.tileAt({1, 2})->coverIs(CoverKind::Ice));

    std::set<std::string> seen;
    // One seed could happen to deal the tiles back to their own cells, so the test tries twenty
    // and asks only that more than one layout turns up.
    for (int seed = 1; seed <= 20; ++seed) {
        eng::Random::seed(seed);
        auto dealt = LevelSetup::readTiles(doc(), 1, true);
        ASSERT_EQ(dealt.size(), plain.size());
        // Entries 4 and 5 are the iced tile and the block, which keep both their place in the list
        // and their cell.
        EXPECT_EQ(cellKey(dealt[4].cell), "(1,2)");
        EXPECT_EQ(cellKey(dealt[5].cell), "(3,1)");
        std::set<std::string> cells;
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(dealt[k].id, plain[k].id);  // pictures keep their order, cells move
            cells.insert(cellKey(dealt[k].cell));
        }
        // Four insertions that leave exactly these four cells prove that no cell was dealt twice
        // and none was lost.
        EXPECT_EQ(cells, (std::set<std::string>{"(1,1)", "(2,1)", "(2,2)", "(3,2)"}));
        seen.insert(keys(dealt));
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST(LevelSetup, BoardsAScreenCannotShowAreRefused) {
    const struct {
        int columns, rows;
        float width, height, gcpY;
        const char* problem;  // "" when the board shows
    } cases[] = {
        {12, 14, 46.5f, 51.7f, 880.f, ""},  // the largest shipped board
        {7, 5, 72.f, 80.f, 700.f, ""},
        // The narrowest screen shows 640 units of width: ten inner columns of 60 fit it, eleven not.
        {12, 8, 60.f, 66.f, 700.f, ""},
        {13, 8, 60.f, 66.f, 700.f, "wider than"},
        {64, 40, 40.f, 44.f, 900.f, "wider than"},
        {64, 40, 8.f, 8.f, 900.f, "too small to tap"},
        {9, 30, 40.f, 44.f, 900.f, "outside the screen height"},
        {9, 9, 40.f, 44.f, 1100.f, "outside the screen height"},
        {9, 9, 39.f, 44.f, 900.f, "too small to tap"},
    };
    // The outer ring does not count towards the width: 12 columns of 60 need 10*60=600 of the 640
    // units, 13 need 660. For the height, 30 rows of 44 take 1320 units against a gcpY of 900,
    // while a 9-row board with the same cells is refused once gcpY is 1100.
    for (const auto& c : cases) {
        LevelSetup::Settings s;
        s.columns = c.columns;
        s.rows = c.rows;
        s.width = c.width;
        s.height = c.height;
        s.gcpY = c.gcpY;
        const std::string problem = LevelSetup::screenProblem(s);
        if (*c.problem == 0) {
            EXPECT_EQ(problem, "") << c.columns << "x" << c.rows;
        } else {
            // Only a fragment of the message is matched, so the text around it may change freely.
            EXPECT_NE(problem.find(c.problem), std::string::npos)
                << c.columns << "x" << c.rows << ": " << problem;
        }
        // The loader refuses what the checker reports.
        Json::Value doc;
        // JsonCpp creates the missing objects on the way. A one-entry count and a grid are enough
        // for readSettings; type, time and hazards may be absent.
        doc["link"]["info"]["contentID"].append(1);
        Json::Value& grid = doc["link"]["info"]["1"]["grid"];
        grid["gpX"] = c.columns;
        grid["gpY"] = c.rows;
        grid["width"] = c.width;
        grid["height"] = c.height;
        grid["gcpY"] = c.gcpY;
        grid["scale"] = 1.0;
        LevelSetup::Settings read;
        EXPECT_EQ(LevelSetup::readSettings(doc, 1, read), problem.empty()) << c.columns << "x" << c.rows;
        // With false as the last argument the screen test is skipped, so even a board that does
        // not fit can be read.
        EXPECT_TRUE(LevelSetup::readSettings(doc, 1, read, false));
    }
}

TEST(LevelSetup, OnlyACountedLevelWithSettingsIsInTheSet) {
    struct Case {
        const char* doc;
        int count;
        std::vector<int> levels;  // those in the set among 0..4
    };
    // In the first case level 3 is counted but its settings are a number, and level 4 has settings
    // but lies beyond the count of 3, so neither is in the set. Level 2 is in it without a grid,
    // so being in the set does not promise that readSettings accepts the level.
    const Case cases[] = {
        {R"({"link": {"info": {"contentID": [1, 2, 3], "1": {}, "2": {"time": 60}, "3": 7, "4": {}}}})", 3, {1, 2}},
        {R"({"link": {"info": {"contentID": [], "1": {}}}})", 0, {}},
        {R"({"link": {"info": {"contentID": {"1": 1}, "1": {}}}})", 0, {}},  // the count is an array's
        {R"({"link": {"info": "x"}})", 0, {}},
        {R"(null)", 0, {}},
    };
    for (const Case& c : cases) {
        Json::Value d;
        Json::Reader().parse(c.doc, d);
        EXPECT_EQ(LevelSetup::levelCount(d), c.count) << c.doc;
        std::vector<int> in;
        for (int lv = 0; lv <= 4; ++lv)
            if (LevelSetup::hasLevel(d, lv)) in.push_back(lv);
        EXPECT_EQ(in, c.levels) << c.doc;
    }
}

TEST(LevelSetup, TheBackgroundIsThatOfTheLevelsRangeAndTheChallengesOwnInTenLevelMode) {
    // The id list holds a name without an entry and a null, and one "min" is text; the lookup has
    // to pass over the first two and read "21" as a number.
    Json::Value config;
    Json::Reader().parse(R"({"lv_info": {"id": ["a", "missing", null, "b", "c"],
        "a": {"min": 1, "max": 20, "bg": "gameui2/bg_1.jpg"},
        "b": {"min": "21", "max": 40, "bg": "gameui2/bg_2.jpg"},
        "c": {"min": 30, "max": 60, "bg": "gameui2/bg_3.jpg"}}})",
                         config);
    // Both ends of a range belong to it: 20 is still in a, 21 already in b. Level 35 lies in b (21
    // to 40) and c (30 to 60), and the order of the id list decides.
    const std::pair<int, const char*> table[] = {
        {1, "gameui2/bg_1.jpg"}, {20, "gameui2/bg_1.jpg"}, {21, "gameui2/bg_2.jpg"},
        {35, "gameui2/bg_2.jpg"},  // the first range holding it
        {41, "gameui2/bg_3.jpg"}, {0, ""}, {61, ""},
    };
    for (auto [lv, file] : table) {
        EXPECT_EQ(LevelSetup::getBgFileNameByLv(config, lv, false), file) << lv;
        // Ten-level mode ignores the ranges, so even 0 and 61, which have no background otherwise,
        // get its picture.
        EXPECT_EQ(LevelSetup::getBgFileNameByLv(config, lv, true), "gameui2/tenLv_bg.jpg") << lv;
    }
    EXPECT_EQ(LevelSetup::getBgFileNameByLv(Json::Value(), 1, false), "");
}
