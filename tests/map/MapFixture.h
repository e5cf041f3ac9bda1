/*
 * Builds a complete running game for each map test and takes it down again. SetUp prepares
 * folders, clock, game data and scene in that order; tests then change the save with editSave, run
 * frames, press buttons and read the save, the nodes or the posted page IDs. Run state, game data,
 * director and notification center are shared by the whole process, so TearDown resets them and
 * the next test starts fresh.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <json/json.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/app/DialogBuilders.h"
#include "game/core/ScreenProbe.h"
#include "game/bridge/HostMethodRegistry.h"
#include "game/rules/daily/CheckInRules.h"
#include "game/daily/RewardLayer.h"
#include "game/data/Data.h"
#include "game/core/MsgNames.h"
#include "game/data/GlobalData.h"
#include "game/ui/MapText.h"
#include "game/core/RunState.h"

// A running scene with the shipped configuration and levels, a save of the test's own in a
// fresh folder, the clock fixed at kNow, and frames of 1/60 s.
class MapFixture : public ::testing::Test {
protected:
    static constexpr int64_t kNow = 1798000000;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(PAIRBURST_BINARY_DIR) / "tests" / "map" / info->test_suite_name() / info->name();
        // A save left by an earlier run would otherwise be loaded as this test's own.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        auto* files = eng::FileUtils::getInstance();
        // The paths must be set before readGameJsonData, which reads through them.
        files->setWritablePath(dir_.string() + "/");
        files->setSearchPaths({(std::filesystem::path(PAIRBURST_BINARY_DIR) / "assets").string() + "/"});
        eng::Clock::setFixedStart(kNow);
        RunState::current() = {};
        GlobalData* data = GlobalData::Instance();
        data->setGameDataFileName("game/ovix_CN.json");
        ASSERT_TRUE(data->readGameJsonData());
        RunState::current().level = 1;
        DialogBuilders::registerAll();
        auto* d = eng::Director::getInstance();
        // The director gets a pointer to a member, so it must be ended in TearDown, before the
        // fixture's members are destroyed.
        d->setRenderer(&renderer_);
        scene_ = eng::Scene::create();
        d->runWithScene(scene_);
        frames(1);
        listener_ = eng::Node::create();
        // The node never joins the scene, so this reference keeps it alive until TearDown releases
        // it.
        listener_->retain();
        eng::NotificationCenter::getInstance()->addObserver(
            listener_, [this](eng::Ref* o) { pages.push_back(eng::toInt(o)); }, Msg::ChangeLayerMsg);
    }
    void TearDown() override {
        // The observer captures the fixture, so it goes first; nothing posted while the scene ends
        // can reach it.
        eng::NotificationCenter::getInstance()->removeAllObservers(listener_);
        listener_->release();
        listener_ = nullptr;
        eng::Director::getInstance()->end();
        eng::AutoreleasePool::instance().drain();
        eng::Director::purge();
        eng::NotificationCenter::purge();
        HostMethodRegistry::instance().clear();
        GlobalData::Clean();
        RunState::current() = {};
        // A second drain frees what the clean-up steps above may have put into the pool.
        eng::AutoreleasePool::instance().drain();
    }

    // Changes the save document with the game's own write pattern.
    template <class F>
    void editSave(F change) {
        GlobalData* data = GlobalData::Instance();
        // The change works on a copy of the document, which reaches the game only through
        // saveDataToDisk.
        Json::Value save = data->getDataJsonValue();
        change(save);
        data->saveDataToDisk(Data::styledText(save));
        data->flush();
    }
    // Today's check-in taken, so the map's arrival goes straight on.
    void checkedInToday() {
        RewardLayer::CheckIns();
        editSave([](Json::Value& s) {
            CheckInRules::collect(s, GlobalData::Instance()->getConfigValue()["rewards"], false);
        });
    }
    static const Json::Value& save() { return GlobalData::Instance()->saveDocument(); }
    // A missing item reads as 0, so this can't tell an absent entry from an empty one.
    static int item(const char* name) { return save()["items"].get(name, 0).asInt(); }

    static void frames(int n) {
        // 60 frames make one second of game time.
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop();
    }
    static void tap(eng::Vec2 p) {
        auto& t = eng::Director::getInstance()->getTouchDispatcher();
        t.touchBegan(1, p);
        t.touchEnded(1, p);
    }
    // Taps the visible pressable with the ID inside the newest node of the class; false when none.
    bool press(const std::string& cls, int id) {
        std::string error;
        // The search error goes into the failure message; callers wrap press in ASSERT_TRUE to
        // stop there, since ADD_FAILURE alone lets the test go on.
        auto p = ScreenProbe::findPressPoint(scene_, cls, id, error);
        if (!p) {
            ADD_FAILURE() << "press " << cls << " " << id << ": " << error;
            return false;
        }
        tap(*p);
        // One frame lets the effects of the tap run before the caller looks at them.
        frames(1);
        return true;
    }
    template <class T>
    T* find(eng::Node* root = nullptr) const {
        if (!root) root = scene_;
        // Depth first and including the root itself, so the first match in child order is
        // returned, whereas press looks in the newest node of a class.
        if (auto* t = dynamic_cast<T*>(root)) return t;
        for (eng::Node* c : root->getChildren())
            if (T* t = find<T>(c)) return t;
        return nullptr;
    }
    static void answer(const char* method, const char* signature, int value) {
        // Registers a host method that gives the same number for whatever arguments it receives.
        HostMethodRegistry::instance().add(method, signature, [value](const HostArgs&) { return value; });
    }

    // The page IDs posted with "ChangeLayerMsg" since the set-up, in order; tests may observe
    // more through listener_.
    std::vector<int> pages;
    eng::Node* listener_ = nullptr;
    std::filesystem::path dir_;
    eng::NullRenderer renderer_;
    eng::Scene* scene_ = nullptr;
};
