#pragma once

#include <string>
#include <vector>

#include "engine/ui/TableView.h"
#include "game/core/GameIds.h"
#include "game/ui/BaseDialogLayer.h"

namespace eng {
class Array;
class Sprite;
}  // namespace eng
class BaseButton;
class IAPCallBack;
class PlayVideoADCallBck;
class RadioButton;

// The shop: a modal dialog with the "gems", "coin" and "power" tabs, each a scrolling list of
// the configuration's offers, and a free-coins-for-a-video panel above them. Gems, coins and gift
// bags are bought with money through the host's billing, power with gems on the spot; every
// grant is saved at once and shown with the reward reveal.
//
// It always lives on the running scene under kTag, so at most one is open: openers either switch
// an open shop to their tab or replace it with a new one.
class ShopMainLayer : public BaseDialogLayer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kTag = idOf(SceneTag::Shop);
    // Above the page and below the currency bar, whose "+" buttons stay usable over the shop.
    static constexpr int kZOrder = 0;
    static constexpr int kZReveal = 10;
    enum ButtonId { kExit = 0, kTabGems = 1, kTabCoin = 2, kTabPower = 3, kFreeCoins = 4 };
    // Row buy buttons carry this plus the offer's place in its tab, so scripts can press them.
    static constexpr int kRowButtonBase = 100;
    static constexpr const char* kRadioGroup = "ShopRadioBtnMsg";

    // Switches the open shop to `tab`, or opens one on it when none is open.
    static ShopMainLayer* openSwitching(const std::string& tab);
    // Removes any open shop and opens a new one on `tab`.
    static ShopMainLayer* openReplacing(const std::string& tab);
    // The shop on the running scene (tag kTag); null when none is open.
    static ShopMainLayer* findOpen();
    // A shop is open: the map's back key waits for it.
    static bool anyOpen() { return findOpen() != nullptr; }
    // The first shop still open; null when none is.
    static ShopMainLayer* getInstance() { return m_instance; }
    static ShopMainLayer* m_instance;

    static ShopMainLayer* create();
    ~ShopMainLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Opens on a tab ("gems", "coin" or "power"); call once, after create.
    void showInfo(const std::string& tab);
    // Switches to another tab; nothing when it already shows that one.
    void setItemsName(const std::string& tab);
    const std::string& getItemsName() const { return tab_; }
    // Kept for the currency bar, which marks the shops it opens; the shop itself does not read it.
    void isPostBigGiftLayer(bool on) { postBigGift_ = on; }

    void pressBtn(BaseButton* button);
    // The back key closes the shop, as its exit button does.
    void keyBackClicked() override;
    void waitShopIAPMsg(eng::Ref* offer);
    void waitShopGiftBagIAPMsg(eng::Ref* key);
    void iapCallBack(IAPCallBack* flow);
    void giftbagIAPCallBack(IAPCallBack* flow);
    void playVideoADCallBck(PlayVideoADCallBck* flow);
    void checkBtnFreeType();

    // Table source: max(offers, 5) rows, the first offer at the top, empty rows below.
    eng::Size cellSizeForTable(eng::TableView*) override { return eng::Size(410, 97); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView*) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    // The offer ids of the tab shown, in display order.
    const std::vector<std::string>& offerIds() const { return ids_; }
    eng::TableView* table() const { return table_; }
    BaseButton* freeButton() const { return freeBtn_; }
    RadioButton* tabButton(int id) const { return id >= kTabGems && id <= kTabPower ? tabs_[id - kTabGems] : nullptr; }
    // Open: on the running scene and not yet closed.
    bool isOpen() const { return isRunning(); }

    // The reveal of a grant: on `shop` while it is open, otherwise on the running scene (a
    // purchase the store confirmed after the player closed the shop is shown where he now is).
    static void showGrant(ShopMainLayer* shop, eng::Array* rewards);

protected:
    ShopMainLayer();

private:
    void changeBtnZorder();
    void reAddAllRadioBtn();
    void showTableView(float dt);
    void delayPostGift(float dt);
    void closed();

    std::string tab_;
    eng::Sprite* bg_ = nullptr;
    eng::Vec2 c_;
    RadioButton* tabs_[3] = {};
    eng::TableView* table_ = nullptr;
    std::vector<std::string> ids_;
    BaseButton* freeBtn_ = nullptr;
    eng::Vec2 freeBtnAt_;
    eng::Node* freePanel_ = nullptr;
    int videoCoins_ = 0;
    bool postBigGift_ = false;
    bool closed_ = false;
};
