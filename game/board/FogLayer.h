#pragma once

#include "engine/scene/Layer.h"
#include "game/rules/board/FogTimeline.h"
#include "game/rules/board/Grid.h"

// Drifting clouds over parts of the board, wave after wave from the level's fog script. Only
// a look: it takes no touches.
class FogLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(FogLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void startGame();
    void openNextFog();
    void createCloud();
    void cleanCloud();

    eng::Node* cloudNode() const { return clouds_; }
    int waveIndex() const { return index_; }

private:
    FogLayer() = default;
    void waitGameStatusMsg(eng::Ref* o);
    void waitPauseOrResumeMsg(eng::Ref* o);

    Grid grid_;
    FogTimeline fog_;
    eng::Node* clouds_ = nullptr;
    int index_ = 0;
};
