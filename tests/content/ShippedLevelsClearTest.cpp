// Every shipped level can be cleared by playing it as the autoplay bot does — the first
// linkable pair in board order, a shuffle when none links — with the board's own rules
// for covers and slides. Timed hazards are left to the level tool's solver.

#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <json/json.h>

#include "engine/base/Random.h"
#include "game/rules/board/Board.h"
#include "game/rules/board/BoardSearch.h"
#include "game/rules/board/LevelSetup.h"
#include "game/rules/board/LinkResolution.h"
#include "game/rules/board/Movement.h"

namespace {

Json::Value loadLevels(const std::string& relative) {
    std::ifstream in(std::string(PAIRBURST_SOURCE_DIR) + "/" + relative);
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string err;
    EXPECT_TRUE(in && Json::parseFromStream(b, in, &v, &err)) << relative << " " << err;
    return v;
}

// Plays the level to the end; false when the board stays dead-locked through many shuffles.
bool botClears(const Json::Value& doc, int lv, int64_t seed) {
    eng::Random::seed(seed);
    LevelSetup::Settings s;
    if (!LevelSetup::readSettings(doc, lv, s)) return false;
    Board b = LevelSetup::buildBoard(s, LevelSetup::readTiles(doc, lv, s.type == 2), nullptr);
    int stuck = 0;
    while (!BoardSearch::liveSet(b).empty()) {
        const auto pair = BoardSearch::firstLinkableFast(b, BoardSearch::liveSet(b));
        if (!pair) {
            if (++stuck > 200) return false;
            BoardSearch::shuffleFree(b);
            continue;
        }
        stuck = 0;
        LinkResolution r(b);
        LinkRule::Path path;
        if (!r.link(b.cellOfTile(pair->first), b.cellOfTile(pair->second), path)) return false;
        std::set<int> cols, rows;
        for (const int h : b.boardOrder()) {
            if (b.tile(h).status != TileStatus::Removing) continue;
            const BoardCell c = b.cellOfTile(h);
            cols.insert(c.x);
            rows.insert(c.y);
            b.erase(h);
        }
        if (s.movementID) Movement::movementByID(b, s.movementID, cols, rows);
    }
    return true;
}

TEST(ShippedLevels, TheBotClearsEveryLevel) {
    for (const std::string file : {"content/levels/ovix_CN.json", "content/levels/tenLv_1.json",
                                   "content/levels/tenLv_2.json", "content/levels/tenLv_3.json"}) {
        const Json::Value doc = loadLevels(file);
        const int n = LevelSetup::levelCount(doc);
        ASSERT_GT(n, 0) << file;
        for (int lv = 1; lv <= n; ++lv) {
            // dealt boards differ from run to run: try a few deals
            const bool dealt = LevelSetup::levelInfo(doc, lv)["type"].asInt() == 2;
            for (int64_t seed = 1; seed <= (dealt ? 3 : 1); ++seed)
                EXPECT_TRUE(botClears(doc, lv, seed * 1009 + lv)) << file << " level " << lv << " seed " << seed;
        }
    }
}

}  // namespace
