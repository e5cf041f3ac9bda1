/*
 * Runs one level page: it builds the board model and a sprite per tile, and keeps the two in step
 * while touches, items and timers change them. board_ and the rules working on it decide what
 * links, moves or freezes; nodes_ leads from a board handle to the sprite that plays the result.
 * init goes through readData and readData_0, onEnter connects the messages, and the Started status
 * sets the hazards going. checkIsLink is the hub afterwards: it ends the level on a cleared board,
 * shuffles a stuck one and starts the tile movement.
 */
#include "game/level/GameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/core/GameIds.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/core/Post.h"
#include "game/core/ScreenProbe.h"
#include "game/core/DumpSections.h"
#include "game/board/BoardPlacement.h"
#include "game/rules/board/BoardSearch.h"
#include "game/board/FogLayer.h"
#include "game/board/GameEffectsLayer.h"
#include "game/rules/board/Hazards.h"
#include "game/board/LightingLayer.h"
#include "game/rules/board/Movement.h"
#include "game/board/ShowScoreLayer.h"
#include "game/level/GameOverLayer.h"
#include "game/level/GameUILayer.h"
#include "game/level/ReadyGoLayer.h"
#include "game/data/GlobalData.h"
#include "game/rules/board/LevelSetup.h"
#include "game/ui/AlertMsgLayer.h"
#include "game/core/RunState.h"

using eng::NotificationCenter;

namespace {

// The page on the stage. onExit and the destructor clear it only while it still names them, so a
// page that has already taken over keeps its entry.
GameLayer* g_current = nullptr;

void playEffect(const char* file) { GameSound::playEffect(file); }

eng::Vec2 gp(BoardCell c) { return eng::Vec2(float(c.x), float(c.y)); }

std::string pointText(eng::Vec2 p) {
    // A point (1,2) becomes "(1.000000,2.000000)"; text beyond the buffer is cut off, not written
    // past its end.
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%f,%f)", p.x, p.y);
    return buf;
}

}  // namespace

GameLayer* GameLayer::current() { return g_current; }

// The page's skeletal animations and the leaf sheet, loaded with the page and dropped with it.
const char* const GameLayer::kResources[] = {
    "action2/ani_addtime.ExportJson",    "action2/ani_chanzi_pack.ExportJson", "action2/ani_find.ExportJson",
    "action2/ani_icebreak.ExportJson",   "action2/ani_meteor.ExportJson",      "action2/ani_passlv_ani.ExportJson",
    "action2/ani_remove.ExportJson",     "action2/ani_tap.ExportJson",         "action2/ani_ten-bg-combo.ExportJson",
    "action2/ani_cloud.ExportJson",      "action2/ani_create_ovix.ExportJson", "action2/ani_ovix_bomb.ExportJson",
    "action2/ani_buff_easy.ExportJson",  "action2/ani_buff_ovix.ExportJson",   "action2/ani_tenCombo2.ExportJson",
    "action2/ani_leaf_pack.plist",
};

// The animations have to be loaded before init, which already creates one of them for the combo
// backdrop.
GameLayer::GameLayer() { loadRes(); }

GameLayer::~GameLayer() {
    if (g_current == this) g_current = nullptr;
    unloadRes();
}

void GameLayer::loadRes() {
    auto* armatures = eng::ArmatureDataManager::getInstance();
    // One result per path in the order of kResources, so that unloadRes can match loaded_[i] with
    // kResources[i].
    for (const char* path : kResources) loaded_.push_back(armatures->addArmatureFileInfo(path));
}

void GameLayer::unloadRes() {
    auto* armatures = eng::ArmatureDataManager::getInstance();
    // Only what this page added: a file that failed to load has no user to drop.
    for (std::size_t i = 0; i < loaded_.size(); ++i)
        if (loaded_[i]) armatures->removeArmatureFileInfo(kResources[i]);
    loaded_.clear();
}

