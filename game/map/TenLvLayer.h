#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"
#include "game/core/GameIds.h"
#include "game/map/LevelRecord.h"
#include "game/ui/EdgeFollower.h"

namespace eng {
class Armature;
class Array;
class LabelBMFont;
class Sprite;
enum class MovementEventType;
}  // namespace eng
class ShowItemsGiftLayer;

// The ten-level page: the running challenge's ten levels as a column of map cells, the exit
// home, the time left of the 24-hour window (a message box and the way home once it has run
// out), the start dialog of the next level after one was played, and the gift bag at the end of
// the road, which pays the challenge's rewards once and ends the challenge. It exists only
// while a challenge runs: without one it sends the player back to the world map.
class TenLvLayer : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kTagStartLayer = idOf(SceneTag::StartDialog);
    static constexpr int kTagBlocker = idOf(SceneTag::Blocker);
    static constexpr int kTagShop = idOf(SceneTag::Shop);

    static TenLvLayer* create();
    static TenLvLayer* getInstance() { return m_instance; }
    ~TenLvLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    // The window was resized: the column is laid out again (centred, at the design width), the exit and the time plate keep
    // to their corners.
    void visibleAreaChanged();

    // Makes sure the data store holds the levels of the challenge the save names. False, with the
    // world map requested, when there is no challenge to show.
    static bool readTenLvGameJsonData();

    void showTableView();
    void addBtns();
    void scheduCheckViewP(float dt);
    void scheduStartGame(float dt);
    void scheduCD(float dt);
    void pressMenuBtn(eng::Ref* item);
    void waitTenBarMsg(eng::Ref* value);
    void action_func();
    void armatureCallBack(eng::Armature* armature, eng::MovementEventType type, const std::string& movement);
    void saveData(eng::Array* rewards);
    void ShowItemsGiftLayerCallBack(ShowItemsGiftLayer* reveal);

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
    // The closing-time label's text, and the design box of its plate with the time.
    std::string timeText() const;
    eng::Rect timeBox() const;
    const eng::Sprite* timePlate() const { return timePlate_; }
    bool hasChallenge() const { return challenge_; }
    bool isRewardPaid() const { return paid_; }

    static void loadRes();
    static void unloadRes();

private:
    TenLvLayer();
    int lastLevel() const;

    static TenLvLayer* m_instance;
    eng::Size visibleSize_;
    eng::Vec2 visibleOrigin_;
    eng::Size srcSize_;
    float mapScale_ = 1.f;
    float cellHeight_ = 0.f;
    std::vector<MapCell> cells_;
    int frontierLv_ = 0;
    int frontierCell_ = 0;
    float frontierY_ = 0.f;  // the frontier button above its cell's foot, in picture points
    eng::TableView* tableView_ = nullptr;
    eng::Sprite* timePlate_ = nullptr;
    eng::LabelBMFont* timeLabel_ = nullptr;
    EdgeFollower edges_;  // the exit and the time plate
    bool challenge_ = false;
    bool opening_ = false;  // the gift bag is being opened
    bool paid_ = false;
};
