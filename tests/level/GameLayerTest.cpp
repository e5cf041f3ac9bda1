#include <gtest/gtest.h>

#include <map>

#include "tests/level/BoardPage.h"

TEST_F(BoardPage, TouchesSelectLinkAndClearTheBoardOnce) {
    open("{\"(1,1)\": " + tile(1) + ", \"(2,1)\": " + tile(2) + ", \"(3,1)\": " + tile(2) +
         ", \"(1,2)\": " + tile(1) + ", \"(2,2)\": " + tile(3, kIce) + ", \"(3,2)\": " + tile(3) + "}");
    EXPECT_EQ(listener_->statuses, std::vector<int>{0});  // the page starts the level itself
    EXPECT_EQ(tilesLeft(), 6);
    tapCell(2, 2);  // iced: nothing selected
    EXPECT_EQ(page_->selection(), "");
    tapCell(1, 1);
    EXPECT_EQ(page_->selection(), "(1,1)");
    EXPECT_EQ(playing(page_->tileAt({1, 1})->getChildByTag(LinkSprite::kTapTag)), "ani_tap/ani_tap_0");
    tapCell(2, 1);  // another picture: the selection moves, and the mark with it
    EXPECT_EQ(page_->selection(), "(2,1)");
    EXPECT_EQ(page_->tileAt({1, 1})->getChildByTag(LinkSprite::kTapTag), nullptr);
    EXPECT_EQ(playing(page_->tileAt({2, 1})->getChildByTag(LinkSprite::kTapTag)), "ani_tap/ani_tap_0");
    frames(120);  // the mark loops for as long as the tile stays selected
    EXPECT_EQ(playing(page_->tileAt({2, 1})->getChildByTag(LinkSprite::kTapTag)), "ani_tap/ani_tap_0");
    tapCell(3, 1);  // 2 and 2 beside each other: linked
    EXPECT_EQ(page_->selection(), "");
    EXPECT_EQ(listener_->count[Msg::KeyPointMsg], 1);
    frames(20);
    EXPECT_EQ(tilesLeft(), 4);
    EXPECT_EQ(listener_->count[Msg::LinkSpriteRemoveMsg], 2);
    // The iced 3 beside the removed pair has thawed.
    EXPECT_EQ(page_->boardState()["tiles"][2]["cover"].asInt(), 0);
    for (int k = 0; k < 10 && page_->autoplayTap(); ++k) frames(40);
    frames(60);
    EXPECT_EQ(tilesLeft(), 0);
    EXPECT_EQ(listener_->statuses, (std::vector<int>{0, 3}));
}

TEST_F(BoardPage, BoardWideBombClearsLockedPairs) {
    open("{\"(1,1)\": " + tile(1, kIce) + ", \"(5,3)\": " + tile(1, kIce) + ", \"(3,2)\": " + tile(4, nullptr, 1) +
         "}");
    eng::NotificationCenter::getInstance()->postNotification(Msg::BombAllBlockMsg);
    frames(90);
    EXPECT_EQ(tilesLeft(), 1);  // the block stays; the iced pair went
    EXPECT_EQ(listener_->statuses, (std::vector<int>{0, 3}));
}

TEST_F(BoardPage, BoardWideBombClearsABoardOfShelledPairs) {
    // Two rows of the same five pictures, all shelled. One removal per tile is all the sweep
    // has, so shells must not take one each.
    const char* shell = R"J({"image": "100.png", "id": 100, "type": 100})J";
    std::string content = "{";
    for (int k = 0; k < 10; ++k)
        content += std::string(k ? ", " : "") + "\"(" + std::to_string(1 + k % 5) + "," + std::to_string(1 + k / 5) +
                   ")\": " + tile(1 + k % 5, shell);
    open(content + "}");
    eng::NotificationCenter::getInstance()->postNotification(Msg::BombAllBlockMsg);
    frames(240);
    EXPECT_EQ(tilesLeft(), 0);
    EXPECT_EQ(listener_->statuses, (std::vector<int>{0, 3}));
}