// Builds the page from back to front: scenery, combo backdrop, panel, tiles, lighting, effects,
// fog, score, controls, countdown. A level that cannot be played still returns true, because the
// page has to enter the stage for onEnter to lead the player back.
bool GameLayer::init() {
    if (!Layer::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    eng::Size visible = director->getVisibleSize();
    eng::Vec2 origin = director->getVisibleOrigin();
    GlobalData* data = GlobalData::Instance();
    if (!LevelSetup::hasLevel(data->getCurLevelDocValue(RunState::current().tenLevel),
                              RunState::current().level)) {
        // A level outside the loaded set has no board, clock or result: nothing can be won
        // or saved, and the page goes back to the map at once.
        eng::log("error : level %d is not in the loaded level set; back to the map", RunState::current().level);
        missingLevel_ = true;
        return true;
    }
    // Fills settings_, from which readData later takes the grid, the scale and the board size.
    if (!LevelSetup::readSettings(levelDoc(), RunState::current().level, settings_)) {
        // The same for a level whose board is unusable or larger than a screen can show
        // (read with a log line saying which).
        missingLevel_ = true;
        return true;
    }

    if ((scenery_ = eng::Sprite::create(LevelSetup::getBgFileNameByLv(
             data->getConfigValue(), RunState::current().level, RunState::current().tenLevel)))) {
        addChild(scenery_);
        coverWithScenery();
    }
    tenComboBackdrop_ = LinkSprite::createAnimation("ani_ten-bg-combo", "ani_ten-bg-combo_0");
    tenComboBackdrop_->setPosition(eng::Vec2(visible.width / 2 + origin.x, visible.height / 2 + origin.y));
    tenComboBackdrop_->setVisible(false);
    addChild(tenComboBackdrop_);
    eng::Scale9Sprite* panel = eng::Scale9Sprite::create("gameui2/grid_bg.png");
    // A plain node stands in when the picture is missing, as readData places panel_ without a
    // check.
    panel_ = panel ? static_cast<eng::Node*>(panel) : eng::Node::create();
    addChild(panel_);
    container_ = eng::Node::create();
    addChild(container_);
    // Needs panel_ and container_ in place, and has to run before the effects and the controls
    // receive grid_.
    readData();
    lighting_ = LightingLayer::create();
    addChild(lighting_);
    GameEffectsLayer* effects = GameEffectsLayer::create();
    effects->initGridData(grid_);
    effects->initComboEffect(panel_);
    addChild(effects);
    fog_ = FogLayer::create();
    addChild(fog_);
    addChild(ShowScoreLayer::create());
    if (GameUILayer* hud = GameUILayer::create()) {
        hud->setParameter(grid_, container_);
        addChild(hud);
    }
    // The ready-go countdown starts play when it ends.
    if (ReadyGoLayer* ready = ReadyGoLayer::create()) {
        addChild(ready);
        // The countdown starts the level, so onEnter must not post the Started status as well.
        startsItself_ = false;
    }
    return true;
}

void GameLayer::coverWithScenery() {
    if (!scenery_) return;
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    const eng::Size s = scenery_->getContentSize();
    scenery_->setPosition(eng::Vec2(visible.width / 2 + origin.x, visible.height / 2 + origin.y));
    // The larger ratio fills the screen and lets the rest hang over. An 800 by 600 picture on 960
    // by 640 takes 1.2, not 1.07, and becomes 960 by 720.
    if (s.width > 0 && s.height > 0) scenery_->setScale(std::max(visible.width / s.width, visible.height / s.height));
}

eng::Vec2 GameLayer::boardCorner(const LevelSetup::Settings& s) { return BoardPlacement::corner(s); }

const Json::Value& GameLayer::levelDoc() const {
    GlobalData* data = GlobalData::Instance();
    return RunState::current().tenLevel ? data->getTenLvJsonValue() : data->getGameJsonValue();
}

void GameLayer::readData() {
    // The settings were read when the page was made.
    haveLevel_ = true;
    RunState::current().blocksScale = settings_.scale;
    const float w = settings_.width, h = settings_.height;
    grid_ = Grid(eng::Vec2(float(settings_.columns), float(settings_.rows)), boardCorner(settings_), w, h);
    eng::Vec2 o = grid_.GetOriginGcp();
    panel_->setAnchorPoint(eng::Vec2(0, 1));
    // The outermost ring of cells stays outside the panel. Half a cell right and down from the
    // centre of cell (0,0) is the top left corner of cell (1,1), and the panel reaches 10 units
    // past the inner cells on each side: 10 columns of width 72 give 8 * 72 + 20 = 596.
    panel_->setPosition(eng::Vec2(o.x + w / 2 - 10, o.y - h / 2 + 10));
    panel_->setContentSize(eng::Size((settings_.columns - 2) * w + 20, (settings_.rows - 2) * h + 20));
    panel_->setOpacity(0);
    board_ = Board(settings_.columns, settings_.rows);
    usable_ = board_.usableCells();
    readData_0();
}

// Makes the sprite alone, placed at the cell and drawn in cell order. The caller still has to set
// its scale and board handle and enter it in nodes_; without that entry the board cannot reach it.
LinkSprite* GameLayer::createTile(int gnp, const std::string& image, int id, int type) {
    LinkSprite* tile = LinkSprite::create();
    tile->setTag(gnp);
    tile->setGnp(gnp);
    tile->setPosition(grid_.GpToGCP(grid_.GnpToGp(gnp)));
    container_->addChild(tile, gnp, gnp);
    if (eng::Sprite* picture = eng::Sprite::create("sprite/" + image)) {
        picture->setPosition(eng::Vec2(tile->getContentSize().width / 2, tile->getContentSize().height / 2));
        tile->addChild(picture, 0, LinkSprite::kPictureTag);
    }
    tile->getLinkDic()->setObject(eng::String::create(image), "image");
    tile->getLinkDic()->setObject(eng::Integer::create(id), "id");
    tile->getLinkDic()->setObject(eng::Integer::create(type), "type");
    tile->setListener(this);
    return tile;
}

void GameLayer::readData_0() {
    int lv = RunState::current().level;
    auto entries = LevelSetup::readTiles(levelDoc(), lv, settings_.type == 2);
    std::vector<int> handles;
    // Replaces the empty board from readData. handles runs parallel to entries, and a negative
    // handle means the entry got no place on the board, so it gets no sprite either.
    board_ = LevelSetup::buildBoard(settings_, entries, &catalogue_, &handles);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (handles[k] < 0) continue;
        const auto& e = entries[k];
        LinkSprite* tile = createTile(board_.gnpOf(e.cell), e.image, e.id, e.type);
        if (e.hasCover) {
            tile->getjgDic()->setObject(eng::String::create(e.coverImage), "image");
            tile->getjgDic()->setObject(eng::Integer::create(e.coverId), "id");
            tile->getjgDic()->setObject(eng::Integer::create(idOf(e.coverType)), "type");
            if (eng::Sprite* cover = eng::Sprite::create("sprite/" + e.coverImage)) {
                cover->setPosition(eng::Vec2(tile->getContentSize().width / 2, tile->getContentSize().height / 2));
                tile->addChild(cover, 0, LinkSprite::kCoverTag);
            }
        }
        tile->setScale(settings_.scale);
        tile->setBoardHandle(handles[k]);
        nodes_[handles[k]] = tile;
    }
    // Interval 0 repeats the check on every frame until it finds a free pair and stops itself.
    schedule(&GameLayer::scheduleCheckIsLink, 0);
}

