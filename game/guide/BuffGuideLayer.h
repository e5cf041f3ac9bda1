#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "game/core/GameIds.h"
#include "game/guide/GuideLayer.h"

// The first start dialog after a buff was unlocked: makes sure the buff is open and the player
// owns one, dims everything but that buff's button, explains it in two speeches and ends when
// the player presses the button.
class BuffGuideLayer : public GuideLayer {
public:
    static constexpr int kTag = idOf(SceneTag::BuffGuide);
    static constexpr int kPriority = -4;
    static constexpr int kBoxPriority = -5;

    ENG_CREATE_FUNC(BuffGuideLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void showInfo(const std::string& name);
    void startGuide(float dt = 0);
    void waitNewPlayerGuideStepMsg(eng::Ref*);
    void waitBuffBtnMsg(eng::Ref*);

    const std::string& buffName() const { return name_; }
    // The buff's place among the start dialog's three buff buttons (0 to 2), -1 when unknown.
    static int buffIndex(const std::string& name);

protected:
    BuffGuideLayer() = default;

private:
    static constexpr int kHole = 1;
    void initData();
    void saveData();
    std::string getText(const std::string& key) const;

    std::string name_;
    eng::RefPtr<eng::Dictionary> texts_;
};
