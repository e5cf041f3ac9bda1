/*
 * Reads the shop's offers straight from the loaded configuration and keeps no copy of its own. Tab
 * names and button ids convert through one table, and ids relies on that check and on offer to
 * drop entries that could not be shown. Gift bags sit directly under the items, beside the tabs.
 */
#include "game/shop/ShopOffers.h"

#include "game/data/GlobalData.h"
#include "game/core/JsonRead.h"
#include "game/ui/Localization.h"
#include "game/data/DocSchema.h"

namespace {

// A tab's place here plus one is its button id, so the order is fixed: "coin" at place 1 is button
// 2, and 0 stays free to mean no tab.
const char* const kTabs[] = {"gems", "coin", "power"};

const Json::Value& items() { return JsonRead::member(GlobalData::Instance()->getConfigValue(), DocSchema::Config::items); }

}  // namespace

bool ShopOffers::isTab(const std::string& tab) { return tabButtonId(tab) != 0; }

int ShopOffers::tabButtonId(const std::string& tab) {
    for (int i = 0; i < 3; ++i)
        if (tab == kTabs[i]) return i + 1;
    return 0;
}

std::string ShopOffers::tabOfButton(int id) { return id >= 1 && id <= 3 ? kTabs[id - 1] : ""; }

std::vector<std::string> ShopOffers::ids(const std::string& tab) {
    std::vector<std::string> out;
    if (!isTab(tab)) return out;
    const Json::Value& list = JsonRead::member(JsonRead::member(items(), tab), "ids");
    if (!list.isArray()) return out;
    for (const Json::Value& id : list) {
        const std::string key = JsonRead::stringOf(id);
        // An id listed twice is returned twice; one without an offer object in this tab is
        // dropped.
        if (!key.empty() && offer(tab, key).isObject()) out.push_back(key);
    }
    return out;
}

const Json::Value& ShopOffers::offer(const std::string& tab, const std::string& id) {
    return JsonRead::member(JsonRead::member(items(), tab), id);
}

const Json::Value& ShopOffers::giftBag(const std::string& key) { return JsonRead::member(items(), key); }

int ShopOffers::videoCoins() { return JsonRead::intOf(JsonRead::member(JsonRead::member(items(), "view_video_ad"), "count")); }

std::string ShopOffers::priceText(int price) {
    const Json::Value& texts = JsonRead::member(GlobalData::Instance()->getConfigValue(), "text");
    std::string format = JsonRead::stringOf(JsonRead::member(texts, Localization::getNation("shop_price")));
    // Only one whole-number field is allowed in the format; anything else shows the bare number.
    const auto at = format.find("%d");
    // With "$%d" a price of 30 reads "$30"; "%d%%" and "%s %d" hold a second percent sign, so they
    // give plain "30".
    if (at == std::string::npos || format.find('%', at + 2) != std::string::npos ||
        format.find('%') != at)
        return std::to_string(price);
    return format.substr(0, at) + std::to_string(price) + format.substr(at + 2);
}