void GameLayer::onEnter() {
    Layer::onEnter();
    if (missingLevel_) {
        // Leaves on the next tick, not in the middle of entering. None of the board's observers
        // are connected on this way out.
        scheduleOnce(&GameLayer::delayLeaveMissingLevel, 0);
        return;
    }
    g_current = this;
    auto* nc = NotificationCenter::getInstance();
    nc->addObserver(this, &GameLayer::waitLinkSpriteMsg, Msg::LinkSpriteMsg);
    nc->addObserver(this, &GameLayer::waitPropsMsg, Msg::PropsMsg);
    nc->addObserver(this, &GameLayer::waitCheckIsLinkMsg, Msg::CheckIsLinkMsg);
    nc->addObserver(this, &GameLayer::waitLinkSpriteChangeStatusMsg, Msg::LinkSpriteChangeStatusMsg);
    nc->addObserver(this, &GameLayer::waitGameOverMsg, Msg::GameOverMsg);
    nc->addObserver(this, &GameLayer::waitGameStatusMsg, Msg::GameStatusMsg);
    nc->addObserver(this, &GameLayer::waitPauseOrResumeMsg, Msg::PauseOrResumeMsg);
    nc->addObserver(this, &GameLayer::waitComboCountMsg, Msg::ComboCountMsg);
    nc->addObserver(this, &GameLayer::waitMagicTimeCheckLinkSpriteMsg, Msg::MagicTimeCheckLinkSpriteMsg);
    nc->addObserver(this, &GameLayer::waitBombAllBlockMsg, Msg::BombAllBlockMsg);
    nc->addObserver(this, &GameLayer::waitBuffOvixMsg, Msg::BuffOvixMsg);
    nc->addObserver(this, &GameLayer::waitBuffEasyMsg, Msg::BuffEasyMsg);
    // The board keeps its place (the visible area stays centred on it); the scenery follows.
    nc->addObserver(this, [this](Ref*) { coverWithScenery(); }, eng::Director::kVisibleAreaChanged);
    if (startsItself_ && haveLevel_) scheduleOnce(&GameLayer::delayStartLevel, 0);
    // Scripted runs and state dumps see the board through these.
    DumpSections::set("board", [this] { return boardState(); });
    // These functions hold a bare pointer to the page, which is why onExit takes them out again. A
    // cell outside the board gives no position.
    ScreenProbe::setCellLocator([this](int column, int row) -> std::optional<eng::Vec2> {
        if (!board_.inside({column, row})) return std::nullopt;
        return convertToWorldSpace(grid_.GpToGCP(eng::Vec2(float(column), float(row))));
    });
    ScreenProbe::setPairFinder([this]() -> std::optional<std::pair<eng::Vec2, eng::Vec2>> {
        // Asks the board anew on each call, so the answer fits the tiles as they stand then.
        auto pair = BoardSearch::firstLinkableFast(board_, BoardSearch::Among::Live);
        if (!pair) return std::nullopt;
        auto at = [this](int h) { return convertToWorldSpace(grid_.GpToGCP(grid_.GnpToGp(board_.tile(h).gnp))); };
        return std::make_pair(at(pair->first), at(pair->second));
    });
}

