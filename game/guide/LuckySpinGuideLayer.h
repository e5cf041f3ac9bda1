#pragma once

#include "game/core/GameIds.h"
#include "game/guide/SpotlightGuideLayer.h"

// Once, when the first free spin is earned: from the level start dialog (close it) to the map's
// lucky-spin button to the wheel's spin button. Pressing spin ends the tutorial for good.
class LuckySpinGuideLayer : public SpotlightGuideLayer {
public:
    static constexpr int kTag = idOf(SceneTag::FeatureGuide);

    ENG_CREATE_FUNC(LuckySpinGuideLayer)
    ~LuckySpinGuideLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void startGuide(float dt = 0) override;
    void waitNewPlayerGuideStepMsg(eng::Ref*);
    void waitLuckySpinGuideBtnMsg(eng::Ref* step);
    void saveData();

protected:
    LuckySpinGuideLayer() = default;
};
