#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <json/json.h>

// What the small purchase dialogs do to the save document, without the screens: item packages
// bought with coins, scrolls and seconds paid with gems, the pass-level scroll spent and the
// power scroll's half hour. Each takes the save document and changes it only on success, so a
// refused purchase leaves it as it was.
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

    enum class ScrollPowerUse {
        Used,       // one scroll spent, the half hour starts now
        Running,    // a half hour is still running: nothing spent
        NoneOwned,  // no scroll to spend
    };
    // A power scroll used at `now`. The last use is read as unsigned seconds ago, so a stamp in
    // the future does not hold the next one back.
    static ScrollPowerUse useScrollPower(Json::Value& save, int64_t now);
};
