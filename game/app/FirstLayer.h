#pragma once

#include "engine/scene/Layer.h"
#include "game/ui/EdgeFollower.h"

class BaseButton;
namespace eng {
class Sprite;
}

// The title page: an animated backdrop with the logo and a start button that leads to the
// world map.
class FirstLayer : public eng::Layer {
public:
    static FirstLayer* create();
    ~FirstLayer() override;
    bool init() override;

    void pressBtn(BaseButton* button);
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;

private:
    FirstLayer();
    // The scenery covers the visible area, standing on its bottom edge.
    void placeScenery();
    eng::Sprite* bg_ = nullptr;  // a child
    EdgeFollower edges_;
};
