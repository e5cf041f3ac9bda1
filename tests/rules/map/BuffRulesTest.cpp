/*
 * Checks BuffRules::move, which shifts coins or the owned count of a buff in a save, and
 * BuffRules::getBuffPrice, which reads a price from the config. The four moves form two opposite
 * pairs: buying and refunding move coins by the price, using and returning move the owned count by
 * one. Each row builds its own save, so no row depends on another.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/rules/map/BuffRules.h"

namespace {

using Move = BuffRules::Move;

TEST(BuffRulesTest, EachMoveOfTheStartDialogChangesCoinsOrBuffsAndUndoingRestoresThem) {
    struct Case {
        const char* what;
        Move move;
        int coins, owned;
        const char* refused;
        bool changed;
        int coinsAfter, ownedAfter;
    };
    // At a price of 60, 100 coins become 40, and the refund brings 40 back to 100. INT_MAX - 10
    // plus 60 would overflow, so the refund stops at INT_MAX. Having none owned is quiet, with
    // refused left empty, so only changed tells that nothing happened.
    const Case cases[] = {
        {"bought", Move::BuyWithCoins, 100, 0, "", true, 40, 0},
        {"bought with the last coins", Move::BuyWithCoins, 60, 0, "", true, 0, 0},
        {"too few coins", Move::BuyWithCoins, 59, 0, "coins", false, 59, 0},
        {"refunded", Move::RefundCoins, 40, 0, "", true, 100, 0},
        {"refund held at the limit", Move::RefundCoins, INT_MAX - 10, 0, "", true, INT_MAX, 0},
        {"one owned used", Move::UseOwned, 5, 2, "", true, 5, 1},
        {"none owned to use", Move::UseOwned, 5, 0, "", false, 5, 0},
        {"owned one returned", Move::ReturnOwned, 5, 1, "", true, 5, 2},
    };
    for (const Case& k : cases) {
        Json::Value save(Json::objectValue);
        save["items"]["coin"] = k.coins;
        save["items"]["buff_easy"] = k.owned;
        const SaveChange c = BuffRules::move(save, "buff_easy", 60, k.move);
        EXPECT_EQ(c.refused, k.refused) << k.what;
        EXPECT_EQ(c.changed, k.changed) << k.what;
        const Json::Value& after = c.changed ? c.save : save;
        EXPECT_EQ(after["items"]["coin"].asInt(), k.coinsAfter) << k.what;
        EXPECT_EQ(after["items"]["buff_easy"].asInt(), k.ownedAfter) << k.what;
        EXPECT_EQ(c.messages.size(), k.changed ? 1u : 0u) << k.what;
    }
}

TEST(BuffRulesTest, ASaveWithoutItsItemTableIsLeftAlone) {
    // Both moves only add, so no shortage could stop them; the missing item table does.
    for (const Json::Value& bad : {Json::Value(), Json::Value(Json::objectValue)}) {
        EXPECT_FALSE(BuffRules::move(bad, "buff_easy", 60, Move::RefundCoins).changed);
        EXPECT_FALSE(BuffRules::move(bad, "buff_easy", 60, Move::ReturnOwned).changed);
    }
}

TEST(BuffRulesTest, ABuffsPriceIsItsConfiguredPrice) {
    Json::Value config;
    Json::Reader().parse(R"({"items": {"buff_easy": {"price": 300}, "buff_ovix": {"price": "150"},
                                       "buff_addTime": {"1": {"coins": 9}}}})",
                         config);
    // A price written as numeric text counts. An entry without a price of its own and an unknown
    // buff both give 0.
    const std::pair<const char*, int> table[] = {
        {"buff_easy", 300}, {"buff_ovix", 150}, {"buff_addTime", 0}, {"nothing", 0},
    };
    for (auto [buff, price] : table) EXPECT_EQ(BuffRules::getBuffPrice(config, buff), price) << buff;
}

}  // namespace
