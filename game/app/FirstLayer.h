#pragma once

#include "engine/scene/Layer.h"

class BaseButton;

// The title page: an animated backdrop with the logo and a start button that leads to the
// world map.
class FirstLayer : public eng::Layer {
public:
    static FirstLayer* create();
    ~FirstLayer() override;
    bool init() override;

    void pressBtn(BaseButton* button);
    void keyBackClicked() override;

private:
    FirstLayer();
};
