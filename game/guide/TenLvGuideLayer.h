#pragma once

#include <functional>

#include "game/core/GameIds.h"
#include "game/guide/SpotlightGuideLayer.h"

// Once, when the first challenge scroll is owned: from the level start dialog (close it) to the
// map's ten-level button to the entry dialog's start button. Starting a challenge changes the
// page, so a second instance on the ten-level page finishes the tour over the closing-time plate.
class TenLvGuideLayer : public SpotlightGuideLayer {
public:
    static constexpr int kTag = idOf(SceneTag::FeatureGuide);

    ENG_CREATE_FUNC(TenLvGuideLayer)
    ~TenLvGuideLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void startGuide(float dt = 0) override;
    // The second half, on the ten-level page, over the closing-time plate `plate` gives (in design
    // coordinates; empty while the page has none); the layer leaves at once when no tour is under way.
    void continueGuide(std::function<eng::Rect()> plate = {});
    // Whether the second half is still to come: set when the entry's start button is pressed,
    // kept in the save so a restart in between does not lose it.
    static bool isTourDue();
    void waitNewPlayerGuideStepMsg(eng::Ref*);
    void waitTenLvGuideBtnMsg(eng::Ref* step);
    void saveData();

protected:
    TenLvGuideLayer() = default;

private:
    // The first speech, on the map or (continued) on the ten-level page.
    void begin();
    void saveReached();
};
