#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class LabelBMFont;
class Menu;
class ProgressTimer;
class Sprite;
}  // namespace eng

// The currency bar across the top: power, coins and gems with a "+" for each that opens the
// shop on its tab. It is also where power refills: every frame it compares the saved refill
// stamp with the clock, credits what has accrued and shows the countdown to the next point.
// One bar lives for the whole run; pages show and hide it with "ShowItemsLayerMsg".
class ItemsLayer : public eng::Layer {
public:
    static constexpr int kMenuPriority = -3;
    static constexpr int kScrollPowerSeconds = 1800;

    static ItemsLayer* create();
    ~ItemsLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void pressMenuBtn(eng::Ref* item);
    void scheduCheckCountDown(float dt);
    void waitShowItemsLayerMsg(eng::Ref* show);
    void waitRefreshItemsMsg(eng::Ref*);
    void waitUseScrollPowerMsg(eng::Ref*);

    // "mm:ss" of what is left below an hour; "" for a negative time.
    static std::string formatTime(int64_t seconds);

    // What the bar shows now, for tests and state checks.
    std::string refillText() const;
    std::string powerText() const;
    float fillPercent() const;
    bool scrollShown() const;
    std::string scrollText() const;

private:
    void placeBar();  // along the top edge of the visible area
    ItemsLayer() = default;
    // The power scroll's display and countdown from the save, as it stands now.
    void showScrollPower();

    eng::Sprite* bg_ = nullptr;
    eng::Menu* menu_ = nullptr;
    eng::Sprite* cdPlate_ = nullptr;
    eng::LabelBMFont* cdLabel_ = nullptr;
    eng::Sprite* scrollPlate_ = nullptr;
    eng::LabelBMFont* scrollLabel_ = nullptr;
    eng::LabelBMFont* powerLabel_ = nullptr;
    eng::Sprite* scrollBadge_ = nullptr;
    eng::LabelBMFont* coinLabel_ = nullptr;
    eng::LabelBMFont* gemsLabel_ = nullptr;
    eng::Node* powerIcon_ = nullptr;     // back, fill and front of the power icon
    eng::ProgressTimer* powerFill_ = nullptr;
    eng::Node* scrollIcon_ = nullptr;
};
