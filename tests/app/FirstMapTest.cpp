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
#include "game/app/GameApp.h"
#include "game/app/GameScene.h"
#include "game/app/LoadingLayer.h"
#include "game/data/GlobalData.h"

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += " " + n;
    return out;
}

}  // namespace

// A first start as a player sees it: the logo, the title, then the tap on start. The pictures
// of the title and the map are decoded while the logo shows, so neither page decodes any.
TEST(FirstMap, TheLogoDecodesWhatTheTitleAndTheMapShow) {
    FreshStart start("first-map");
    std::vector<std::string>& decoded = start.decoded;
    {
        GameApp app;
        ASSERT_TRUE(app.launch());
        auto* director = eng::Director::getInstance();
        auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
        ASSERT_TRUE(scene);
        for (int frame = 0; frame < 5 * 60; ++frame) director->mainLoop();
        EXPECT_EQ(scene->picturesLeftToPrepare(), 0u) << "the logo's 5 s were not enough";
        EXPECT_GT(decoded.size(), 50u) << "nothing was prepared";
        decoded.clear();
        for (int frame = 0; frame < 45; ++frame) director->mainLoop();  // the title comes
        EXPECT_EQ(decoded, std::vector<std::string>{}) << "the title decoded:" << joined(decoded);
        decoded.clear();
        auto* cover = LoadingLayer::create();
        cover->setLoadingPageID(2, scene->getContentNode());
        cover->changeLayer();
        for (int frame = 0; frame < 10; ++frame) director->mainLoop();  // the map and its first dialog
        EXPECT_EQ(decoded, std::vector<std::string>{}) << "the first map build decoded:" << joined(decoded);
        director->end();
        eng::AutoreleasePool::instance().drain();
        eng::Director::purge();
    }
}
