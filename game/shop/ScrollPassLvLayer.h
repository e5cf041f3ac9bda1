#pragma once

#include "game/core/GameIds.h"
#include "game/shop/PurchaseDialogLayer.h"

// Sells pass-level scrolls for gems. The time-up offer opens it on the running scene when the
// player wants to pass the level without a scroll; its countdown waits until this closes. The
// dialog stays open after a purchase, so several can be bought in a row.
class ScrollPassLvLayer : public PurchaseDialogLayer {
public:
    static constexpr int kTag = idOf(SceneTag::PassScroll);

    static ScrollPassLvLayer* create();
    // One is open on the running scene (a shop closed over it leaves the countdown to it).
    static bool isOpen();
    ~ScrollPassLvLayer() override;
    bool init() override;
    void onExit() override;

    void pressBtn(BaseButton* button) override;
    // One purchase of the configured count; false when the gems fall short.
    bool buy();

private:
    ScrollPassLvLayer();
};
