#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <json/json.h>

#include "engine/scene/Layer.h"
#include "game/rules/board/Board.h"
#include "game/rules/board/Grid.h"
#include "game/rules/board/LevelSetup.h"
#include "game/rules/board/LinkResolution.h"
#include "game/board/LinkSprite.h"

class FogLayer;
class LightingLayer;

// The level page's board: builds the tiles from the level document, keeps the selection,
// resolves links, runs the board checks, shuffles, slides, items, hazards and buffs. The
// cell-indexed board model stays in step with the tile nodes; the rules run on it.
class GameLayer : public eng::Layer, public LinkSpriteListener {
public:
    ENG_CREATE_FUNC(GameLayer)
    ~GameLayer() override;
    bool init() override;

    // The level page on the stage, or null.
    static GameLayer* current();
    // The board's top-left corner in design coordinates: centred across, and in the height the
    // level was laid out for, which a tall screen centres vertically.
    static eng::Vec2 boardCorner(const LevelSetup::Settings& settings);

    void readData();
    void readData_0();

    // The board as the state dump shows it.
    Json::Value boardState() const;
    // Taps the pair the hint would find, as a player would; false when nothing links.
    bool autoplayTap();

    // Until the ready-go countdown exists the page starts the level itself.
    void setStartsLevelItself(bool on) { startsItself_ = on; }

    const Board& board() const { return board_; }
    const Grid& grid() const { return grid_; }
    const std::string& selection() const { return selection_; }
    LinkSprite* tileAt(BoardCell c) const;

    void onEnter() override;
    void onExit() override;

    void linkSpriteRemoved(LinkSprite* tile) override;
    void linkSpriteFrozen(LinkSprite* tile) override;

    void cleanLinkSpriteSelectedStatus(LinkSprite* tile);
    void checkIsLink();
    void movement();
    void movementByID(int mode);
    void runFindAction();
    void runBombAction(LinkAction kind);
    void runBombAction(BoardCell c);
    void refresh();

private:
    static const char* const kResources[16];
    GameLayer();
    void loadRes();
    void unloadRes();

    void waitLinkSpriteMsg(eng::Ref* o);
    void waitPropsMsg(eng::Ref* o);
    void waitCheckIsLinkMsg(eng::Ref* o);
    void waitLinkSpriteChangeStatusMsg(eng::Ref* o);
    void waitGameOverMsg(eng::Ref* o);
    void waitGameStatusMsg(eng::Ref* o);
    void waitPauseOrResumeMsg(eng::Ref* o);
    void waitComboCountMsg(eng::Ref* o);
    void waitMagicTimeCheckLinkSpriteMsg(eng::Ref* o);
    void waitBombAllBlockMsg(eng::Ref* o);
    void waitBuffOvixMsg(eng::Ref* o);
    void waitBuffEasyMsg(eng::Ref* o);

    void scheduleCheckIsLink(float dt);
    void delayCheckIsLink(float dt);
    void scheduleCheckIsLinkPlus(float dt);
    void scheduleRefresh(float dt);
    void scheduMushroomFirstTime(float dt);
    void scheduleMushroom(float dt);
    void scheduleFreeze(float dt);
    void delayStartLevel(float dt);
    void delayLeaveMissingLevel(float dt);
    void cancelLevelTimers();

    const Json::Value& levelDoc() const;
    LinkSprite* createTile(int gnp, const std::string& image, int id, int type);
    LinkSprite* node(int handle) const;
    void replay(const LinkResolution& r);
    void placeFree(const std::vector<std::pair<int, int>>& moves);
    void clearSelection() { selection_.clear(); }
    void postRefresh();

    Grid grid_;
    Board board_;
    LevelSetup::Settings settings_;
    bool haveLevel_ = false;
    bool missingLevel_ = false;  // the level is not in the loaded set: nothing was built
    std::vector<LevelSetup::Picture> catalogue_;
    std::unordered_map<int, LinkSprite*> nodes_;  // board handle -> tile, owned by the container
    std::vector<int> usable_;
    eng::Node* container_ = nullptr;
    eng::Node* panel_ = nullptr;
    eng::Node* tenComboBackdrop_ = nullptr;
    eng::Sprite* scenery_ = nullptr;  // the level's background picture, a child
    // The scenery covers the visible area at one scale, so it keeps its shape on every screen.
    void coverWithScenery();
    LightingLayer* lighting_ = nullptr;
    FogLayer* fog_ = nullptr;
    std::string selection_;
    bool gameOver_ = false;
    bool bombMode_ = false;
    bool firstCheck_ = true;
    bool startsItself_ = true;
    std::set<int> touchedColumns_, touchedRows_;
    std::vector<bool> loaded_;  // per resource: whether this page holds a user of it
};