void GameLayer::onExit() {
    NotificationCenter::getInstance()->removeAllObservers(this);
    DumpSections::set("board", nullptr);
    ScreenProbe::setCellLocator(nullptr);
    ScreenProbe::setPairFinder(nullptr);
    if (g_current == this) g_current = nullptr;
    GameSound::stop();  // the level's sounds end with the level page, however long it is held
    Layer::onExit();
}

void GameLayer::delayLeaveMissingLevel(float) {
    GlobalData* data = GlobalData::Instance();
    eng::Dictionary* texts = data->getConfigDic()->dictForKey("text");
    if (texts) AlertMsgLayer::AlertMsg(texts->stringForKey("levelMissing"));
    post(Msg::ChangeLayerMsg, eng::Integer::create(idOf(RunState::current().tenLevel ? PageID::TenLevel : PageID::Map)));
}

void GameLayer::delayStartLevel(float) { post(Msg::GameStatusMsg, eng::Integer::create(idOf(GameStatus::Started))); }

LinkSprite* GameLayer::node(int handle) const {
    // Null for a handle whose tile has gone; callers that replay steps or moves count on this to
    // skip it.
    auto it = nodes_.find(handle);
    return it == nodes_.end() ? nullptr : it->second;
}

LinkSprite* GameLayer::tileAt(BoardCell c) const { return node(board_.handleAt(c)); }

void GameLayer::linkSpriteRemoved(LinkSprite* tile) {
    // The handle links both sides, so sprite entry and board tile go together; dropping one alone
    // would leave a tile without a picture or a picture without a tile.
    int h = tile->getBoardHandle();
    nodes_.erase(h);
    board_.erase(h);
}

void GameLayer::linkSpriteFrozen(LinkSprite* tile) {
    int h = tile->getBoardHandle();
    // Written into the model so that searches and later hazards see the frozen tile as covered.
    board_.setCover(h, CoverKind::Frozen, "105.png");
}

void GameLayer::postRefresh() { post(Msg::RefreshMsg); }

// ---- selection and links ----

void GameLayer::waitLinkSpriteMsg(eng::Ref* o) {
    // The first tap stores its cell in selection_ and the second tries to link the two. If that
    // fails, the second tile becomes the new selection, so the player can go on from it. A tile
    // already off the board is ignored.
    auto* tile = dynamic_cast<LinkSprite*>(o);
    if (!tile || !board_.alive(tile->getBoardHandle())) return;
    BoardCell p = board_.cellOfTile(tile->getBoardHandle());
    int lv = RunState::current().level;
    // Sent before the tap is dealt with, so the guide has moved on by the time a link is played.
    if (isTutorialLevel(lv)) post(Msg::TouchPositionMsg, eng::String::create(cellKey(p)));
    if (bombMode_) {
        playEffect("sound/bomb.mp3");
        clearSelection();
        runBombAction(p);
        post(Msg::UseBombItemsMsg);
        post(Msg::IsPlayComboSoundEffectMsg, eng::Bool::create(false));
        return;
    }
    BoardCell s;
    // Text that does not parse as a cell counts as no selection; s keeps the old cell once the
    // selection is cleared.
    if (selection_.empty() || !parseCellKey(selection_, s)) {
        selection_ = cellKey(p);
    } else {
        clearSelection();
        LinkResolution r(board_);
        LinkRule::Path path;
        if (r.link(s, p, path)) {
            replay(r);
            auto* keys = eng::Array::create();
            // The corners of the link path go out as text in grid coordinates, in path order.
            for (BoardCell c : LinkRule::keyPoints(path))
                keys->addObject(eng::String::create(pointText(grid_.GpToGCP(gp(c)))));
            post(Msg::KeyPointMsg, keys);
        } else {
            selection_ = cellKey(p);
        }
    }
    playEffect("sound/touchIcon.mp3");
}

// Plays the steps a LinkResolution recorded, in their order. The retain here and the autorelease
// at the end belong together; leaving between them would keep the page alive for good.
void GameLayer::replay(const LinkResolution& r) {
    retain();  // tile posts may reach observers that change the page
    for (const auto& step : r.steps()) {
        if (step.kind == LinkAction::SilentCombo) {
            post(Msg::IsPlayComboSoundEffectMsg, eng::Bool::create(false));
            continue;
        }
        LinkSprite* tile = node(step.handle);
        // An earlier step may already have removed this tile's sprite.
        if (!tile) continue;
        if (step.kind == LinkAction::Linked) {
            tile->runLinkAction();
        } else {
            // The sprite has to know the flag before its action starts, and the board can be asked
            // only while the tile is alive.
            if (step.kind == LinkAction::BonusPair && board_.alive(step.handle)) tile->setBuffOvixBomb(board_.tile(step.handle).buffOvixBomb);
            tile->runLinkAction(step.kind);
        }
    }
    autorelease();
}

