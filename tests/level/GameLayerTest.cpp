#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/RefPtr.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/core/MsgNames.h"
#include "game/board/FogLayer.h"
#include "game/board/GameEffectsLayer.h"
#include "game/level/GameLayer.h"
#include "game/board/ShowScoreLayer.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/GlobalData.h"
#include "game/core/ScreenProbe.h"
#include "game/level/MagicTimeLayer.h"
#include "game/core/RunState.h"

namespace {

// Counts the notifications a test listens to and keeps the last payload's integer.
class Listener : public eng::Ref {
public:
    void listen(const char* name) {
        eng::NotificationCenter::getInstance()->addObserver(
            this,
            [this, name](eng::Ref* o) {
                ++count[name];
                if (std::string(name) == Msg::GameStatusMsg) statuses.push_back(eng::toInt(o, -1));
            },
            name);
    }
    ~Listener() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    std::map<std::string, int> count;
    std::vector<int> statuses;
};

// One level page on a running scene with the built assets, fed a level document; frames run
// at 1/60 s.
class BoardPage : public ::testing::Test {
protected:
    void SetUp() override {
        CEncrpyDecrpyMgr::installAssetDecoder();
        eng::FileUtils::getInstance()->setSearchPaths(
            {(std::filesystem::path(PAIRBURST_BINARY_DIR) / "assets").string()});
    }
    void open(const std::string& contentJson, const std::string& extraInfo = "", int level = 3) {
        // Level 3 by default: the first two levels carry the tutorials, which take over the touches.
        const std::string lv = std::to_string(level);
        std::string ids = "1";
        for (int n = 2; n <= level; ++n) ids += ", " + std::to_string(n);
        // The defaults a case does not set itself (a level file names each key once).
        Json::Value extra;
        std::string fragment = extraInfo;
        while (!fragment.empty() && (fragment.back() == ',' || fragment.back() == ' ')) fragment.pop_back();
        Json::Reader().parse("{" + fragment + "}", extra);
        std::string defaults;
        for (const auto& [key, value] : std::initializer_list<std::pair<const char*, int>>{
                 {"type", 0}, {"time", 90}, {"startime1", 10}, {"startime2", 20}, {"startime3", 30}})
            if (!extra.isMember(key)) defaults += "\"" + std::string(key) + "\": " + std::to_string(value) + ",";
        std::string doc = R"J({"link": {"info": {"contentID": [)J" + ids + "], \"" + lv + "\": {" + defaults + extraInfo +
                          "\"grid\": " + grid_ + "}}, \"content\": {\"" + lv + "\": " + contentJson + "}}}";
        // A level's result writes the save: keep it in the build folder, fresh for each test and
        // its own (ctest runs the cases side by side).
        const std::string dir = std::string(PAIRBURST_BINARY_DIR) + "/tests/board-page/" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::FileUtils::getInstance()->setWritablePath(dir);
        GlobalData::Clean();
        ASSERT_TRUE(GlobalData::Instance()->readGameJsonData(doc));
        RunState::current().level = level;
        RunState::current().tenLevel = false;
        eng::Random::seed(42);
        auto* d = eng::Director::getInstance();
        d->setRenderer(&renderer_);
        scene_ = eng::Scene::create();
        d->runWithScene(scene_);
        listener_ = new Listener;
        for (const char* n : {Msg::GameStatusMsg, Msg::KeyPointMsg, Msg::LinkSpriteRemoveMsg, Msg::EffectMsg})
            listener_->listen(n);
        page_ = GameLayer::create();
        scene_->addChild(page_);
        frames(2);
        // Play starts when the ready-go countdown has run.
        for (int guard = 0; listener_->statuses.empty() && guard < 600; ++guard) frames(1);
    }
    void TearDown() override {
        if (listener_) listener_->release();
        listener_ = nullptr;  // a test that opens two pages tears the first down itself
        eng::Director::purge();
        eng::NotificationCenter::purge();
        eng::AutoreleasePool::instance().drain();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop();
    }
    void tapCell(int x, int y) {
        eng::Vec2 p = page_->grid().GpToGCP(eng::Vec2(float(x), float(y)));
        auto& t = eng::Director::getInstance()->getTouchDispatcher();
        t.touchBegan(1, p);
        t.touchEnded(1, p);
        frames(1);
    }
    int tilesLeft() const { return int(page_->boardState()["tiles"].size()); }

