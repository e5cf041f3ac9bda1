/*
 * Checks VideoCoinRules::credit, which takes an amount and an item name from the config and adds
 * that amount to the save. The result has two parts: coins, the amount to show, which is filled in
 * even when nothing is paid, and change, the SaveChange that says whether the payment happened.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/core/MsgNames.h"
#include "game/rules/map/VideoCoinRules.h"

namespace {

Json::Value parse(const char* text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

// The amount comes from "view_video_ad" and the item it is paid into from reward type "7"; the
// last row of the table takes the second away.
const Json::Value kConfig = parse(R"({"items": {"view_video_ad": {"count": 50}},
    "rewards": {"type": {"7": {"itemName": "coin", "img": "common2/coins.png"}}}})");

}  // namespace

TEST(VideoCoinRulesTest, AWatchedVideoPaysTheConfiguredCoinsOnceIntoAWholeSave) {
    struct Case {
        const char* what;
        const char* save;
        const char* config;
        const char* refused;
        int coinsAfter;
    };
    // A null config means kConfig. 2147483600 is 47 below INT_MAX, so adding 50 would overflow and
    // the coins stop at the limit.
    const Case cases[] = {
        {"paid", R"({"items": {"coin": 5}})", nullptr, "", 55},
        {"paid into a save without coins yet", R"({"items": {}})", nullptr, "", 50},
        {"held at the limit", R"({"items": {"coin": 2147483600}})", nullptr, "", INT_MAX},
        {"no item table", R"({"items": 3})", nullptr, "save", 0},
        {"no save", "null", nullptr, "save", 0},
        {"the coin type names no item", R"({"items": {"coin": 5}})",
         R"({"items": {"view_video_ad": {"count": 50}}, "rewards": {"type": {}}})", "item", 5},
    };
    for (const Case& k : cases) {
        const Json::Value save = parse(k.save);
        const VideoCoinRules::Credit c = VideoCoinRules::credit(save, k.config ? parse(k.config) : kConfig);
        EXPECT_EQ(c.coins, 50) << k.what;  // the reveal shows the offer either way
        EXPECT_EQ(c.change.refused, k.refused) << k.what;
        const bool paid = *k.refused == '\0';
        ASSERT_EQ(c.change.changed, paid) << k.what;
        const Json::Value& after = paid ? c.change.save : save;
        const Json::Value& items = after["items"];
        // One row has the number 3 as its item table, and JsonCpp fails when a number is asked for
        // a member.
        EXPECT_EQ(items.isObject() ? items["coin"].asInt() : 0, k.coinsAfter) << k.what;
        ASSERT_EQ(c.change.messages.size(), paid ? 1u : 0u) << k.what;
        if (paid) {
            EXPECT_STREQ(c.change.messages[0].name, Msg::RefreshItemsMsg) << k.what;
        }
    }
}