// ---- board check, shuffle, items ----

void GameLayer::waitCheckIsLinkMsg(eng::Ref*) { scheduleOnce(&GameLayer::delayCheckIsLink, 0.5f); }
// Three names for one check make three separate timers: the per-frame run, the half-second delay
// and the run after a movement can be stopped apart.
void GameLayer::scheduleCheckIsLink(float) { checkIsLink(); }
void GameLayer::delayCheckIsLink(float) { checkIsLink(); }
void GameLayer::scheduleCheckIsLinkPlus(float) { checkIsLink(); }

// The board has already been shuffled; this brings the sprites after it, without animation.
void GameLayer::placeFree(const std::vector<std::pair<int, int>>& moves) {
    for (auto [h, gnp] : moves) {
        LinkSprite* tile = node(h);
        if (!tile) continue;
        // A glide still running would carry the tile on to its old goal after it has been placed.
        tile->stopActionByTag(LinkSprite::kMoveActionTag);
        tile->setTag(gnp);
        tile->setGnp(gnp);
        tile->setPosition(grid_.GpToGCP(grid_.GnpToGp(gnp)));
    }
}

// Three outcomes: no live tile ends the level, a free linkable pair stops the repeated check, and
// anything else shuffles and looks again on the next frame. One shuffle may leave the board stuck,
// hence the repetition.
void GameLayer::checkIsLink() {
    auto live = BoardSearch::liveSet(board_);
    if (live.empty()) {
        // The end is posted once, although the check may run again on the empty board.
        if (!gameOver_) {
            gameOver_ = true;
            eng::log("board cleared: GameStatusMsg 3");
            post(Msg::GameStatusMsg, eng::Integer::create(idOf(GameStatus::Ended)));
        }
        cancelLevelTimers();
        unschedule(&GameLayer::scheduleCheckIsLinkPlus);
    } else if (BoardSearch::firstLinkableFast(board_, BoardSearch::Among::Free)) {
        unschedule(&GameLayer::scheduleCheckIsLink);
    } else {
        placeFree(BoardSearch::shuffleFree(board_));
        schedule(&GameLayer::scheduleCheckIsLink, 0);
        clearSelection();
        postRefresh();
    }
    // The first check after loading leaves the tiles where the level put them.
    if (!firstCheck_) movement();
    firstCheck_ = false;
}

void GameLayer::waitPropsMsg(eng::Ref* o) {
    switch (eng::toInt(o, 0)) {
        case idOf(ItemID::Find):
            clearSelection();
            postRefresh();
            runFindAction();
            break;
        case idOf(ItemID::Fire):
            clearSelection();
            postRefresh();
            // Two rounds per item: the second works out its own resolution on the board that the
            // first one left.
            runBombAction(LinkAction::Fire);
            runBombAction(LinkAction::Fire);
            break;
        case idOf(ItemID::Refresh):
            clearSelection();
            postRefresh();
            schedule(&GameLayer::scheduleRefresh, 0);
            break;
        case idOf(ItemID::Bomb):
            clearSelection();
            // Bomb only arms the mode; the next tap on a tile picks the target.
            bombMode_ = true;
            postRefresh();
            break;
        default:
            break;
    }
}

void GameLayer::scheduleRefresh(float) { refresh(); }

void GameLayer::refresh() {
    clearSelection();
    postRefresh();
    // The regular check would shuffle the same tiles beside this one. The refresh repeats per
    // frame and ends itself as soon as a free pair exists.
    unschedule(&GameLayer::scheduleCheckIsLink);
    placeFree(BoardSearch::shuffleFree(board_));
    if (BoardSearch::firstLinkableFast(board_, BoardSearch::Among::Free)) unschedule(&GameLayer::scheduleRefresh);
}

void GameLayer::runFindAction() {
    auto pair = BoardSearch::firstLinkableFast(board_, BoardSearch::Among::Live);
    if (!pair) return;
    // Relies on every live board tile having its sprite in nodes_, as the result is used
    // unchecked.
    node(pair->first)->runLinkAction(LinkAction::FindMark);
    node(pair->second)->runLinkAction(LinkAction::FindMark);
    if (RunState::current().level == idOf(TutorialLevel::Items)) {
        auto* cells = eng::Array::create();
        cells->addObject(eng::String::create(cellKey(board_.cellOfTile(pair->first))));
        cells->addObject(eng::String::create(cellKey(board_.cellOfTile(pair->second))));
        post(Msg::ItemsGuideIsLinkMsg, cells);
    }
}