    // The level's grid: 5 x 3 inner cells unless a test says otherwise.
    std::string grid_ = R"J({"gpX": 7, "gpY": 5, "width": 72.0, "height": 80.0, "gcpY": 700.0, "scale": 1.0})J";
    eng::NullRenderer renderer_;
    eng::Scene* scene_ = nullptr;
    GameLayer* page_ = nullptr;
    Listener* listener_ = nullptr;
};

std::string tile(int id, const char* jg = nullptr, int type = 10) {
    std::string s = R"J({"image": ")J" + std::to_string(id) + R"J(.png", "id": )J" + std::to_string(id) +
                    R"J(, "type": )J" + std::to_string(type);
    if (jg) s += std::string(R"J(, "jg": )J") + jg;
    return s + "}";
}

const char* kIce = R"J({"image": "101.png", "id": 101, "type": 101})J";

template <class T>
T* find(eng::Node* root) {
    if (auto* t = dynamic_cast<T*>(root)) return t;
    for (eng::Node* c : root->getChildren())
        if (T* t = find<T>(c)) return t;
    return nullptr;
}

template <class T>
T* childOf(eng::Node* parent) {
    for (eng::Node* n : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(n)) return t;
    return nullptr;
}

// The armature a mark or effect shows, with the movement it plays ("" when it plays none).
std::string playing(eng::Node* n) {
    auto* a = dynamic_cast<eng::Armature*>(n);
    if (!a) return "no armature";
    return a->getName() + "/" + (a->getAnimation()->isPlaying() ? a->getAnimation()->getCurrentMovementID() : "");
}

}  // namespace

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

TEST_F(BoardPage, FogWavesComeAndGoAndPauseDelaysThem) {
    open("{\"(1,1)\": " + tile(1) + ", \"(2,1)\": " + tile(1) + "}",
         R"J("fog": {"type": 2, "fogID": [1], "1": {"info": {"createTime": 1.0, "lastTime": 0.5},
             "content": ["(1,1)", "(2,1)", "(3,1)"]}},)J");
    FogLayer* fog = nullptr;
    for (eng::Node* n : page_->getChildren())
        if (auto* f = dynamic_cast<FogLayer*>(n)) fog = f;
    ASSERT_NE(fog, nullptr);
    ASSERT_NE(fog->cloudNode(), nullptr);
    frames(65);  // the level started on the first frame: 1 s later the wave shows
    EXPECT_EQ(fog->cloudNode()->getChildrenCount(), 3u);
    frames(70);  // faded out after 0.5 s
    EXPECT_EQ(fog->cloudNode()->getChildrenCount(), 0u);
    eng::NotificationCenter::getInstance()->postNotification(Msg::PauseOrResumeMsg, eng::Integer::create(0));
    frames(60);  // the next wave (2 s after the first) would be up now, but waits while paused
    EXPECT_EQ(fog->cloudNode()->getChildrenCount(), 0u);
    eng::NotificationCenter::getInstance()->postNotification(Msg::PauseOrResumeMsg, eng::Integer::create(1));
    frames(60);
    EXPECT_EQ(fog->cloudNode()->getChildrenCount(), 3u);
}

TEST_F(BoardPage, FeverFollowsTheComboAndScoreFontsGrowWithIt) {
    open("{\"(1,1)\": " + tile(1) + ", \"(2,1)\": " + tile(1) + "}");
    GameEffectsLayer* effects = nullptr;
    for (eng::Node* n : page_->getChildren())
        if (auto* e = dynamic_cast<GameEffectsLayer*>(n)) effects = e;
    ASSERT_NE(effects, nullptr);
    auto combo = [](int n) {
        eng::NotificationCenter::getInstance()->postNotification(Msg::ComboCountMsg, eng::Integer::create(n));
    };
    const struct { int combo; bool fever; } steps[] = {{9, false}, {10, true}, {12, true}, {3, false}, {10, true}};
    std::vector<eng::Node*> banners;
    for (eng::Node* n : effects->getChildren())
        if (n->getZOrder() == 2) banners.push_back(n);
    ASSERT_EQ(banners.size(), 2u);
    for (auto& s : steps) {
        combo(s.combo);
        EXPECT_EQ(effects->feverShown(), s.fever) << s.combo;
        for (eng::Node* b : banners)
            EXPECT_EQ(playing(b), s.fever ? "ani_tenCombo2/ani_tenCombo2_0" : "ani_tenCombo2/") << s.combo;
    }
    const std::pair<int, const char*> fonts[] = {{0, "gameui2/combo_score_0.fnt"}, {3, "gameui2/combo_score_0.fnt"},
                                                 {4, "gameui2/combo_score_1.fnt"}, {5, "gameui2/combo_score_1.fnt"},
                                                 {6, "gameui2/combo_score_2.fnt"}};
    for (auto [n, font] : fonts) EXPECT_EQ(ShowScoreLayer::scoreFont(n), font) << n;
}

