#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Scene.h"
#include "game/core/GameIds.h"
#include "game/core/RunState.h"

namespace eng {
class Ref;
}

// The single scene, alive for the whole run. Its content node holds exactly one page; pages are
// swapped behind a loading cover when "ChangeLayerMsg" arrives.
class GameScene : public eng::Scene {
public:
    static constexpr int kZContent = 0;
    static constexpr int kZItems = 1;
    static constexpr int kZLogo = 1;
    static constexpr int kTagLogo = idOf(SceneTag::Logo);
    static constexpr int kZCover = 200;
    static constexpr int kZTouchSparkle = 200;
    static constexpr int kTagTouchSparkle = idOf(SceneTag::TouchSparkle);
    static constexpr int kZNotice = 300;  // above the loading cover

    // How the scene starts; the defaults are the game's own start-up.
    struct Start {
        std::optional<int64_t> seed;   // else the current time in seconds
        std::optional<int> level;      // skip the logo and open this level at once
        bool tenLevel = false;
        // Told when `level` is not in the loaded set; the scene then starts as usual.
        std::function<void(const std::string& why)> refused;
    };
    static void setStart(const Start& start);

    ENG_CREATE_FUNC(GameScene)
    GameScene();
    ~GameScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void showLogo(eng::Node* node = nullptr);
    // While the logo shows, a few pictures a frame of the folders and pictures the
    // configuration names ("prepareDuringLogo": the title's and the map's) are decoded ahead,
    // so the first title and map builds find them decoded. Unschedules itself when all are done.
    // Where the content arrives in stages (a browser), it starts once the map's stage is there.
    void schedulePrepare(float dt);
    void waitToPrepare(float dt);
    std::size_t picturesLeftToPrepare() const { return toPrepare_.size() - prepared_; }
    void loadLvData();
    void enterGame(eng::Node* logo);

    void waitChangeLayerMsg(eng::Ref* pageID);
    void waitBASE_BUTTON_SOUND_EFFECTMsg(eng::Ref* unused);
    void waitShowOrHideIconMsg(eng::Ref* placement);
    void scheduleSaveNotice(float dt);

    eng::Node* getContentNode() const { return contentNode_; }
    // The running game's value the pages hand each other (RunState::current() while it lives).
    RunState& runState() { return run_; }
    // The scene's own lasting children besides the content node (quest tracker, currency bar,
    // touch sparkle): not dialogs or overlays.
    static bool isFurniture(const eng::Node* child);

private:
    RunState run_;
    // False (and the start's `refused` told) when the level is not in the loaded set.
    bool startAtLevel(int level, bool tenLevel);
    void addTouchSparkle();
    void fitLogo();  // the white logo layer covers the visible area, the logo in its middle

    eng::Size visibleSize_;
    eng::Vec2 visibleOrigin_;
    eng::Node* contentNode_ = nullptr;  // owned as a child
    // The configuration's folders and pictures to prepare; listed into toPrepare_ once there.
    void listToPrepare();

    std::vector<std::string> prepareEntries_;
    std::vector<std::string> toPrepare_;
    std::size_t prepared_ = 0;
};