TEST_F(BoardPage, OvixPairWithoutCoverSpritesLinksAndFiresBothBonuses) {
    open("{\"(1,1)\": " + tile(1, R"J({"image": "103.png", "id": 103, "type": 103})J") + ", \"(2,1)\": " + tile(1) +
         ", \"(4,1)\": " + tile(2) + ", \"(5,3)\": " + tile(2) + ", \"(1,3)\": " + tile(3) + ", \"(3,3)\": " + tile(3) +
         "}");
    eng::NotificationCenter::getInstance()->postNotification(Msg::BuffOvixMsg);
    frames(100);
    tapCell(1, 1);
    tapCell(2, 1);
    frames(60);
    EXPECT_EQ(tilesLeft(), 0);
    EXPECT_EQ(listener_->statuses, (std::vector<int>{0, 3}));
}

TEST_F(BoardPage, DeadlockedBoardIsReshuffledWithTheBlockInPlace) {
    // 5 x 3 inner cells; a wall of blocks splits two pairs so nothing links.
    open("{\"(1,1)\": " + tile(1) + ", \"(2,1)\": " + tile(9, nullptr, 1) + ", \"(3,1)\": " + tile(1) +
         ", \"(1,2)\": " + tile(9, nullptr, 1) + ", \"(2,2)\": " + tile(9, nullptr, 1) + ", \"(3,2)\": " +
         tile(9, nullptr, 1) + "}", "");
    frames(5);
    auto tiles = page_->boardState()["tiles"];
    EXPECT_EQ(tiles[1]["type"].asInt(), 1);
    EXPECT_EQ(tiles[1]["cell"][0].asInt(), 2);
    EXPECT_TRUE(page_->autoplayTap());
}

TEST_F(BoardPage, ThePageHoldsItsAnimationsOnlyWhileItLives) {
    open("{\"(1,1)\": " + tile(1) + ", \"(2,1)\": " + tile(1) + "}");
    auto* armatures = eng::ArmatureDataManager::getInstance();
    auto* sheets = eng::SpriteFrameCache::getInstance();
    for (const char* path : {"action2/ani_chanzi_pack.ExportJson", "action2/ani_cloud.ExportJson"})
        EXPECT_TRUE(armatures->isLoaded(path)) << path;
    EXPECT_TRUE(sheets->isSheetLoaded("action2/ani_leaf_pack.plist"));
    scene_->removeChild(page_);
    page_ = nullptr;
    eng::AutoreleasePool::instance().drain();
    EXPECT_FALSE(armatures->isLoaded("action2/ani_chanzi_pack.ExportJson"));
    EXPECT_FALSE(sheets->isSheetLoaded("action2/ani_leaf_pack.plist"));
}

TEST_F(BoardPage, RowsSlideLeftAfterARemovalAndTheMovedSelectionIsDropped) {
    open("{\"(1,1)\": " + tile(1) + ", \"(2,1)\": " + tile(1) + ", \"(4,1)\": " + tile(2) + ", \"(1,2)\": " +
             tile(2) + ", \"(3,2)\": " + tile(3) + ", \"(5,3)\": " + tile(3) + "}",
         R"J("movementID": 1,)J");
    tapCell(1, 1);
    tapCell(2, 1);  // the 1s go; row 1 packs left half a second later, row 2 stays
    tapCell(4, 1);
    EXPECT_EQ(page_->selection(), "(4,1)");
    frames(60);
    EXPECT_EQ(page_->selection(), "");
    LinkSprite* moved = page_->tileAt({1, 1});
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->getLinkDic()->intForKey("id"), 2);
    EXPECT_EQ(moved->getPosition(), page_->grid().GpToGCP(eng::Vec2(1, 1)));
    EXPECT_NE(page_->tileAt({3, 2}), nullptr);  // no removal in row 2: it keeps its gap
}

