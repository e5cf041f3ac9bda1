/*
 * Gives the level tests a small running game: a scene with an empty page, a level document held in
 * code and a save folder of its own for each test. Calls to the host and chosen notifications are
 * written to two lists instead of being acted on elsewhere, and the helpers filter those lists by
 * name. A test posts messages or taps buttons, plays frames through the Director and then reads
 * the lists or the save. Since the game's state sits in singletons, SetUp and TearDown reset them
 * around each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/app/DialogBuilders.h"
#include "game/core/MsgNames.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/HostMethodRegistry.h"
#include "game/data/Data.h"
#include "game/data/GlobalData.h"
#include "game/board/LinkSprite.h"
#include "game/ui/BaseButton.h"
#include "game/core/RunState.h"

// A removed tile as the board posts it: a tile with a picture id at a place.
inline LinkSprite* removedTile(int picture, float x, float y) {
    LinkSprite* t = LinkSprite::create();
    // The picture id travels in the tile's dictionary under "id", and the position is where score
    // and combo pop-ups are expected.
    t->getLinkDic()->setObject(eng::Integer::create(picture), "id");
    t->setPosition(x, y);
    return t;
}

struct HostCall {
    std::string name;
    HostArgs args;
};

// A level page stand-in on a running scene, with the shipped assets and configuration, a level
// document of our own, a fresh save folder, recorded host calls and recorded notifications.
class LevelTest : public ::testing::Test {
protected:
    // Level 3: 20 s, second star from 5 s left, third from 10 s; level 8 lasts 8 s, level 10 150 s.
    static constexpr const char* kLevels = R"({"link": {"info": {
        "contentID": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
        "1": {"time": 30, "startime2": 10, "startime3": 20},
        "2": {"time": 30, "startime2": 10, "startime3": 20},
        "3": {"time": 20, "startime2": 5, "startime3": 10, "grid": {"height": 62.5, "scale": 0.9}},
        "8": {"time": 8, "startime2": 3, "startime3": 5},
        "9": {"startime2": 3, "startime3": 5},
        "10": {"time": 150, "startime2": 40, "startime3": 80}}}})";

    // The order matters: the folders are set first, then the old singletons are dropped, and only
    // then is GlobalData created again, so it works with this test's folder.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name make the folder unique, so tests running side by side do not share a
        // save.
        dir = std::filesystem::path(PAIRBURST_BINARY_DIR) / "tests" / "level-views" /
              (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        auto* files = eng::FileUtils::getInstance();
        files->setWritablePath(dir.string() + "/");
        files->setSearchPaths({std::string(PAIRBURST_BINARY_DIR) + "/assets/"});
        eng::UserDefault::purge();
        GlobalData::Clean();
        RunState::current() = {};
        GlobalData* data = GlobalData::Instance();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(data->readGameJsonData(kLevels));
        RunState::current().level = 3;
        RunState::current().tenLevel = false;
        RunState::current().clearBuffSelected();
        DialogBuilders::registerAll();

        using namespace HostMethod;
        // These answer 0. A test that needs another method or answer records it itself, as the
        // advert test does.
        for (Id m : {GoogleShowInterstitial2, GoogleShowNativeWithControl, GoogleRemoveBanner, GoogleShowBanner,
                     GoogleHideNative, GoogleUploadLB, umengOnEventValue})
            record(m);

        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        page = eng::Node::create();
        scene->addChild(page);
        observer = eng::Node::create();
        // Each payload is wrapped in a RefPtr, because the autorelease pool would otherwise free
        // it while the test still wants to read it. A message missing from this list never shows
        // up in posts.
        for (const char* name : {Msg::GameStatusMsg, Msg::GameOverMsg, Msg::ComboCountMsg, Msg::ShowComboMsg,
                                 Msg::ShowScoreMsg, Msg::PropsMsg, Msg::RefreshItemsMsg, Msg::TouchItemsBtnMsg,
                                 Msg::BuffOvixMsg, Msg::BuffEasyMsg, Msg::MagicTimeLayerMsg, Msg::ChangeLayerMsg,
                                 Msg::PauseLayerMsg, Msg::ShowOrHideIconMsg})
            eng::NotificationCenter::getInstance()->addObserver(
                observer.get(), [this, name](eng::Ref* o) { posts.push_back({name, eng::RefPtr<eng::Ref>(o)}); },
                name);
    }
    // Observers go first, while the node they are registered under still exists. A test may leave
    // the Director paused, hence resume before end. The pool is drained before the Director is
    // purged, and the host methods are cleared because their handlers point to this fixture.
    void TearDown() override {
        eng::NotificationCenter::getInstance()->removeAllObservers(observer.get());
        observer.reset();
        eng::Director::getInstance()->resume();
        eng::Director::getInstance()->end();
        eng::AutoreleasePool::instance().drain();
        eng::Director::purge();
        HostMethodRegistry::instance().clear();
        GlobalData::Clean();
        RunState::current() = {};
        eng::UserDefault::purge();
    }

    // The handler keeps its own copy of the method and the answer, so later changes need another
    // call to record.
    void record(HostMethod::Id m, int answer = 0) {
        HostMethodRegistry::instance().add(m.name, m.signature, [this, m, answer](const HostArgs& a) {
            calls.push_back({m.name, a});
            return answer;
        });
    }
    std::vector<HostArgs> callsTo(const std::string& name) const {
        std::vector<HostArgs> out;
        for (const HostCall& c : calls)
            if (c.name == name) out.push_back(c.args);
        return out;
    }

    // Plays frames as fast as they compute; the tests count frames, not elapsed time.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop();
    }
    // The fixture's own observer hears this too, so messages posted by a test appear in posts
    // beside those of the game.
    static void post(const char* name, eng::Ref* payload = nullptr) {
        eng::NotificationCenter::getInstance()->postNotification(name, payload);
    }
    static void status(int s) { post(Msg::GameStatusMsg, eng::Integer::create(s)); }

    // Payloads of one notification, in order.
    std::vector<eng::Ref*> payloads(const std::string& name) const {
        // The pointers are borrowed from posts and die with posts.clear() unless something else
        // holds them.
        std::vector<eng::Ref*> out;
        for (const auto& p : posts)
            if (p.first == name) out.push_back(p.second.get());
        return out;
    }
    std::vector<int> ints(const std::string& name) const {
        std::vector<int> out;
        // -999 marks a payload that is not a number, so it cannot pass for a real value such as 0.
        for (eng::Ref* r : payloads(name)) out.push_back(eng::toInt(r, -999));
        return out;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& p : posts) out.push_back(p.first);
        return out;
    }

    // The first visible button with the ID under `root`, depth first.
    static BaseButton* findButton(eng::Node* root, int id) {
        for (eng::Node* child : root->getChildren()) {
            auto* b = dynamic_cast<BaseButton*>(child);
            // A hidden match is passed over, but its children are still searched. Only the
            // button's own visibility counts, not that of its parents.
            if (b && b->getID() == id && b->isVisible()) return b;
            if (BaseButton* inner = findButton(child, id)) return inner;
        }
        return nullptr;
    }
    // Taps the centre of a button in world coordinates.
    static void tap(BaseButton* b) {
        const eng::Size s = b->getContentSize();
        // The centre is converted because the dispatcher takes world coordinates. Start and end
        // share one touch id and one point, so the touch counts as a tap and not as a drag.
        const eng::Vec2 at = b->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
        auto& d = eng::Director::getInstance()->getTouchDispatcher();
        d.touchBegan(1, at);
        d.touchEnded(1, at);
    }

    // Returns a copy, so a value read earlier does not follow later changes.
    static Json::Value save() { return GlobalData::Instance()->getDataJsonValue(); }
    template <class F>
    static void changeSave(F&& f) {
        GlobalData* g = GlobalData::Instance();
        Json::Value v = g->getDataJsonValue();
        // The callback edits a copy; nothing reaches the save until the text is written back
        // below.
        f(v);
        g->saveDataToDisk(Data::styledText(v));
        g->flush();
    }

    std::filesystem::path dir;
    eng::Scene* scene = nullptr;
    eng::Node* page = nullptr;
    // Owned here because it is never added to the scene, so removing nodes during a test does not
    // stop the recording.
    eng::RefPtr<eng::Node> observer;
    std::vector<std::pair<std::string, eng::RefPtr<eng::Ref>>> posts;
    std::vector<HostCall> calls;
};
