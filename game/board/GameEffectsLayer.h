#pragma once

#include <string>

#include "engine/anim/Armature.h"
#include "engine/scene/Layer.h"
#include "game/rules/board/Grid.h"
#include "game/ui/EdgeFollower.h"

// Plays an effect at a cell for every tile event, and the fever look from a combo of ten.
class GameEffectsLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(GameEffectsLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initGridData(const Grid& grid) { grid_ = grid; }
    void initComboEffect(eng::Node* panel) { (void)panel; }

    bool feverShown() const;

private:
    GameEffectsLayer() = default;
    void waitEffectMsg(eng::Ref* o);
    void waitComboCountMsg(eng::Ref* o);
    void waitLinkSpriteRemoveMsg(eng::Ref* o) {}
    // An effect animation that leaves the layer when its movement ends.
    void playAt(const char* armature, const char* movement, eng::Vec2 at);
    void armatureCallBack(eng::Armature* armature, eng::MovementEventType type, const std::string& movement);
    // Seventeen leaf frames of 0.1 s on an empty sprite; the hammer sounds 0.2 s in.
    void playLeaves(eng::Vec2 at, float scale);
    void delaySound(int which);

    Grid grid_;
    eng::Armature* feverLeft_ = nullptr;
    eng::Armature* feverRight_ = nullptr;
    EdgeFollower edges_;  // the fever flames along the side edges
};
