#pragma once

#include "engine/nodes/Sprite.h"
#include "game/map/LevelRecord.h"

namespace eng {
class Dictionary;
}
class BaseButton;

// One cell of the ten-level page: its picture, the path marks between the challenge levels
// (lit once the level before them is won), the level buttons, and the decorations, among them
// the gift bag at the end of the road. It draws nothing itself.
class TenLvBar : public eng::Sprite {
public:
    static constexpr int kTagGiftBag = 3003;

    static TenLvBar* create(const eng::Size& size);
    bool init() override;
    void draw(eng::Renderer*, const eng::AffineTransform&) override {}

    void showInfo(const MapCell& records, int cellIndex);
    BaseButton* createInfoBtn(int level);
    void pressBtn(BaseButton* button);
    void delayPressBtn(float dt);
    // The gift bag: ID 0 shows what it holds, ID 1 (level 10 won) opens it, once.
    void pressBtn_0(BaseButton* button);

    eng::Sprite* background() const { return bg_; }
    BaseButton* giftBag() const { return bag_; }

private:
    TenLvBar() = default;
    void addDecorations(eng::Dictionary* decorations, float height);
    void addPathMarks(const std::string& cellKey, float height);

    eng::Sprite* bg_ = nullptr;
    BaseButton* bag_ = nullptr;
};
