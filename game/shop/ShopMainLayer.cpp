#include "game/shop/ShopMainLayer.h"

#include "game/map/MapText.h"

// Placeholder until the shop screen lands: openers already call these two entry points.
ShopMainLayer* ShopMainLayer::openSwitching(const std::string&) {
    MapText::toast("shop_text2CH");
    return nullptr;
}

ShopMainLayer* ShopMainLayer::openReplacing(const std::string& tab) { return openSwitching(tab); }
