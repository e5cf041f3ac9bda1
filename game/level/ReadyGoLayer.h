#pragma once

#include <string>

#include "game/ui/BaseDialogLayer.h"

namespace eng {
class Armature;
enum class MovementEventType;
}  // namespace eng

// Opens every level: dims the board, plays the ready-go animation with its two voices and then
// starts play with "GameStatusMsg" 0. The host may ask for extra seconds before the countdown.
class ReadyGoLayer : public BaseDialogLayer {
public:
    static ReadyGoLayer* create();
    ~ReadyGoLayer() override;
    bool init() override;

    void playReadySound(float dt);
    void playAction(float dt);
    void playGoSound(float dt);
    void armatureCallBack(eng::Armature* armature, eng::MovementEventType type, const std::string& id);

    static constexpr const char* kAnimationFile = "start2/ani_ready-go.ExportJson";
    // The animation's length, used when its export cannot be read.
    static constexpr float kFallbackSeconds = 1.5f;

protected:
    ReadyGoLayer();

private:
    void finish();
    bool finished_ = false;
};
