#pragma once

#include <map>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"
#include "game/core/GameIds.h"
#include "game/map/LevelRecord.h"
#include "game/ui/EdgeFollower.h"

namespace eng {
class LabelBMFont;
class MenuItemSprite;
class Sprite;
}  // namespace eng
class PlayVideoADCallBck;

// The world map: the regular levels as a vertical column of map cells kept scrolled to the
// player's frontier, with the side menu, the settings panel, the arrival chain that reopens
// the start dialog after a played level, and the rewarded video. One map exists at a time.
class GameFrontLayer : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kTagStartLayer = idOf(SceneTag::StartDialog);
    static constexpr int kTagBlocker = idOf(SceneTag::Blocker);
    static constexpr int kTagShop = idOf(SceneTag::Shop);
    static constexpr int kTagRedDot = 98911;

    static GameFrontLayer* create();
    static GameFrontLayer* getInstance() { return m_instance; }
    ~GameFrontLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void showTableView();
    void addBtns();
    void addBtns_0();
    void scheduCheckViewP(float dt);
    void delayPostLayer(float dt);
    void delayPostLayer_0(float dt);
    void scheduStartGame(float dt);
    void scheduCheckIsAlert(float dt);
    void scheduTenLvCD(float dt);
    void delayPostGift(float dt);
    void pressMenuBtn(eng::Ref* item);
    void playVideoADCallBck(PlayVideoADCallBck* flow);
    void waitChapterMsg(eng::Ref* level);
    void waitRefreshItemsMsg(eng::Ref*) {}
    void waitCloseRewardLayerMsg(eng::Ref*);

    // Table view.
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    eng::TableView* tableView() const { return tableView_; }
    const std::vector<MapCell>& cells() const { return cells_; }
    int frontierLevel() const { return frontierLv_; }
    int frontierCell() const { return frontierCell_; }
    float cellHeight() const { return cellHeight_; }
    // The ten-level time plate's text, or "" while it is hidden.
    std::string tenLvTimeText() const;
    bool powerScrollShown() const;
    // The video the map's free-coins button asked for is still playing (the back key waits).
    bool videoPlaying() const;
    // A button of the side menu by its ID (null when the map has none).
    eng::Node* getMenuItem(int id) const;
    // The red dot on the ten-level button: a scroll waits to be used, or a won bag to be opened.
    bool tenLvDotShown() const;
    // The spin (5) or ten-level (3) button shows the player has not reached its feature yet.
    bool featureLooksLocked(int id) const;

    static void loadRes();
    static void unloadRes();

private:
    GameFrontLayer();
    eng::MenuItemSprite* menuItem(const char* image, int id, eng::Vec2 anchor, eng::Vec2 at, float scale = 1.f);
    void openStartLayer();
    bool tenLvOpen() const;
    bool tenLvWaiting() const;
    eng::Node* lockMark(eng::MenuItemSprite* item);
    void refreshLocks();

    static GameFrontLayer* m_instance;
    std::map<int, eng::MenuItemSprite*> menuItems_;
    eng::Size visibleSize_;
    eng::Vec2 visibleOrigin_;
    EdgeFollower edges_;  // the side menu and the settings panel
    // A new visible area: the column is laid out again (centred, at the design width), keeping the middle of the
    // screen on the same spot of the map, and the menus follow their edges.
    void visibleAreaChanged();
    eng::Size srcSize_;
    float mapScale_ = 1.f;
    float cellHeight_ = 0.f;
    std::vector<MapCell> cells_;
    int frontierLv_ = 0;
    int frontierCell_ = 0;
    float frontierY_ = 0.f;  // the frontier button above its cell's foot, in picture points
    eng::TableView* tableView_ = nullptr;
    eng::Node* settings_ = nullptr;  // the settings panel, sized to the buttons it holds
    eng::Node* missionDot_ = nullptr;
    eng::Node* spinDot_ = nullptr;
    eng::Node* tenLvDot_ = nullptr;
    eng::Node* spinLock_ = nullptr;
    eng::Node* tenLvLock_ = nullptr;
    eng::Sprite* tenLvPlate_ = nullptr;
    eng::LabelBMFont* tenLvLabel_ = nullptr;
    eng::MenuItemSprite* powerScrollItem_ = nullptr;
    eng::MenuItemSprite* interstitialItem_ = nullptr;
    eng::MenuItemSprite* soundItem_ = nullptr;
    int videoCoins_ = 0;
};
