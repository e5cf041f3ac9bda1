#pragma once

#include <string>
#include <vector>

#include <json/json.h>

// The shop's reading of the configuration's "items": the three tabs with their offers in
// display order, the gift bags, the coins a rewarded video gives, and how a money price reads
// on a button. Missing or damaged entries read as empty, so a bad configuration shows fewer
// offers instead of breaking the shop.
class ShopOffers {
public:
    static bool isTab(const std::string& tab);
    // Tab button ID (1 "gems", 2 "coin", 3 "power") and back; 0 / "" for anything else.
    static int tabButtonId(const std::string& tab);
    static std::string tabOfButton(int id);

    // The tab's "ids" that name an offer dictionary of the tab, in order.
    static std::vector<std::string> ids(const std::string& tab);
    // The offer dictionary; the null value when missing.
    static const Json::Value& offer(const std::string& tab, const std::string& id);
    static bool isGiftBagRow(const Json::Value& offer) { return offer.isObject() && offer.isMember("special"); }
    // The gift bag under "items"; the null value when missing.
    static const Json::Value& giftBag(const std::string& key);
    // "view_video_ad"."count".
    static int videoCoins();
    // A whole money price as the buy button shows it, through the text "shop_priceCH" ("$%d").
    static std::string priceText(int price);
};
