/*
 * Checks that a page opens only once the stage holding its pictures has arrived. The first test
 * goes through the rule that maps page, level and ten-level mode to a stage. The second launches
 * the whole app with only the first stage there, puts loading covers up by hand and lets the later
 * stages arrive one by one, watching the page under the cover and what the wait listener is told.
 * The stage state is static, so it is reset at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/app/FreshStart.h"
#include "game/app/ContentStages.h"
#include "game/app/GameApp.h"
#include "game/app/GameScene.h"
#include "game/app/LoadingLayer.h"
#include "game/core/NodeClass.h"
#include "game/data/GlobalData.h"
#include "game/core/RunState.h"

namespace {

// Every answer to the wait listener in order: true when a wait begins, false when it ends. Cleared
// before each part that checks it.
std::vector<bool> g_told;
void heard(bool waiting) { g_told.push_back(waiting); }

// Class name of the first page in the content node, or an empty string while there is none.
std::string pageOf(GameScene* scene) {
    const auto& children = scene->getContentNode()->getChildren();
    return children.empty() ? std::string() : NodeClass::nameOf(children.front());
}

}  // namespace

TEST(ContentStages, EachPageNeedsTheStageThatHoldsItsPictures) {
    struct Case {
        int page, level;
        bool ten;
        int stage;
    };
    // The title needs the first stage; the map, page 3 and ordinary level 1 need the play stage.
    // Later levels, ten-level games, page 5 and an unknown page need everything.
    for (const Case& c : {Case{1, 0, false, ContentStages::kStart}, Case{2, 0, false, ContentStages::kPlay},
                          Case{3, 0, false, ContentStages::kPlay}, Case{4, 1, false, ContentStages::kPlay},
                          Case{4, 2, false, ContentStages::kAll}, Case{4, 1, true, ContentStages::kAll},
                          Case{5, 1, true, ContentStages::kAll}, Case{9, 0, false, ContentStages::kAll}})
        EXPECT_EQ(ContentStages::neededFor(c.page, c.level, c.ten), c.stage) << c.page << " " << c.level << " " << c.ten;
    EXPECT_EQ(ContentStages::arrived(), ContentStages::kAll) << "an installed game has everything";
}

// A browser's first visit: only the first stage is there when the game starts. The logo prepares
// no map pictures before they are there, the title's start waits behind the loading cover (the host
// told) until the map's stage arrives, and a later level waits for the last stage.
TEST(ContentStages, APageChangeWaitsBehindItsCoverUntilItsStageArrives) {
    FreshStart start("content-stages");
    // A reference, so names added while the app runs are seen here too.
    std::vector<std::string>& decoded = start.decoded;
    ContentStages::startWithFirstStage();
    ContentStages::setWaitListener(heard);
    g_told.clear();
    {
        GameApp app;
        ASSERT_TRUE(app.launch());
        auto* director = eng::Director::getInstance();
        auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
        ASSERT_TRUE(scene);
        auto frames = [director](int n) {
            for (int i = 0; i < n; ++i) director->mainLoop();
        };
        EXPECT_TRUE(ContentStages::staged());
        frames(60);
        EXPECT_EQ(scene->picturesLeftToPrepare(), 0u);
        // The level start dialog's folder is one the logo prepares and neither logo nor title shows.
        for (const std::string& name : decoded)
            EXPECT_NE(name.rfind("start2/", 0), 0u) << "the logo prepared " << name << " before its stage came";
        frames(6 * 60);
        EXPECT_EQ(pageOf(scene), "FirstLayer") << "the title needs only the first stage";

        // Built by hand instead of through a message; page and content node are set before the
        // cover enters the scene.
        auto* cover = LoadingLayer::create();
        cover->setLoadingPageID(2, scene->getContentNode());
        scene->addChild(cover, 100);
        // Two seconds are far beyond the 0.4 after which a page is otherwise built, so only the
        // missing stage holds it back.
        frames(120);
        EXPECT_EQ(pageOf(scene), "FirstLayer") << "the map was built without its pictures";
        // Told once for the whole wait, not once a frame.
        EXPECT_EQ(g_told, std::vector<bool>{true});
        ContentStages::setArrived(ContentStages::kPlay);
        frames(2);
        EXPECT_EQ(pageOf(scene), "GameFrontLayer");
        EXPECT_EQ(g_told, (std::vector<bool>{true, false}));
        frames(4 * 60);
        for (eng::Node* child : scene->getChildren())
            EXPECT_NE(NodeClass::nameOf(child), "LoadingLayer") << "the cover stayed after the map came";
        EXPECT_GT(decoded.size(), 0u);

        g_told.clear();
        // Level 1 would open with the play stage already there; level 3 needs the last one.
        RunState::current().level = 3;
        auto* second = LoadingLayer::create();
        second->setLoadingPageID(4, scene->getContentNode());
        scene->addChild(second, 100);
        frames(60);
        EXPECT_EQ(pageOf(scene), "GameFrontLayer") << "level 3 waits for the last stage, the map under the cover";
        EXPECT_EQ(g_told, std::vector<bool>{true});
        ContentStages::setArrived(ContentStages::kAll);
        frames(2);
        EXPECT_EQ(pageOf(scene), "GameLayer");
        EXPECT_EQ(g_told, (std::vector<bool>{true, false}));
        // The scene is taken down while the app still exists, which ends with this block.
        director->end();
        eng::AutoreleasePool::instance().drain();
        eng::Director::purge();
    }
    ContentStages::reset();
}
