#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/app/GameScene.h"
#include "game/data/GlobalData.h"

// A first start of the whole game on the built assets: an empty data folder of its own under the
// build folder, no sound device, no texture cached, and every picture the game decodes listed in
// `decoded`. Everything it set up is torn down when it goes.
class FreshStart {
public:
    explicit FreshStart(const std::string& folder) {
        namespace fs = std::filesystem;
        const fs::path dir = fs::path(PAIRBURST_BINARY_DIR) / "tests" / folder;
        fs::remove_all(dir);
        auto* files = eng::FileUtils::getInstance();
        files->setWritablePath(dir.string());
        files->setSearchPaths({(fs::path(PAIRBURST_BINARY_DIR) / "assets").string()});
        eng::AudioEngine::useDummyDevice();
        auto* textures = eng::TextureCache::getInstance();
        textures->removeAllTextures();
        textures->setDecodeListener([this](const std::string& name) { decoded.push_back(name); });
        GameScene::setStart({});
    }
    ~FreshStart() {
        auto* textures = eng::TextureCache::getInstance();
        textures->setDecodeListener(nullptr);
        textures->removeAllTextures();
        eng::NotificationCenter::purge();
        GlobalData::Clean();
        eng::UserDefault::purge();
        eng::AudioEngine::end();
        eng::FileUtils::getInstance()->setSearchPaths({});
    }
    FreshStart(const FreshStart&) = delete;
    FreshStart& operator=(const FreshStart&) = delete;

    std::vector<std::string> decoded;
};
