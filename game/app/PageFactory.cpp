#include "game/app/PageFactory.h"

#include <map>

#include "engine/scene/Node.h"
#include "game/app/FirstLayer.h"
#include "game/core/GameIds.h"
#include "game/level/GameLayer.h"
#include "game/map/GameFrontLayer.h"
#include "game/map/TenLvLayer.h"

namespace {

std::map<int, PageFactory::Builder>& standIns() {
    // Created on first use, so a builder can be registered during static initialisation, whatever
    // the order of the source files.
    static std::map<int, PageFactory::Builder> builders;
    return builders;
}

// The game's own pages, by ID; each screen adds its line here when it exists.
eng::Node* buildGamePage(int pageID) {
    switch (pageID) {
        case idOf(PageID::Title): return FirstLayer::create();
        case idOf(PageID::FirstMap):
        case idOf(PageID::Map): return GameFrontLayer::create();
        case idOf(PageID::Level): return GameLayer::create();
        case idOf(PageID::TenLevel): return TenLvLayer::create();
        default: return nullptr;
    }
}

}  // namespace

eng::Node* PageFactory::build(int pageID) {
    auto it = standIns().find(pageID);
    if (it != standIns().end()) return it->second();
    return buildGamePage(pageID);
}

void PageFactory::setBuilder(int pageID, Builder builder) {
    if (builder)
        standIns()[pageID] = std::move(builder);
    else
        standIns().erase(pageID);
}

void PageFactory::clearBuilders() { standIns().clear(); }