TEST_F(BoardPage, FreezingCoversATileThatThenRefusesTouches) {
    open("{\"(1,1)\": " + tile(1) + ", \"(2,1)\": " + tile(2) + ", \"(3,1)\": " + tile(1) + ", \"(2,2)\": " +
             tile(2) + ", \"(5,3)\": " + tile(3) + ", \"(4,3)\": " + tile(3) + "}",
         R"J("freeze": {"count": 1, "sec": 1.0, "time": 0.5},)J");
    frames(62);  // one pass after a second: only (2,1) has two free neighbours and nothing covered around
    LinkSprite* frosty = page_->tileAt({2, 1});
    ASSERT_NE(frosty, nullptr);
    EXPECT_EQ(frosty->coverKind(), CoverKind::Freezing);
    frames(35);  // frozen after half a second
    EXPECT_EQ(frosty->coverKind(), CoverKind::Frozen);
    EXPECT_EQ(page_->boardState()["tiles"][1]["cover"].asInt(), 105);
    tapCell(2, 1);
    EXPECT_EQ(page_->selection(), "");
}

TEST_F(BoardPage, MushroomsSpawnMatchingPairsIntoEmptyCells) {
    open("{\"(1,1)\": " + tile(1) + ", \"(3,3)\": " + tile(1) + "}", R"J("mushroom": {"dui": 2, "sec": 30.0, "firstTime": 1.0},)J");
    EXPECT_EQ(tilesLeft(), 2);
    frames(65);
    ASSERT_EQ(tilesLeft(), 6);
    std::map<int, int> perPicture;
    for (const auto& t : page_->boardState()["tiles"]) ++perPicture[t["id"].asInt()];
    for (auto [id, n] : perPicture) EXPECT_EQ(n % 2, 0) << id;
}

TEST_F(BoardPage, ItemsHintShuffleAndBombOnTheBoard) {
    open("{\"(1,1)\": " + tile(1) + ", \"(5,3)\": " + tile(1) + ", \"(3,2)\": " + tile(2) + ", \"(2,1)\": " +
         tile(3) + ", \"(4,3)\": " + tile(3) + "}");
    auto props = [](int code) {
        eng::NotificationCenter::getInstance()->postNotification(Msg::PropsMsg, eng::Integer::create(code));
    };
    props(1);  // hint: the first linkable pair shows its marks
    int hinted = 0;
    for (BoardCell c : {BoardCell{1, 1}, BoardCell{5, 3}, BoardCell{3, 2}, BoardCell{2, 1}, BoardCell{4, 3}})
        hinted += page_->tileAt(c)->getChildByTag(LinkSprite::kHintTag) != nullptr;
    EXPECT_EQ(hinted, 2);
    props(4);     // bomb: a lone picture leaves it armed
    tapCell(3, 2);
    frames(40);
    EXPECT_EQ(tilesLeft(), 5);
    tapCell(1, 1);  // a picture with a partner: both go, the bomb is spent
    frames(40);
    EXPECT_EQ(tilesLeft(), 3);
    tapCell(2, 1);  // an ordinary touch selects again
    EXPECT_EQ(page_->selection(), "(2,1)");
    props(3);       // shuffle: the selection is cleared
    frames(3);
    EXPECT_EQ(page_->selection(), "");
    EXPECT_EQ(tilesLeft(), 3);
}

