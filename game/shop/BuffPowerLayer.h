#pragma once

#include "game/shop/PurchaseDialogLayer.h"

namespace eng {
class Armature;
class LabelBMFont;
enum class MovementEventType;
}  // namespace eng

// The world map's power-scroll offer: spends one power scroll to start thirty minutes of play
// that costs no power. A use while a half hour still runs is refused and spends nothing.
class BuffPowerLayer : public PurchaseDialogLayer {
public:
    static constexpr const char* kAnimationFile = "shop2/ani_use_power.ExportJson";

    static BuffPowerLayer* create();
    ~BuffPowerLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void pressBtn(BaseButton* button) override;
    void waitRefreshItemsMsg(eng::Ref*);

    std::string countText() const;
    BaseButton* useButton() const { return use_; }
    bool isPlayingUse() const { return using_; }

private:
    BuffPowerLayer();
    void useScroll();
    void armatureCallBack(eng::Armature* armature, eng::MovementEventType type, const std::string& movement);

    eng::LabelBMFont* count_ = nullptr;
    BaseButton* use_ = nullptr;
    bool using_ = false;
};