void GameLayer::runBombAction(LinkAction kind) {
    LinkResolution r(board_);
    if (r.runBombAction(kind)) replay(r);
}

void GameLayer::runBombAction(BoardCell c) {
    LinkResolution r(board_);
    if (!r.bombAt(c)) return;  // no partner: the bomb stays armed
    replay(r);
    bombMode_ = false;
}

void GameLayer::waitBombAllBlockMsg(eng::Ref*) {
    if (fog_) fog_->setVisible(false);
    // No new mushrooms or ice may arrive while the sweep is clearing the board.
    unschedule(&GameLayer::scheduMushroomFirstTime);
    unschedule(&GameLayer::scheduleMushroom);
    unschedule(&GameLayer::scheduleFreeze);
    int k = 0;
    for (int h : board_.boardOrder()) {
        LinkSprite* tile = node(h);
        if (!tile || board_.tile(h).status != TileStatus::OnBoard) continue;
        // The tiles serve as timers, 0.1 seconds apart: the first fires at 0, the fourth at 0.3.
        // What is bombed is decided by the board at that moment, not by the tile that carries the
        // delay.
        tile->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f * float(k++)),
                                              eng::CallFunc::create([this] { runBombAction(LinkAction::SweepBomb); })));
    }
}

// ---- movement ----

void GameLayer::waitLinkSpriteChangeStatusMsg(eng::Ref* o) {
    int gnp = eng::toInt(o, -1);
    // A missing number arrives as -1 and is dropped. Column and row are collected until the next
    // movement uses both.
    if (gnp < 0 || board_.cellCount() == 0) return;
    BoardCell c = board_.cellOf(gnp);
    touchedColumns_.insert(c.x);
    touchedRows_.insert(c.y);
}

void GameLayer::movement() {
    if (settings_.movementID != 0) movementByID(settings_.movementID);
}

// Movement changes the board first and reports the moves in passes; the sprites then follow.
// Without a touched column or row there is nothing to do, which also ends the chain of checks and
// movements.
void GameLayer::movementByID(int mode) {
    if (touchedColumns_.empty() || touchedRows_.empty()) return;
    // A check now could shuffle tiles that are still sliding; scheduleCheckIsLinkPlus takes over
    // afterwards.
    unschedule(&GameLayer::scheduleCheckIsLink);
    unschedule(&GameLayer::delayCheckIsLink);
    auto passes = Movement::movementByID(board_, mode, touchedColumns_, touchedRows_);
    for (const auto& line : passes) {
        for (const auto& m : line) {
            LinkSprite* tile = node(m.handle);
            if (!tile) continue;
            // A tile moved in an earlier pass drops that glide and heads from where it is to the
            // newer goal.
            tile->stopActionByTag(LinkSprite::kMoveActionTag);
            eng::Action* move = eng::MoveTo::create(0.1f, grid_.GpToGCP(grid_.GnpToGp(m.toGnp)));
            move->setTag(LinkSprite::kMoveActionTag);
            tile->runAction(move);
            // Has to run before the loop below changes the tile's number: it compares selection_
            // with the cell the tile is leaving.
            cleanLinkSpriteSelectedStatus(tile);
        }
        for (const auto& m : line)
            if (LinkSprite* tile = node(m.handle)) {
                tile->setTag(m.toGnp);
                tile->setGnp(m.toGnp);
            }
    }
    touchedColumns_.clear();
    touchedRows_.clear();
    // Half a second outlasts the 0.1 second glide. The sets were emptied above, so that check
    // moves tiles again only after new touches.
    scheduleOnce(&GameLayer::scheduleCheckIsLinkPlus, 0.5f);
}

void GameLayer::cleanLinkSpriteSelectedStatus(LinkSprite* tile) {
    tile->cleanSelectedStatus();
    if (selection_ == cellKey(board_.cellOf(tile->getGnp()))) clearSelection();
    playEffect("sound/move.mp3");
}

// ---- level state ----

void GameLayer::cancelLevelTimers() {
    // scheduleCheckIsLinkPlus is not among these; checkIsLink drops it itself once the board is
    // clear.
    unschedule(&GameLayer::scheduleRefresh);
    unschedule(&GameLayer::scheduleCheckIsLink);
    unschedule(&GameLayer::delayCheckIsLink);
    unschedule(&GameLayer::scheduMushroomFirstTime);
    unschedule(&GameLayer::scheduleMushroom);
    unschedule(&GameLayer::scheduleFreeze);
}

