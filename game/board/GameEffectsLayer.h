#pragma once

#include "engine/scene/Layer.h"
#include "game/board/Grid.h"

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
    void playAt(const char* armature, const char* movement, eng::Vec2 at, float seconds);
    void delaySound(int which);

    Grid grid_;
    eng::Node* feverLeft_ = nullptr;
    eng::Node* feverRight_ = nullptr;
};