TEST_F(BoardPage, TileEffectsPlayAtTheCellAndLeaveWhenTheirMovementEnds) {
    open("{\"(1,1)\": " + tile(1) + ", \"(2,1)\": " + tile(1) + "}");
    GameEffectsLayer* effects = childOf<GameEffectsLayer>(page_);
    ASSERT_NE(effects, nullptr);
    const int gnp = page_->board().gnpOf({2, 1});
    const eng::Vec2 centre = page_->grid().GpToGCP(eng::Vec2(2, 1));
    auto effect = [&](LinkAction type, bool special) -> eng::Node* {
        std::vector<eng::Node*> before = effects->getChildren();
        auto* d = eng::Dictionary::create();
        d->setObject(eng::Integer::create(idOf(type)), "type");
        d->setObject(eng::Integer::create(gnp), "gnp");
        if (special) d->setObject(eng::Integer::create(1), "specail");
        eng::NotificationCenter::getInstance()->postNotification(Msg::EffectMsg, d);
        for (eng::Node* n : effects->getChildren())
            if (std::find(before.begin(), before.end(), n) == before.end()) return n;
        return nullptr;
    };
    const struct { LinkAction type; bool special; const char* shows; } cases[] = {
        {LinkAction::Remove, false, "ani_remove/ani_remove_0"},
        {LinkAction::BonusPair, true, "ani_ovix_bomb/ani_ovix_bomb_0"},
        {LinkAction::Fire, false, "ani_meteor/ani_meteor_0"},
        {LinkAction::Bomb, false, "ani_chanzi/ani_chanzi_0"},
        {LinkAction::BreakIce, false, "ani_icebreak/ani_icebreak_0"},
        {LinkAction::SweepBomb, false, "ani_passlv_ani/ani_passlv_ani_0"},
        {LinkAction::OvixBuff, false, "ani_create_ovix/ani_create_ovix_0"},
        {LinkAction::EasyBuff, false, "ani_buff_easy/ani_buff_easy_0"},
    };
    for (auto& c : cases) {
        eng::RefPtr<eng::Node> shown(effect(c.type, c.special));
        ASSERT_NE(shown.get(), nullptr) << c.shows;
        EXPECT_EQ(playing(shown.get()), c.shows);
        eng::Vec2 at = c.type == LinkAction::Fire ? eng::Vec2(centre.x - 30, centre.y - 70) : centre;  // blocks scale 1
        EXPECT_EQ(shown->getPosition(), at) << c.shows;
        int n = 0;
        while (shown->getParent() && n < 600) frames(1), ++n;
        EXPECT_EQ(shown->getParent(), nullptr) << c.shows << " still shown after " << n << " frames";
        EXPECT_GT(n, 1) << c.shows;  // it left on its movement's end, not at once
    }
    // A shell break and a hint show nothing.
    for (LinkAction type : {LinkAction::BreakShell, LinkAction::FindMark})
        EXPECT_EQ(effect(type, false), nullptr) << idOf(type);
    // A bonus pair without the buff: seventeen leaf frames of 0.1 s on a plain sprite.
    eng::RefPtr<eng::Node> leaves(effect(LinkAction::BonusPair, false));
    ASSERT_NE(dynamic_cast<eng::Sprite*>(leaves.get()), nullptr);
    EXPECT_EQ(leaves->getZOrder(), 1);
    frames(95);
    EXPECT_NE(leaves->getParent(), nullptr);
    frames(15);
    EXPECT_EQ(leaves->getParent(), nullptr);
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
