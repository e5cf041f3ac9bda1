/*
 * Runs PurchaseRules on JSON saves built in memory, from looking up a package and paying its price
 * to using a power scroll, buying with coins or gems and crediting a payment. spend edits the save
 * it is given, while the calls that return a SaveChange hand back the new save, a reason for
 * refusal and the messages to send. Most tests walk a table of cases, each with its own save, so
 * no state passes from one case to the next. A refused case must give its exact reason and no
 * messages; an accepted one must show the new counts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "game/core/MsgNames.h"
#include "game/rules/shop/PurchaseRules.h"

namespace {

// Prices are keyed by item, then by package number as text. "find" is left out, so one item has no
// packages at all.
Json::Value config() {
    Json::Value c;
    c["items"]["refresh"]["1"]["coins"] = 120;
    c["items"]["refresh"]["1"]["counts"] = 1;
    c["items"]["refresh"]["2"]["coins"] = 550;
    c["items"]["refresh"]["2"]["counts"] = 5;
    c["items"]["refresh"]["3"]["coins"] = 1000;
    c["items"]["refresh"]["3"]["counts"] = 0;  // sells nothing
    c["items"]["coin"]["1"]["coins"] = 1;      // not an in-level item
    c["items"]["coin"]["1"]["counts"] = 1;
    return c;
}

TEST(PurchaseRules, PackagesComeFromTheConfigurationOfTheFourItems) {
    const Json::Value c = config();
    // ASSERT rather than EXPECT, because the next two lines dereference the result and must not
    // run on an empty one.
    ASSERT_TRUE(PurchaseRules::package(c, "refresh", 2));
    EXPECT_EQ(PurchaseRules::package(c, "refresh", 2)->coins, 550);
    EXPECT_EQ(PurchaseRules::package(c, "refresh", 2)->counts, 5);
    EXPECT_FALSE(PurchaseRules::package(c, "refresh", 3));  // a package of nothing is not on sale
    EXPECT_FALSE(PurchaseRules::package(c, "refresh", 4));
    EXPECT_FALSE(PurchaseRules::package(c, "find", 1));  // missing from this configuration
    // The configuration gives coin package 1 a valid price and count, so only the item's name can
    // cause this refusal.
    EXPECT_FALSE(PurchaseRules::package(c, "coin", 1));
}

TEST(PurchaseRules, SpendingTakesExactlyThePriceOrNothing) {
    struct Case {
        const char* name;
        int have, price, owned, amount;
        bool bought;
        int haveAfter, ownedAfter;
    };
    // Package 2 traced: 550 - 550 leaves 0 coins and 2 + 5 gives 7 items. With a full count the
    // price is still taken, 10 - 1 = 9, but the count stops at INT_MAX, since a plain addition
    // would overflow.
    const Case cases[] = {
        {"package 2 with exactly its coins", 550, 550, 2, 5, true, 0, 7},
        {"one coin short", 549, 550, 2, 5, false, 549, 2},
        {"a negative price is refused", 100, -1, 0, 1, false, 100, 0},
        {"a full count stays full", 10, 1, INT_MAX, 5, true, 9, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value save;
        save["items"]["coin"] = c.have;
        save["items"]["refresh"] = c.owned;
        // spend works in place, so the comparison below needs a copy made before the call.
        const Json::Value before = save;
        EXPECT_EQ(PurchaseRules::spend(save, "coin", c.price, "refresh", c.amount), c.bought);
        EXPECT_EQ(save["items"]["coin"].asInt(), c.haveAfter);
        EXPECT_EQ(save["items"]["refresh"].asInt(), c.ownedAfter);
        // Comparing the whole document also catches a stray entry left by a refused spend, which
        // the two counts above would not show.
        if (!c.bought) { EXPECT_EQ(save, before); }
    }
    // Paying without buying anything (seconds, a spent scroll) and a save without "items".
    Json::Value save;
    // The save is still null here, so it holds no gems to pay with.
    EXPECT_FALSE(PurchaseRules::spend(save, "gems", 10, "", 0));
    save["items"]["scroll_passLv"] = 1;
    EXPECT_TRUE(PurchaseRules::spend(save, "scroll_passLv", 1, "", 0));
    EXPECT_EQ(save["items"]["scroll_passLv"].asInt(), 0);
    // Only the scroll's entry may be there: paying for no item must not create a count under the
    // empty name.
    EXPECT_EQ(save["items"].size(), 1u);
}

TEST(PurchaseRules, APowerScrollIsRefusedWithinHalfAnHourOfTheLast) {
    constexpr int64_t kLast = 1798000000;
    struct Case {
        const char* name;
        int64_t last;
        int64_t now;
        int owned;
        const char* refused;  // "" when used
    };
    // The limit falls between 1799 s, refused, and 1800 s, accepted. A last use 60 s ahead gives a
    // difference of -60, which a bare "less than 1800" test would refuse, so that case needs its
    // own handling. The row with no scrolls has a last use of 0, so only the count can refuse it.
    const Case cases[] = {
        {"1799 s after the last", kLast, kLast + 1799, 2, "running"},
        {"1800 s after the last", kLast, kLast + 1800, 2, ""},
        {"never used", 0, kLast, 1, ""},
        {"a last use in the future does not hold it back", kLast + 60, kLast, 1, ""},
        {"none owned", 0, kLast, 0, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value save;
        save["items"]["scroll_power"] = c.owned;
        // The cast names JsonCpp's own 64-bit type, so the choice of constructor does not depend
        // on how the platform defines int64_t.
        save["items"]["scroll_power_cd"] = Json::Int64(c.last);
        const SaveChange change = PurchaseRules::useScrollPower(save, c.now);
        EXPECT_EQ(change.refused, c.refused);
        EXPECT_EQ(change.changed, *c.refused == '\0');
        if (!change.changed) {
            EXPECT_TRUE(change.messages.empty());
            continue;
        }
        EXPECT_EQ(change.save["items"]["scroll_power"].asInt(), c.owned - 1);
        // The stamp becomes the current time even when the old one lay in the future, so it can
        // move backwards.
        EXPECT_EQ(change.save["items"]["scroll_power_cd"].asInt64(), c.now);
        // The power bar starts its half hour before the currency bars read the new count.
        ASSERT_EQ(change.messages.size(), 2u);
        // Message names are C strings, so their text is compared and not their addresses.
        EXPECT_STREQ(change.messages[0].name, Msg::UseScrollPowerMsg);
        EXPECT_STREQ(change.messages[1].name, Msg::RefreshItemsMsg);
    }
    // No document is a different refusal from "none", although a null save could also be read as
    // owning no scrolls.
    EXPECT_EQ(PurchaseRules::useScrollPower(Json::Value(), kLast).refused, "save");
}

// A save with coins, gems, two refresh items and two scrolls.
Json::Value wallet() {
    Json::Value save(Json::objectValue);
    save["items"]["coin"] = 600;
    save["items"]["gems"] = 30;
    save["items"]["refresh"] = 2;
    save["items"]["scroll_passLv"] = 2;
    // An entry outside "items", which expectBought compares to see that a purchase touches nothing
    // else.
    save["level"]["1"]["star"] = 3;
    return save;
}

// The saves a purchase must leave alone: no document, no item table, an item table of another kind.
std::vector<Json::Value> damagedSaves() {
    Json::Value noItems(Json::objectValue);
    noItems["level"]["1"]["star"] = 3;
    Json::Value arrayItems = noItems;
    arrayItems["items"] = Json::Value(Json::arrayValue);
    // The string and the array are the harder cases: JsonCpp reports an error when they are
    // indexed by a text key, while a missing key in an object just reads as null.
    return {Json::Value(), Json::Value("not a save"), noItems, arrayItems};
}

// What every bought purchase shares: the rest of the save as it was, the bars told once.
void expectBought(const SaveChange& change, const Json::Value& before) {
    // A failed ASSERT leaves only this helper; the calling test still goes on to its own checks.
    ASSERT_TRUE(change.changed);
    EXPECT_EQ(change.refused, "");
    EXPECT_EQ(change.save["level"], before["level"]);
    ASSERT_EQ(change.messages.size(), 1u);
    EXPECT_STREQ(change.messages[0].name, Msg::RefreshItemsMsg);
    EXPECT_FALSE(change.messages[0].hasValue);
}

TEST(PurchaseRules, APackageIsBoughtWithItsCoinsOrRefusedWithTheReason) {
    struct Case {
        const char* name;
        int coins;
        const char* item;
        int number;
        const char* refused;
        int coinsAfter, ownedAfter;
    };
    // Package 2 from 600 coins leaves 600 - 550 = 50 and raises the count from 2 to 7. The
    // "package" rows hold 5000 coins, so a shortage cannot be what refuses them.
    const Case cases[] = {
        {"package 2", 600, "refresh", 2, "", 50, 7},
        {"package 2 with exactly its coins", 550, "refresh", 2, "", 0, 7},
        {"one coin short", 549, "refresh", 2, "coins", 549, 2},
        {"a package of nothing", 5000, "refresh", 3, "package", 5000, 2},
        {"no such package", 5000, "refresh", 4, "package", 5000, 2},
        {"missing from the configuration", 5000, "find", 1, "package", 5000, 0},
        {"not an in-level item", 5000, "coin", 1, "package", 5000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value save = wallet();
        save["items"]["coin"] = c.coins;
        const SaveChange change = PurchaseRules::buyPackage(save, config(), c.item, c.number);
        EXPECT_EQ(change.refused, c.refused);
        if (*c.refused) {
            EXPECT_FALSE(change.changed);
            EXPECT_TRUE(change.messages.empty());
            continue;
        }
        expectBought(change, save);
        EXPECT_EQ(change.save["items"]["coin"].asInt(), c.coinsAfter);
        EXPECT_EQ(change.save["items"][c.item].asInt(), c.ownedAfter);
        EXPECT_EQ(save["items"]["coin"].asInt(), c.coins) << "the save handed in stays as it was";
    }
    for (const Json::Value& bad : damagedSaves()) {
        // Package 1 is on sale, so the reason must be "save", and not "coins" because a damaged
        // save shows none.
        const SaveChange change = PurchaseRules::buyPackage(bad, config(), "refresh", 1);
        EXPECT_FALSE(change.changed) << bad.toStyledString();
        EXPECT_EQ(change.refused, "save") << bad.toStyledString();
    }
}

TEST(PurchaseRules, ScrollsAndPowerAreBoughtWithGemsOrRefusedWithTheReason) {
    struct Case {
        const char* name;
        const char* item;
        int price, count;
        const char* refused;
        int gemsAfter, ownedAfter;
    };
    // The wallet holds 30 gems: three scrolls use them all and raise 2 to 5, and power at 12
    // leaves 18 and starts from a missing count, read as 0. The price of -5 would otherwise raise
    // the gems to 35.
    const Case cases[] = {
        {"three scrolls", "scroll_passLv", 30, 3, "", 0, 5},
        {"power, none owned before", "power", 12, 5, "", 18, 5},
        {"one gem short", "scroll_passLv", 31, 3, "gems", 30, 2},
        {"nothing on sale", "scroll_passLv", 10, 0, "offer", 30, 2},
        {"a price that would pay the player", "power", -5, 5, "offer", 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json::Value save = wallet();
        const SaveChange change = PurchaseRules::buyWithGems(save, c.item, c.price, c.count);
        EXPECT_EQ(change.refused, c.refused);
        if (*c.refused) {
            EXPECT_FALSE(change.changed);
            EXPECT_TRUE(change.messages.empty());
            continue;
        }
        expectBought(change, save);
        EXPECT_EQ(change.save["items"]["gems"].asInt(), c.gemsAfter);
        EXPECT_EQ(change.save["items"][c.item].asInt(), c.ownedAfter);
    }
    for (const Json::Value& bad : damagedSaves()) {
        // At a price of 0 the player cannot be short of gems, which leaves the damaged save as the
        // reason.
        const SaveChange change = PurchaseRules::buyWithGems(bad, "power", 0, 5);
        EXPECT_FALSE(change.changed) << bad.toStyledString();
        EXPECT_EQ(change.refused, "save") << bad.toStyledString();
    }
}

TEST(PurchaseRules, APaymentCreditsEveryItemInOneChangeAndIsNotLostToADamagedItemTable) {
    struct Case {
        const char* name;
        Json::Value save;
        std::vector<std::pair<std::string, int>> grants;
        int gemsAfter, coinsAfter, powerAfter;
    };
    Json::Value full = wallet();
    // One below the limit, so that adding 120 would overflow unless the sum is capped.
    full["items"]["gems"] = INT_MAX - 1;
    Json::Value arrayItems = wallet();
    // Purchases refuse a save with this table, but a credit must replace the table and still
    // arrive.
    arrayItems["items"] = Json::Value(Json::arrayValue);
    // The gift bag adds up to 30 + 10 = 40 gems, 600 + 400 = 1000 coins and 0 + 5 = 5 power.
    // Skipping the nameless reward must not stop the list: the coin after it still makes 601.
    const Case cases[] = {
        {"gems", wallet(), {{"gems", 120}}, 150, 600, 0},
        {"a gift bag of three", wallet(), {{"gems", 10}, {"coin", 400}, {"power", 5}}, 40, 1000, 5},
        {"a reward without a name is skipped", wallet(), {{"", 99}, {"coin", 1}}, 30, 601, 0},
        {"nothing in the bag", wallet(), {}, 30, 600, 0},
        {"a full count stays full", full, {{"gems", 120}}, INT_MAX, 600, 0},
        {"no item table yet", Json::Value(Json::objectValue), {{"gems", 120}}, 120, 0, 0},
        {"an item table of another kind", arrayItems, {{"gems", 120}}, 120, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveChange change = PurchaseRules::credit(c.save, c.grants);
        // Even an empty bag counts as a change and sends its message.
        ASSERT_TRUE(change.changed);
        EXPECT_EQ(change.save["items"]["gems"].asInt(), c.gemsAfter);
        EXPECT_EQ(change.save["items"]["coin"].asInt(), c.coinsAfter);
        // change is const, so a missing count reads as null, which asInt turns into 0, and no
        // entry is added by looking.
        EXPECT_EQ(change.save["items"]["power"].asInt(), c.powerAfter);
        EXPECT_FALSE(change.save["items"].isMember(""));
        // One message covers the whole bag, however many items it grants.
        ASSERT_EQ(change.messages.size(), 1u);
        EXPECT_STREQ(change.messages[0].name, Msg::RefreshItemsMsg);
    }
    // Storing a credit into no document would leave a save holding only the credit.
    for (const Json::Value& bad : {Json::Value(), Json::Value(7)}) {
        const SaveChange change = PurchaseRules::credit(bad, {{"gems", 120}});
        EXPECT_FALSE(change.changed);
        EXPECT_EQ(change.refused, "save");
    }
}

}  // namespace
