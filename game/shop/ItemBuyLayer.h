#pragma once

#include <string>

#include "game/shop/PurchaseDialogLayer.h"

// Sells one in-level item ("find", "fire", "refresh" or "bomb") in three packages for coins.
// The level HUD opens it when the player taps an item he has none of; play is paused while it
// is open. Too few coins send the player to the shop's coin tab.
class ItemBuyLayer : public PurchaseDialogLayer {
public:
    static ItemBuyLayer* create();
    ~ItemBuyLayer() override;
    bool init() override;

    void showInfo(const std::string& itemName);
    void onEnter() override;
    void onExit() override;
    void pressBtn(BaseButton* button) override;
    void waitShowItemsLayerMsg(eng::Ref* shown);
    // Buys package 1 to 3; false when nothing was bought.
    bool buyItems(int package);

    const std::string& itemName() const { return itemName_; }
    // The footer line telling how many the player has.
    std::string ownedText() const;

private:
    ItemBuyLayer();
    void createBtnByInfo(int package, eng::Vec2 at);
    void flyItems(const std::string& itemName, int counts);
    void delayShowItemsBar(float dt);

    void showOwned();

    std::string itemName_;
    eng::LabelTTF* owned_ = nullptr;
};
