/*
 * Decides purchases, scroll use and payment credits on a copy of the save, and returns that copy
 * with the messages to post, or a reason for refusal. The two buying rules check the offer, then
 * the item table, and then let spend move the amounts inside the copy. A refusal is returned as a
 * fresh SaveChange, so a half-edited copy never leaves the rule.
 */
#include "game/rules/shop/PurchaseRules.h"

#include <algorithm>
#include <limits>

#include "game/core/JsonRead.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"

namespace Key = DocSchema::Save;

namespace {

// The "items" object of the save, made one when it is missing or of another kind.
Json::Value& itemsOf(Json::Value& save) {
    // The reference returned points into `save`; assigning a new value to the whole document
    // afterwards would leave it dangling.
    if (!save.isObject()) save = Json::Value(Json::objectValue);
    Json::Value& items = save[Key::items];
    if (!items.isObject()) items = Json::Value(Json::objectValue);
    return items;
}

// The isObject test must come first: JsonCpp treats looking up a name in an array, string or
// number as an error.
bool hasItemTable(const Json::Value& save) { return save.isObject() && save[Key::items].isObject(); }

SaveChange refusal(const char* why) {
    SaveChange change;
    change.refused = why;
    return change;
}

}  // namespace

bool PurchaseRules::isPackageItem(const std::string& item) {
    return item == "find" || item == "fire" || item == "refresh" || item == "bomb";
}

std::optional<PurchaseRules::Package> PurchaseRules::package(const Json::Value& config, const std::string& item,
                                                             int number) {
    // Checking the item name keeps other entries of the configuration's "items" from being sold as
    // packages.
    if (!isPackageItem(item) || number < 1 || number > 3) return std::nullopt;
    const Json::Value& entry =
        JsonRead::member(JsonRead::member(JsonRead::member(config, DocSchema::Config::items), item), std::to_string(number));
    if (!entry.isObject()) return std::nullopt;
    Package p{JsonRead::intOf(JsonRead::member(entry, "coins")), JsonRead::intOf(JsonRead::member(entry, "counts"))};
    // A package that sells nothing or pays the player is a broken configuration, not an offer.
    if (p.coins < 0 || p.counts <= 0) return std::nullopt;
    return p;
}

bool PurchaseRules::spend(Json::Value& save, const std::string& currency, int price, const std::string& item,
                          int amount) {
    if (price < 0 || amount < 0) return false;
    Json::Value& items = itemsOf(save);
    const int have = JsonRead::intOf(JsonRead::member(items, currency));
    // Past this test 0 <= price <= have, so the subtraction below can neither overflow nor go
    // negative.
    if (have < price) return false;
    items[currency] = have - price;
    if (!item.empty()) {
        // A count at the top of its range stays there rather than wrapping round.
        const int64_t total = int64_t{JsonRead::intOf(JsonRead::member(items, item))} + amount;
        items[item] = static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
    }
    return true;
}

SaveChange PurchaseRules::buyPackage(const Json::Value& save, const Json::Value& config, const std::string& item,
                                     int number) {
    const std::optional<Package> pack = package(config, item, number);
    if (!pack) return refusal("package");
    if (!hasItemTable(save)) return refusal("save");
    SaveChange change;
    change.save = save;
    // With 100 coins, a package of 30 coins and 5 counts leaves 70 coins and 5 more of the item.
    if (!spend(change.save, Key::coin, pack->coins, item, pack->counts)) return refusal("coins");
    change.changed = true;
    change.post(Msg::RefreshItemsMsg);
    return change;
}

SaveChange PurchaseRules::buyWithGems(const Json::Value& save, const std::string& item, int price, int count) {
    // A price of 0 is allowed and goes through even with no gems owned.
    if (price < 0 || count <= 0) return refusal("offer");
    if (!hasItemTable(save)) return refusal("save");
    SaveChange change;
    change.save = save;
    if (!spend(change.save, Key::gems, price, item, count)) return refusal("gems");
    change.changed = true;
    change.post(Msg::RefreshItemsMsg);
    return change;
}

SaveChange PurchaseRules::useScrollPower(const Json::Value& save, int64_t now) {
    if (!hasItemTable(save)) return refusal("save");
    SaveChange change;
    change.save = save;
    Json::Value& items = change.save[Key::items];
    const int64_t last = JsonRead::int64Of(JsonRead::member(items, Key::scrollPowerCD));
    // Unsigned subtraction wraps instead of overflowing. With a last use at 1000, 2799 gives 1799
    // and is still running, while 2800 gives 1800 and passes; a stamp ahead of `now` wraps to a
    // huge number and passes too.
    const uint64_t since = static_cast<uint64_t>(now) - static_cast<uint64_t>(last);
    // A stamp of 0, which a missing one is taken for, means no earlier use. This check precedes
    // the scroll count, so a player with no scrolls left still hears "running" during the half
    // hour.
    if (last != 0 && since < static_cast<uint64_t>(kScrollPowerSeconds)) return refusal("running");
    const int owned = JsonRead::intOf(JsonRead::member(items, "scroll_power"));
    if (owned < 1) return refusal("none");
    items["scroll_power"] = owned - 1;
    items[Key::scrollPowerCD] = Json::Int64(now);
    change.changed = true;
    change.post(Msg::UseScrollPowerMsg);
    change.post(Msg::RefreshItemsMsg);
    return change;
}

SaveChange PurchaseRules::credit(const Json::Value& save, const std::vector<std::pair<std::string, int>>& grants) {
    if (!save.isObject()) return refusal("save");
    SaveChange change;
    change.save = save;
    Json::Value& items = itemsOf(change.save);
    // Grants without a name are skipped, yet the change is still marked and the bars are told,
    // even if the list is empty.
    for (const auto& [name, amount] : grants)
        if (!name.empty()) JsonRead::addCount(items, name, amount);
    change.changed = true;
    change.post(Msg::RefreshItemsMsg);
    return change;
}
