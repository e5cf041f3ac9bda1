#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// What the purchase dialogs and the shop do to the save document, without the screens: item
// packages bought with coins, scrolls and power bought with gems, the power scroll's half hour
// and what the store's payments credit. A refused purchase leaves the save as it was; a save
// without its item table is left alone (refused "save").
class PurchaseRules {
public:
    static constexpr int kScrollPowerSeconds = 1800;

    // The in-level items a package can hold.
    static bool isPackageItem(const std::string& item);

    // Package `number` ("1" to "3") of an in-level item in the configuration's "items".
    struct Package {
        int coins = 0;
        int counts = 0;
    };
    static std::optional<Package> package(const Json::Value& config, const std::string& item, int number);

    // Pays `price` of `currency` for `amount` of `item` (no item when `item` is empty). False,
    // with the document untouched, when the currency falls short or the figures are negative.
    static bool spend(Json::Value& save, const std::string& currency, int price, const std::string& item,
                      int amount);

    // Package `number` of the in-level `item` bought with coins; the currency bars are told.
    // Refused "package" when there is no such package on sale, "coins" when too few are owned.
    static SaveChange buyPackage(const Json::Value& save, const Json::Value& config, const std::string& item,
                                 int number);

    // `count` of `item` bought for `price` gems (the pass-level scroll's dialog, the shop's power
    // rows); the currency bars are told. Refused "offer" when nothing is on sale (no count, or a
    // price below zero), "gems" when too few are owned.
    static SaveChange buyWithGems(const Json::Value& save, const std::string& item, int price, int count);

    // A power scroll used at `now`: one spent and the half hour starts; the power bar hears it
    // first, then the currency bars. Refused "running" while the last half hour runs, "none"
    // without a scroll. The last use is read as unsigned seconds ago, so a stamp in the future
    // does not hold the next one back.
    static SaveChange useScrollPower(const Json::Value& save, int64_t now);

    // What a payment the store confirmed brings: each named item's count raised by its amount,
    // one store for them all; the currency bars are told. Paid for, so a damaged item table is
    // made afresh rather than the payment lost; only a save that is no document is left alone.
    static SaveChange credit(const Json::Value& save, const std::vector<std::pair<std::string, int>>& grants);
};
