#include <gtest/gtest.h>

#include <climits>

#include "game/rules/shop/PurchaseRules.h"

namespace {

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
    ASSERT_TRUE(PurchaseRules::package(c, "refresh", 2));
    EXPECT_EQ(PurchaseRules::package(c, "refresh", 2)->coins, 550);
    EXPECT_EQ(PurchaseRules::package(c, "refresh", 2)->counts, 5);
    EXPECT_FALSE(PurchaseRules::package(c, "refresh", 3));  // a package of nothing is not on sale
    EXPECT_FALSE(PurchaseRules::package(c, "refresh", 4));
    EXPECT_FALSE(PurchaseRules::package(c, "find", 1));  // missing from this configuration
    EXPECT_FALSE(PurchaseRules::package(c, "coin", 1));
}

TEST(PurchaseRules, SpendingTakesExactlyThePriceOrNothing) {
    struct Case {
        const char* name;
        int have, price, owned, amount;
        bool bought;
        int haveAfter, ownedAfter;
    };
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
        const Json::Value before = save;
        EXPECT_EQ(PurchaseRules::spend(save, "coin", c.price, "refresh", c.amount), c.bought);
        EXPECT_EQ(save["items"]["coin"].asInt(), c.haveAfter);
        EXPECT_EQ(save["items"]["refresh"].asInt(), c.ownedAfter);
        if (!c.bought) { EXPECT_EQ(save, before); }
    }
    // Paying without buying anything (seconds, a spent scroll) and a save without "items".
    Json::Value save;
    EXPECT_FALSE(PurchaseRules::spend(save, "gems", 10, "", 0));
    save["items"]["scroll_passLv"] = 1;
    EXPECT_TRUE(PurchaseRules::spend(save, "scroll_passLv", 1, "", 0));
    EXPECT_EQ(save["items"]["scroll_passLv"].asInt(), 0);
    EXPECT_EQ(save["items"].size(), 1u);
}

TEST(PurchaseRules, APowerScrollIsRefusedWithinHalfAnHourOfTheLast) {
    constexpr int64_t kLast = 1798000000;
    using Use = PurchaseRules::ScrollPowerUse;
    struct Case {
        const char* name;
        int64_t last;
        int64_t now;
        int owned;
        Use use;
    };
    const Case cases[] = {
        {"1799 s after the last", kLast, kLast + 1799, 2, Use::Running},
        {"1800 s after the last", kLast, kLast + 1800, 2, Use::Used},
        {"never used", 0, kLast, 1, Use::Used},
        {"a last use in the future does not hold it back", kLast + 60, kLast, 1, Use::Used},
        {"none owned", 0, kLast, 0, Use::NoneOwned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value save;
        save["items"]["scroll_power"] = c.owned;
        save["items"]["scroll_power_cd"] = Json::Int64(c.last);
        const Json::Value before = save;
        EXPECT_EQ(PurchaseRules::useScrollPower(save, c.now), c.use);
        if (c.use == Use::Used) {
            EXPECT_EQ(save["items"]["scroll_power"].asInt(), c.owned - 1);
            EXPECT_EQ(save["items"]["scroll_power_cd"].asInt64(), c.now);
        } else {
            EXPECT_EQ(save, before);
        }
    }
}

}  // namespace
