#pragma once

#include "engine/nodes/Sprite.h"
#include "game/map/LevelRecord.h"

namespace eng {
class Armature;
enum class MovementEventType;
}  // namespace eng
class BaseButton;

// One map cell: its picture with a button for each level (number, stars, gift marker, glow on
// the level to play next), the chapter lock standing after the cell's last level, and the
// picture's decorations. It draws nothing itself.
class GameLevelBar : public eng::Sprite {
public:
    static constexpr int kTagClosedLevel = 9090;
    static constexpr int kTagFinger = 2099;
    static constexpr int kTagLevelGift = 2098;  // the gift beside a level with a reward

    static GameLevelBar* create(const eng::Size& size);
    bool init() override;
    void draw(eng::Renderer*, const eng::AffineTransform&) override {}
    void onEnter() override;
    void onExit() override;

    void showInfo(const MapCell& records, int cellIndex);
    BaseButton* createInfoBtn(int level);
    void pressBtn(BaseButton* button);
    void delayPressBtn(float dt);
    void pressLockBtn(BaseButton* button);
    void waitChapterCallBackMsg(eng::Ref* level);
    void armatureCallBack_0(eng::Armature* armature, eng::MovementEventType type, const std::string& movement);

    eng::Sprite* background() const { return bg_; }
    BaseButton* lockButton() const { return lockBtn_; }
    eng::Armature* lockAnimation() const { return lockAni_; }
    int closedLevel() const { return closedLv_; }

private:
    GameLevelBar() = default;
    eng::Armature* addFamily(eng::Vec2 at, int z, const std::string& movement);
    // The burst that swaps the closed button for an open one.
    void replaceClosedButton();
    // Each level's gift goes to the side of its button (right, left, above, below, in that
    // order of preference) where it covers the least of the other buttons.
    void placeGifts();

    eng::Sprite* bg_ = nullptr;
    BaseButton* lockBtn_ = nullptr;
    eng::Armature* lockAni_ = nullptr;
    int lockLv_ = 0;
    std::string familyMovement_;
    int closedLv_ = 0;
    bool lockOpening_ = false;  // the lock's button is gone and its opening movement plays
};
