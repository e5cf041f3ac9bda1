#pragma once

#include <string>

#include "game/core/GameIds.h"
#include "game/rules/board/Grid.h"
#include "game/guide/GuideLayer.h"

// Level 2's tutorial, until it is completed once: tops the four board items up to one each,
// then teaches their buttons in order (hint with its pair, fire, shuffle, bomb on a tile),
// lighting one control at a time and letting only it be touched, and ends with a reward of one
// of each item.
class ItemsGuideLayer : public GuideLayer {
public:
    static constexpr int kPriority = -2;
    static constexpr float kStartDelay = 4.5f;

    ENG_CREATE_FUNC(ItemsGuideLayer)
    bool init() override;
    void initGrid(const Grid& grid) { grid_ = grid; }
    void onEnter() override;
    void onExit() override;
    std::optional<eng::Vec2> botTarget() const override;

    void initData(float dt = 0);
    void startGuide(float dt = 0);
    void showEffectItems(float dt = 0);
    void waitNewPlayerGuideStepMsg(eng::Ref*);
    void waitTouchItemsBtnMsg(eng::Ref* id);
    void waitItemsGuideIsLinkMsg(eng::Ref* cells);
    void waitTouchPositionMsg(eng::Ref* position);

protected:
    ItemsGuideLayer() = default;

private:
    std::string getText(const std::string& key) const;
    void playSound();
    void saveData();
    // Lights the item button (1 hint, 2 fire, 3 shuffle, 4 bomb), admits it and points at it.
    void showButtonHole(ItemID item);
    void showItemBarHole();
    void showBoardHole();
    // The item buttons' row and the board's inner cells, as they stand, with margins.
    eng::Rect itemBar() const;
    eng::Rect boardBox() const;
    eng::Rect cellRect(const std::string& cellKey) const;
    void next(const std::string& textKey);
    void speak(const std::string& textKey);

    Grid grid_;
    int sounds_ = 7;
};
