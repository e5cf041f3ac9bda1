/*
 * Checks how ItemCatalog ties item names, reward type numbers and the config's reward table
 * together. getItemsTypeByName needs no config, getItemsInfoByType reads one field of a type's
 * entry as text, and getRewardsArr fills a list of rewards with names and pictures from that same
 * table. A failed lookup gives 0 or empty text, not an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/rules/shop/ItemCatalog.h"

namespace {

Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

// Parsed once, on the first call, and shared by the tests. Types 8 and 9 hold damaged entries: a
// number and a null where text belongs, and text where an object belongs.
const Json::Value& config() {
    static const Json::Value c = parse(R"({"rewards": {"type": {
        "7": {"itemName": "coin", "img": "gameui2/coin.png"},
        "1": {"itemName": "find", "img": "gameui2/find.png"},
        "8": {"itemName": 8, "img": null},
        "9": "not an entry"}}})");
    return c;
}

}  // namespace

TEST(ItemCatalogTest, ItemNamesHaveTheirTypeNumbersAndAnyOtherNameNone) {
    // Names must match exactly, case included: "find" is 1 but "Find" is 0, the number for no
    // type.
    const std::pair<const char*, int> table[] = {
        {"find", 1},           {"fire", 2},          {"refresh", 3},        {"bomb", 4},
        {"coin", 7},           {"gems", 8},          {"power", 9},          {"buff_addTime", 10},
        {"buff_ovix", 11},     {"buff_easy", 12},    {"scroll_passLv", 13}, {"scroll_tenLv", 14},
        {"scroll_power", 15},  {"vip", 0},           {"", 0},               {"Find", 0},
    };
    for (auto [name, type] : table) EXPECT_EQ(idOf(ItemCatalog::getItemsTypeByName(name)), type) << name;
}

TEST(ItemCatalogTest, TheRewardTableNamesAndPicturesEachType) {
    struct Case {
        int type;
        const char* field;
        const char* value;
    };
    // An unknown field, a type without an entry, a damaged entry and a negative type all read as
    // empty text, so the result does not tell them apart.
    const Case cases[] = {
        {7, "img", "gameui2/coin.png"}, {7, "itemName", "coin"}, {1, "img", "gameui2/find.png"},
        {7, "nope", ""},                {2, "img", ""},          // no entry for the type
        {8, "itemName", "8"},           {8, "img", ""},          // a number reads as text, null as nothing
        {9, "img", ""},                 {-1, "img", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemCatalog::getItemsInfoByType(config(), c.type, c.field), c.value) << c.type << " " << c.field;
    EXPECT_EQ(ItemCatalog::getItemsInfoByType(config(), RewardType::Coin, "itemName"), "coin");
    EXPECT_EQ(ItemCatalog::getItemsInfoByType(Json::Value(), RewardType::Coin, "itemName"), "");
}

TEST(ItemCatalogTest, ARewardObjectBecomesOneRewardPerTypeInKeyOrder) {
    // The keys are written as 7, 1, 3, 2 but come out as 1, 2, 7, because JsonCpp keeps the
    // members of an object sorted by key text.
    const auto got = ItemCatalog::getRewardsArr(config(), parse(R"({"7": 50, "1": "2", "3": null, "2": 1})"));
    ASSERT_EQ(got.size(), 3u);  // a null reward is no reward
    EXPECT_EQ(got[0].type, "1");
    EXPECT_EQ(got[0].itemName, "find");
    EXPECT_EQ(got[0].img, "gameui2/find.png");
    EXPECT_EQ(got[0].count, 2);  // numeric text counts
    EXPECT_EQ(got[1].type, "2");  // a type the table does not know keeps its count, with no name
    EXPECT_EQ(got[1].itemName, "");
    EXPECT_EQ(got[1].count, 1);
    EXPECT_EQ(got[2].type, "7");
    EXPECT_EQ(got[2].itemName, "coin");
    EXPECT_EQ(got[2].count, 50);
    // An array such as [7, 50] is not taken for a type and its count.
    for (const char* none : {"null", "[7, 50]", "12", "{}"})
        EXPECT_TRUE(ItemCatalog::getRewardsArr(config(), parse(none)).empty()) << none;
}