TEST_F(BoardPage, TheLastPassScrollClearsTheBoardWhenTimeRunsOut) {
    // Level 3 (no tutorial) of two seconds, with pairs that no single link joins.
    open("{\"(1,1)\": " + tile(1) + ", \"(3,1)\": " + tile(2) + ", \"(1,3)\": " + tile(2) + ", \"(3,3)\": " +
             tile(1) + "}",
         R"J("time": 2, "startime2": 1, "startime3": 2,)J", 3);
    GlobalData* data = GlobalData::Instance();
    Json::Value save = data->getDataJsonValue();
    save["items"]["scroll_passLv"] = 1;
    data->storeSave(save);
    MagicTimeLayer* offer = nullptr;
    for (int i = 0; i < 10 * 60 && !(offer && offer->phase() == MagicTimeLayer::Phase::Offering); ++i) {
        frames(1);
        if (!offer) offer = find<MagicTimeLayer>(scene_);
    }
    ASSERT_NE(offer, nullptr);  // the board said tiles remain
    ASSERT_EQ(offer->phase(), MagicTimeLayer::Phase::Offering);
    frames(40);
    std::string error;
    const auto pass = ScreenProbe::findPressPoint(scene_, "MagicTimeLayer", 2, error);
    ASSERT_TRUE(pass) << error;
    auto& t = eng::Director::getInstance()->getTouchDispatcher();
    t.touchBegan(1, *pass);
    t.touchEnded(1, *pass);
    EXPECT_EQ(data->saveDocument()["items"]["scroll_passLv"].asInt(), 0);
    frames(240);
    EXPECT_EQ(tilesLeft(), 0);
    EXPECT_EQ(listener_->statuses, (std::vector<int>{0, 3}));
    EXPECT_EQ(find<MagicTimeLayer>(scene_), nullptr);
}

TEST_F(BoardPage, OneTapCostsAPassOverTheTilesNotItsSquare) {
    // The notification handlers one tap on a board calls, on a small and on the largest board
    // a screen shows: they grow with the tiles, not with their square.
    auto handlersPerTap = [this](int columns, int rows) {
        grid_ = "{\"gpX\": " + std::to_string(columns + 2) + ", \"gpY\": " + std::to_string(rows + 2) +
                R"J(, "width": 40.0, "height": 44.0, "gcpY": 900.0, "scale": 0.5})J";
        std::string content = "{";
        for (int k = 0; k < columns * rows; ++k)
            content += std::string(k ? ", " : "") + "\"(" + std::to_string(1 + k % columns) + "," +
                       std::to_string(1 + k / columns) + ")\": " + tile(1 + (k / 2) % 20);
        open(content + "}");
        auto* nc = eng::NotificationCenter::getInstance();
        const eng::Vec2 p = page_->grid().GpToGCP(eng::Vec2(2, 2));
        auto& touches = eng::Director::getInstance()->getTouchDispatcher();
        const std::size_t before = nc->deliveries();
        touches.touchBegan(1, p);
        touches.touchEnded(1, p);
        const std::size_t cost = nc->deliveries() - before;
        EXPECT_EQ(page_->selection(), "(2,2)");
        TearDown();
        return cost;
    };
    const std::size_t small = handlersPerTap(3, 2), large = handlersPerTap(13, 19);
    // Each tile hears a few notifications of a tap; 247 tiles heard 247 refreshes each before.
    EXPECT_LE(large, 6 * 13 * 19 + 100u) << "small board: " << small;
    EXPECT_LE(small, 6 * 3 * 2 + 100u);
}

TEST_F(BoardPage, ABoardNoScreenCanShowDoesNotOpen) {
    // 64 x 40 cells: far wider than a phone, or too small to tap when squeezed onto it.
    for (const char* grid :
         {R"J({"gpX": 64, "gpY": 40, "width": 40.0, "height": 44.0, "gcpY": 900.0, "scale": 1.0})J",
          R"J({"gpX": 64, "gpY": 40, "width": 8.0, "height": 8.0, "gcpY": 900.0, "scale": 0.1})J"}) {
        SCOPED_TRACE(grid);
        grid_ = grid;
        auto* leave = new Listener;
        leave->listen(Msg::ChangeLayerMsg);
        open("{\"(1,1)\": " + tile(1) + ", \"(2,1)\": " + tile(1) + "}");
        EXPECT_EQ(leave->count[Msg::ChangeLayerMsg], 1) << "back to the map";
        EXPECT_TRUE(listener_->statuses.empty()) << "no clock started, nothing won";
        EXPECT_EQ(tilesLeft(), 0);
        leave->release();
        TearDown();
    }
}
