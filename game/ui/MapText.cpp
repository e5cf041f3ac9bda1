/*
 * Looks texts up by key in the configuration; without a "text" dictionary every key gives an empty
 * string.
 */
#include "game/ui/MapText.h"

#include "game/data/GlobalData.h"
#include "game/ui/AlertMsgLayer.h"

std::string MapText::get(const std::string& key) {
    eng::Dictionary* text = GlobalData::Instance()->getConfigDic()->dictForKey("text");
    return text ? text->stringForKey(key) : std::string();
}

void MapText::toast(const std::string& key) { AlertMsgLayer::AlertMsg(get(key)); }
