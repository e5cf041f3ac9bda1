#include "game/app/StateDump.h"

#include <map>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/app/GameScene.h"
#include "game/app/NodeClass.h"
#include "game/app/ScreenProbe.h"
#include "game/data/GlobalData.h"

namespace {

std::map<std::string, StateDump::Section>& sections() {
    static std::map<std::string, StateDump::Section> s;
    return s;
}

Json::Value section(const std::string& key) {
    auto it = sections().find(key);
    return it == sections().end() ? Json::Value(Json::nullValue) : it->second();
}

Json::Value settings() {
    const Json::Value& all = eng::UserDefault::getInstance()->values();
    return all.isObject() ? all : Json::Value(Json::objectValue);
}

}  // namespace

void StateDump::setSection(const std::string& key, Section provider) {
    if (provider)
        sections()[key] = std::move(provider);
    else
        sections().erase(key);
}

void StateDump::clearSections() { sections().clear(); }

std::vector<std::string> StateDump::overlays(eng::Scene* scene) {
    std::vector<std::string> out;
    if (!scene) return out;
    auto* game = dynamic_cast<GameScene*>(scene);
    for (eng::Node* child : scene->getChildren()) {
        if (game && child == game->getContentNode()) {
            for (eng::Node* page : child->getChildren())
                for (eng::Node* n : page->getChildren())
                    if (ScreenProbe::isOverlay(n)) out.push_back(NodeClass::nameOf(n));
            continue;
        }
        if (game && GameScene::isFurniture(child)) continue;
        out.push_back(NodeClass::nameOf(child));
    }
    return out;
}

Json::Value StateDump::build(int64_t frame) {
    Json::Value root(Json::objectValue);
    root["frame"] = Json::Int64(frame);
    root["now"] = Json::Int64(eng::Clock::now());
    root["pageID"] = GlobalData::Instance()->getPageID();

    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    auto* game = dynamic_cast<GameScene*>(scene);
    eng::Node* content = game ? game->getContentNode() : nullptr;
    if (content && !content->getChildren().empty())
        root["page"] = NodeClass::nameOf(content->getChildren().front());
    else
        root["page"] = Json::Value(Json::nullValue);

    Json::Value list(Json::arrayValue);
    for (const std::string& name : overlays(scene)) list.append(name);
    root["overlays"] = list;
    root["level"] = section("level");
    root["board"] = section("board");
    root["save"] = sections().count("save") ? section("save") : GlobalData::Instance()->saveState();
    root["settings"] = settings();
    return root;
}

bool StateDump::write(const std::string& path, int64_t frame, std::string* error) {
    const std::string text = build(frame).toStyledString();
    std::string why;
    if (eng::FileUtils::writeNamedFile(path, text.data(), text.size(), why)) return true;
    eng::log("state dump: %s", why.c_str());
    if (error) *error = why;
    return false;
}
