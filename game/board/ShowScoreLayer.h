#pragma once

#include <string>

#include "engine/scene/Layer.h"

// Floats the points of each removed tile and the combo counter over the board.
class ShowScoreLayer : public eng::Layer {
public:
    static constexpr int kComboTag = 1799;

    ENG_CREATE_FUNC(ShowScoreLayer)
    void onEnter() override;
    void onExit() override;

    // The score font for a combo count.
    static std::string scoreFont(int comboCount);

private:
    ShowScoreLayer() = default;
    void waitShowScoreMsg(eng::Ref* o);
    void waitShowComboMsg(eng::Ref* o);
};
