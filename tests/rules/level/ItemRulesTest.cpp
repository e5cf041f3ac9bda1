/*
 * Checks spending a level item and reading item counts, the vip benefit and item prices out of
 * JSON. Spending takes a const save and returns a SaveChange with the new count, the quest counter
 * and the message for the bars, or a refusal. The reading calls are also fed missing and wrongly
 * typed values, which must end in a plain number or false and not in an error.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/core/MsgNames.h"
#include "game/rules/level/ItemRules.h"

namespace {

// The coins are a bystander: spending "refresh" must leave them at 7.
Json::Value saveWith(int refresh) {
    Json::Value save(Json::objectValue);
    save["items"]["refresh"] = refresh;
    save["items"]["coin"] = 7;
    return save;
}

TEST(ItemRulesTest, UsingAnOwnedItemSpendsOneCountsTheQuestAndTellsTheBars) {
    Json::Value save = saveWith(2);
    save["DailyQuest"]["DailyQuest_data"]["use_item_times"] = 4;
    const SaveChange c = ItemRules::use(save, "refresh");
    ASSERT_TRUE(c.changed);
    EXPECT_EQ(c.save["items"]["refresh"].asInt(), 1);
    EXPECT_EQ(c.save["items"]["coin"].asInt(), 7);
    // Each use also counts towards the daily quest, so 4 becomes 5 in the same change as the
    // spending.
    EXPECT_EQ(c.save["DailyQuest"]["DailyQuest_data"]["use_item_times"].asInt(), 5);
    ASSERT_EQ(c.messages.size(), 1u);
    EXPECT_STREQ(c.messages[0].name, Msg::RefreshItemsMsg);
    EXPECT_EQ(save["items"]["refresh"].asInt(), 2) << "the input save stays as it was";
}

TEST(ItemRulesTest, NoneOwnedOrADamagedSaveIsRefusedOrMendedNeverBelowZero) {
    struct Case {
        const char* what;
        Json::Value save;
        bool changed;
        int quest;  // the quest counter afterwards
    };
    Json::Value noQuest = saveWith(1);
    Json::Value wrongQuest = saveWith(1);
    // JsonCpp cannot look up a key in a text value, so the section has to be replaced by a table
    // before the counter is written; it then starts from 0 and ends at 1.
    wrongQuest["DailyQuest"] = "damaged";
    // The quest number of the three refused rows is not compared, since the loop moves on before
    // reaching it.
    const Case cases[] = {
        {"none owned", saveWith(0), false, 0},
        {"negative count", saveWith(-3), false, 0},
        {"no items table", Json::Value(Json::objectValue), false, 0},
        {"no quest section yet", noQuest, true, 1},
        {"quest section of the wrong kind", wrongQuest, true, 1},
    };
    for (const Case& k : cases) {
        const SaveChange c = ItemRules::use(k.save, "refresh");
        EXPECT_EQ(c.changed, k.changed) << k.what;
        if (!c.changed) {
            // One reason covers a zero count, a negative count and a missing items table.
            EXPECT_EQ(c.refused, "none") << k.what;
            EXPECT_TRUE(c.messages.empty()) << k.what;
            continue;
        }
        EXPECT_EQ(c.save["items"]["refresh"].asInt(), 0) << k.what;
        EXPECT_EQ(c.save["DailyQuest"]["DailyQuest_data"]["use_item_times"].asInt(), k.quest) << k.what;
    }
}

Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

TEST(ItemRulesTest, CountsAndTheVipBenefitAreReadFromTheItemTable) {
    struct Case {
        const char* save;
        int coins;
        bool vip;
    };
    const Case cases[] = {
        {R"({"items": {"coin": 25, "vip": 1}})", 25, true},
        {R"({"items": {"coin": 0, "vip": 0}})", 0, true},  // only that "vip" is there counts
        {R"({"items": {"coin": 3, "vip": false}})", 3, true},
        {R"({"items": {"coin": "12", "vip": null}})", 12, false},  // numeric text counts; null is no benefit
        {R"({"items": {"coin": 1e12}})", INT_MAX, false},           // held to the int range
        {R"({"items": {"coin": [5]}, "vip": 1})", 0, false},        // only "items"."vip" gives it
        {R"({"items": 5})", 0, false},
        {R"({})", 0, false},
        {R"([1])", 0, false},
    };
    for (const Case& c : cases) {
        const Json::Value save = parse(c.save);
        EXPECT_EQ(ItemRules::getItemsCountByName(save, "coin"), c.coins) << c.save;
        EXPECT_EQ(ItemRules::isVip(save), c.vip) << c.save;
    }
}

TEST(ItemRulesTest, ALevelItemsPriceIsTheCoinsOfItsFirstOffer) {
    // Offers are keyed "1", "2" and so on, and only "1" sets the price: "find" costs 120, not 500.
    // The text "80" is read as a number. "bomb" has no offer "1", and the "1" of "refresh" is a
    // bare number without "coins", so both give 0.
    const Json::Value config = parse(R"({"items": {"find": {"1": {"coins": 120}, "2": {"coins": 500}},
        "fire": {"1": {"coins": "80"}}, "bomb": {"price": 300}, "refresh": {"1": 90}}})");
    const std::pair<const char*, int> table[] = {
        {"find", 120}, {"fire", 80}, {"bomb", 0}, {"refresh", 0}, {"nothing", 0},
    };
    for (auto [item, price] : table) EXPECT_EQ(ItemRules::getItemsPriceByName(config, item), price) << item;
    EXPECT_EQ(ItemRules::getItemsPriceByName(Json::Value(), "find"), 0);
}

}  // namespace