void GameLayer::waitGameStatusMsg(eng::Ref* o) {
    int status = eng::toInt(o, -1);
    if (status == idOf(GameStatus::Started)) {
        // Hazards begin with the Started status, so none appear during the countdown.
        if (settings_.mushroom) scheduleOnce(&GameLayer::scheduMushroomFirstTime, settings_.mushroomFirstTime);
        if (settings_.freeze) schedule(&GameLayer::scheduleFreeze, settings_.freezeSec);
    } else if (status == idOf(GameStatus::Ended) || status == idOf(GameStatus::Over)) {
        gameOver_ = true;
        cancelLevelTimers();
    }
}

void GameLayer::waitGameOverMsg(eng::Ref* o) {
    gameOver_ = true;
    cancelLevelTimers();
    auto* result = dynamic_cast<eng::Dictionary*>(o);
    // A message without a result dictionary still stops the level but shows no result page.
    if (!result) return;
    int star = result->intForKey("star");
    bool ordinaryLeft = false;
    // Blocks and other special types do not count: the board is emptied once no ordinary tile is
    // left.
    for (int h : board_.boardOrder()) ordinaryLeft = ordinaryLeft || board_.tile(h).type == BoardTile::kOrdinary;
    // An emptied board is a win even when the clock ran out in the same moment.
    if (!ordinaryLeft && star == 0) star = 1;
    GameOverLayer* layer = GameOverLayer::create();
    if (!layer) return;
    addChild(layer, 10);
    layer->showInfo(result->intForKey("score"), result->intForKey("usedTime"), star,
                    result->intForKey("ten_combo_times"));
}

void GameLayer::waitPauseOrResumeMsg(eng::Ref* o) {
    int v = eng::toInt(o, -1);
    // 0 pauses and 1 resumes the page's own timers and actions; a missing or other value changes
    // nothing.
    if (v == 0) pauseSchedulerAndActions();
    if (v == 1) resumeSchedulerAndActions();
}

// The backdrop shows from a count of 10 and goes again when a lower count arrives.
void GameLayer::waitComboCountMsg(eng::Ref* o) { tenComboBackdrop_->setVisible(eng::toInt(o, 0) > 9); }

void GameLayer::waitMagicTimeCheckLinkSpriteMsg(eng::Ref*) {
    post(Msg::IsHaveLinkSpriteMsg, eng::Bool::create(!BoardSearch::liveSet(board_).empty()));
}

// ---- hazards and buffs ----

void GameLayer::scheduMushroomFirstTime(float) {
    // The first spawn comes at once, the following ones every mushroomSec.
    scheduleMushroom(0);
    schedule(&GameLayer::scheduleMushroom, settings_.mushroomSec);
}

void GameLayer::scheduleMushroom(float) {
    auto spawn = Hazards::scheduleMushroom(board_, settings_.dui, int(catalogue_.size()));
    // No sound means that this round has nothing to spawn.
    if (!spawn.playSound) return;
    playEffect("sound/mushroom.mp3");
    if (catalogue_.empty()) return;  // no picture to spawn
    float scale = RunState::current().blocksScale;
    for (auto [gnp, index] : spawn.tiles) {
        // A cell that holds a tile keeps it.
        if (board_.handleAt(gnp) >= 0) continue;
        const auto& picture = catalogue_[index];
        LinkSprite* tile = createTile(gnp, picture.image, picture.id, picture.type);
        BoardTile t;
        t.gnp = gnp;
        t.image = picture.image;
        t.id = picture.id;
        t.type = picture.type;
        // The board hands out the handle, and sprite and nodes_ take it over at once, so a touch
        // on the new tile finds its way back to the board.
        int h = board_.place(t);
        tile->setBoardHandle(h);
        nodes_[h] = tile;
        // Grows from nothing to the level's tile scale, the size the loaded tiles have.
        tile->setScale(0);
        tile->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, scale)));
    }
    // New tiles can block the last open path, so the board is checked again.
    schedule(&GameLayer::scheduleCheckIsLink, 0);
}

void GameLayer::scheduleFreeze(float) {
    bool anyCandidate = false;
    for (int h : board_.boardOrder()) {
        const BoardTile& t = board_.tile(h);
        // Ice needs a tile that lies on the board, has no cover and is not a block. With none, the
        // round ends without a new check.
        anyCandidate |= t.status == TileStatus::OnBoard && !t.hasCover && t.type != BoardTile::kBlock;
    }
    if (!anyCandidate) return;
    for (int h : Hazards::scheduleFreeze(board_, settings_.freezeCount))
        if (LinkSprite* tile = node(h)) tile->runFreezeAction(settings_.freezeTime);
    schedule(&GameLayer::scheduleCheckIsLink, 0);
}

