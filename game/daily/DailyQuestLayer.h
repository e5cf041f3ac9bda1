#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/ui/TableView.h"
#include "game/ui/BaseDialogLayer.h"

namespace eng {
class LabelBMFont;
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace eng
class BaseButton;

// The quest dialog opened from the world map: one row per quest of the day, claims, the big
// reward once every quest is done, and a countdown to the next day.
class DailyQuestLayer : public BaseDialogLayer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static DailyQuestLayer* create();
    ~DailyQuestLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The map's red dot on the quest button.
    static bool CheckIsAlert();

    void showTableView(float dt = 0);
    void pressBtn(BaseButton* button);
    void waitBoxBarMsg(eng::Ref* questID);

    // Table source.
    eng::Size cellSizeForTable(eng::TableView*) override { return eng::Size(386, 88); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView*) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    eng::Array* quests() const { return list_.get(); }
    int bigRewardState() const { return bigState_; }
    eng::TableView* table() const { return table_; }
    std::string countdownText() const;

    static constexpr const char* kAnimationFiles[] = {"dailyquest/ani_chengjiu.ExportJson",
                                                      "dailyquest/ani_dailyquest_get.ExportJson",
                                                      "dailyquest/ani_dailyquest_giftbag.ExportJson"};
    // The countdown line's room on the plate set into the bottom rim of "common2/common2_bg_0.png".
    static constexpr float kCountdownWidth = 276.f;
    // The middle of the plate set into the panel's bottom rim (4 to 38 up from its foot).
    static constexpr float kFooterMiddle = 21.f;

protected:
    DailyQuestLayer() = default;

private:
    void showInfo();
    void readData();
    void readData_0();
    void showProgress();
    void updateGetBtnInfo();
    void scheduTomorrowTime(float dt);
    void countUpBig(float dt);
    void showRewardDialog(eng::Array* rewards);

    eng::RefPtr<eng::Array> list_;
    eng::Sprite* bg_ = nullptr;
    eng::Vec2 c_;
    eng::TableView* table_ = nullptr;
    eng::Vec2 savedOffset_;
    bool restoreOffset_ = false;
    eng::ProgressTimer* bigBar_ = nullptr;
    eng::LabelBMFont* bigLabel_ = nullptr;
    eng::LabelTTF* countdown_ = nullptr;
    eng::Sprite* bigIcon_ = nullptr;
    int bigShown_ = 0, bigDone_ = 0, bigTotal_ = 0;
    int bigState_ = 0;
};
