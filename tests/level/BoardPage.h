#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/RefPtr.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/core/MsgNames.h"
#include "game/board/FogLayer.h"
#include "game/board/GameEffectsLayer.h"
#include "game/level/GameLayer.h"
#include "game/board/ShowScoreLayer.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/GlobalData.h"
#include "game/core/ScreenProbe.h"
#include "game/level/MagicTimeLayer.h"
#include "game/core/RunState.h"


// Counts the notifications a test listens to and keeps the last payload's integer.
class Listener : public eng::Ref {
public:
    void listen(const char* name) {
        eng::NotificationCenter::getInstance()->addObserver(
            this,
            [this, name](eng::Ref* o) {
                ++count[name];
                if (std::string(name) == Msg::GameStatusMsg) statuses.push_back(eng::toInt(o, -1));
            },
            name);
    }
    ~Listener() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    std::map<std::string, int> count;
    std::vector<int> statuses;
};

// One level page on a running scene with the built assets, fed a level document; frames run
// at 1/60 s.
class BoardPage : public ::testing::Test {
protected:
    void SetUp() override {
        CEncrpyDecrpyMgr::installAssetDecoder();
        eng::FileUtils::getInstance()->setSearchPaths(
            {(std::filesystem::path(PAIRBURST_BINARY_DIR) / "assets").string()});
    }
    void open(const std::string& contentJson, const std::string& extraInfo = "", int level = 3) {
        // Level 3 by default: the first two levels carry the tutorials, which take over the touches.
        const std::string lv = std::to_string(level);
        std::string ids = "1";
        for (int n = 2; n <= level; ++n) ids += ", " + std::to_string(n);
        // The defaults a case does not set itself (a level file names each key once).
        Json::Value extra;
        std::string fragment = extraInfo;
        while (!fragment.empty() && (fragment.back() == ',' || fragment.back() == ' ')) fragment.pop_back();
        Json::Reader().parse("{" + fragment + "}", extra);
        std::string defaults;
        for (const auto& [key, value] : std::initializer_list<std::pair<const char*, int>>{
                 {"type", 0}, {"time", 90}, {"startime1", 10}, {"startime2", 20}, {"startime3", 30}})
            if (!extra.isMember(key)) defaults += "\"" + std::string(key) + "\": " + std::to_string(value) + ",";
        std::string doc = R"J({"link": {"info": {"contentID": [)J" + ids + "], \"" + lv + "\": {" + defaults + extraInfo +
                          "\"grid\": " + grid_ + "}}, \"content\": {\"" + lv + "\": " + contentJson + "}}}";
        // A level's result writes the save: keep it in the build folder, fresh for each test and
        // its own (ctest runs the cases side by side).
        const std::string dir = std::string(PAIRBURST_BINARY_DIR) + "/tests/board-page/" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::FileUtils::getInstance()->setWritablePath(dir);
        GlobalData::Clean();
        ASSERT_TRUE(GlobalData::Instance()->readGameJsonData(doc));
        RunState::current().level = level;
        RunState::current().tenLevel = false;
        eng::Random::seed(42);
        auto* d = eng::Director::getInstance();
        d->setRenderer(&renderer_);
        scene_ = eng::Scene::create();
        d->runWithScene(scene_);
        listener_ = new Listener;
        for (const char* n : {Msg::GameStatusMsg, Msg::KeyPointMsg, Msg::LinkSpriteRemoveMsg, Msg::EffectMsg})
            listener_->listen(n);
        page_ = GameLayer::create();
        scene_->addChild(page_);
        frames(2);
        // Play starts when the ready-go countdown has run.
        for (int guard = 0; listener_->statuses.empty() && guard < 600; ++guard) frames(1);
    }
    void TearDown() override {
        if (listener_) listener_->release();
        listener_ = nullptr;  // a test that opens two pages tears the first down itself
        eng::Director::purge();
        eng::NotificationCenter::purge();
        eng::AutoreleasePool::instance().drain();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop();
    }
    void tapCell(int x, int y) {
        eng::Vec2 p = page_->grid().GpToGCP(eng::Vec2(float(x), float(y)));
        auto& t = eng::Director::getInstance()->getTouchDispatcher();
        t.touchBegan(1, p);
        t.touchEnded(1, p);
        frames(1);
    }
    int tilesLeft() const { return int(page_->boardState()["tiles"].size()); }

    // The level's grid: 5 x 3 inner cells unless a test says otherwise.
    std::string grid_ = R"J({"gpX": 7, "gpY": 5, "width": 72.0, "height": 80.0, "gcpY": 700.0, "scale": 1.0})J";
    eng::NullRenderer renderer_;
    eng::Scene* scene_ = nullptr;
    GameLayer* page_ = nullptr;
    Listener* listener_ = nullptr;
};

inline std::string tile(int id, const char* jg = nullptr, int type = 10) {
    std::string s = R"J({"image": ")J" + std::to_string(id) + R"J(.png", "id": )J" + std::to_string(id) +
                    R"J(, "type": )J" + std::to_string(type);
    if (jg) s += std::string(R"J(, "jg": )J") + jg;
    return s + "}";
}

inline const char* const kIce = R"J({"image": "101.png", "id": 101, "type": 101})J";

template <class T>
inline T* find(eng::Node* root) {
    if (auto* t = dynamic_cast<T*>(root)) return t;
    for (eng::Node* c : root->getChildren())
        if (T* t = find<T>(c)) return t;
    return nullptr;
}

template <class T>
inline T* childOf(eng::Node* parent) {
    for (eng::Node* n : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(n)) return t;
    return nullptr;
}

// The armature a mark or effect shows, with the movement it plays ("" when it plays none).
inline std::string playing(eng::Node* n) {
    auto* a = dynamic_cast<eng::Armature*>(n);
    if (!a) return "no armature";
    return a->getName() + "/" + (a->getAnimation()->isPlaying() ? a->getAnimation()->getCurrentMovementID() : "");
}