void GameLayer::waitBuffOvixMsg(eng::Ref*) {
    // The check rests while tiles change their ids and is started again below, whether or not a
    // pair was found.
    unschedule(&GameLayer::scheduleCheckIsLink);
    auto [i, j] = Hazards::buffOvix(board_);
    if (i >= 0) {
        for (int h : {i, j}) {
            LinkSprite* tile = node(h);
            if (!tile) continue;
            tile->getLinkDic()->setObject(eng::Integer::create(Hazards::kOvixId), "id");
            // The cover kind is asked before jgDic is emptied and rewritten; a hidden tile loses
            // its cover picture so that the new look can be seen.
            if (tile->coverKind() == CoverKind::Hidden)
                if (eng::Node* cover = tile->getChildByTag(LinkSprite::kCoverTag)) tile->removeChild(cover);
            eng::Dictionary* jg = tile->getjgDic();
            jg->removeAllObjects();
            jg->setObject(eng::Integer::create(idOf(CoverKind::Bonus)), "id");
            jg->setObject(eng::Integer::create(idOf(CoverKind::Bonus)), "type");
            jg->setObject(eng::String::create("0_1.png"), "img");
            tile->setBuffOvix(true);
            tile->runLinkAction(LinkAction::OvixBuff);
        }
    }
    schedule(&GameLayer::scheduleCheckIsLink, 0);
}

void GameLayer::waitBuffEasyMsg(eng::Ref*) {
    unschedule(&GameLayer::scheduleCheckIsLink);
    std::vector<int> ids;
    // The level's own picture ids, handed to the rules as the choice.
    for (const auto& p : catalogue_) ids.push_back(p.id);
    for (int h : Hazards::buffEasy(board_, ids)) {
        LinkSprite* tile = node(h);
        if (!tile) continue;
        // The changed tiles share one id; the sprite's record follows the board here.
        tile->getLinkDic()->setObject(eng::Integer::create(Hazards::kEasyId), "id");
        tile->getLinkDic()->setObject(eng::String::create("131.png"), "image");
        tile->runLinkAction(LinkAction::EasyBuff);
    }
    schedule(&GameLayer::scheduleCheckIsLink, 0);
}

// ---- state dump and autoplay ----

Json::Value GameLayer::boardState() const {
    Json::Value out(Json::objectValue);
    out["columns"] = board_.columns();
    out["rows"] = board_.rows();
    out["selection"] = selection_;
    // Where the inner cells lie on the screen, in design units: how large the board is shown.
    if (board_.columns() > 2 && board_.rows() > 2) {
        // Rows run downwards: the first inner cell is the top-left one.
        const eng::Vec2 half(settings_.width / 2, -settings_.height / 2);
        // Subtracting half a cell from the first inner cell gives its top left corner, adding it
        // to the last one gives the bottom right. With 10 columns of width 72 and an unscaled page
        // the area is 8 * 72 = 576 wide.
        const eng::Vec2 a = convertToWorldSpace(grid_.GpToGCP(eng::Vec2(1, 1)) - half);
        const eng::Vec2 b = convertToWorldSpace(
            grid_.GpToGCP(eng::Vec2(float(board_.columns() - 2), float(board_.rows() - 2))) + half);
        Json::Value area(Json::objectValue);
        area["x"] = std::min(a.x, b.x);
        area["y"] = std::min(a.y, b.y);
        area["width"] = std::abs(b.x - a.x);
        area["height"] = std::abs(b.y - a.y);
        out["area"] = area;
    }
    Json::Value tiles(Json::arrayValue);
    for (int h : board_.boardOrder()) {
        const BoardTile& t = board_.tile(h);
        BoardCell c = board_.cellOf(t.gnp);
        Json::Value tile(Json::objectValue);
        Json::Value cell(Json::arrayValue);
        cell.append(c.x);
        cell.append(c.y);
        tile["cell"] = cell;
        tile["gnp"] = t.gnp;
        tile["id"] = t.id;
        tile["type"] = t.type;
        // The cover field counts only while hasCover is set; otherwise None is written.
        tile["cover"] = idOf(t.hasCover ? t.cover : CoverKind::None);
        tile["status"] = idOf(t.status);
        tiles.append(tile);
    }
    out["tiles"] = tiles;
    return out;
}

// Links one pair by sending real touches through the dispatcher, so the taps take the same way as
// a player's. False means no pair was found or a tile's sprite was gone before its tap.
bool GameLayer::autoplayTap() {
    auto pair = BoardSearch::firstLinkableFast(board_, BoardSearch::Among::Live);
    if (!pair) return false;
    // With an old selection left, the first tap would try to link with it instead of starting a
    // new pair.
    clearSelection();
    auto& touches = eng::Director::getInstance()->getTouchDispatcher();
    for (int h : {pair->first, pair->second}) {
        LinkSprite* tile = node(h);
        if (!tile || !tile->getParent()) return false;
        eng::Vec2 at = tile->getParent()->convertToWorldSpace(tile->getPosition());
        touches.touchBegan(90, at);
        touches.touchEnded(90, at);
    }
    return true;
}
