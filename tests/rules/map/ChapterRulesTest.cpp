/*
 * Checks ChapterRules::unlock, which opens a chapter in the save when the stars or the gems,
 * whichever way is chosen, reach the asked amount. The table tries both ways against a need of 40
 * stars or 20 gems, using saves built by player, and the last test leaves the tables out.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/MsgNames.h"
#include "game/rules/map/ChapterRules.h"

namespace {

// The record of level 21 starts without "lock", so the 1 read after unlocking must have been
// written by unlock.
Json::Value player(int stars, int gems) {
    Json::Value save(Json::objectValue);
    save["totalStar"] = stars;
    save["items"]["gems"] = gems;
    save["level"]["21"]["star"] = 0;
    return save;
}

using Pay = ChapterRules::Pay;

TEST(ChapterRulesTest, StarsOrGemsOpenTheChapterAndEachShortfallIsNamed) {
    struct Case {
        const char* what;
        Pay pay;
        int stars, gems;
        const char* refused;  // "" when it opens
        int gemsAfter;
    };
    // Only the chosen currency counts: 39 stars fail beside 500 gems, and 19 gems fail beside 99
    // stars. Gems are spent, 500 - 20 = 480, while opening by stars leaves them as they were.
    const Case cases[] = {
        {"enough stars", Pay::Stars, 40, 0, "", 0},
        {"more stars than needed", Pay::Stars, 99, 5, "", 5},
        {"one star short", Pay::Stars, 39, 500, "stars", 500},
        {"exactly the price", Pay::Gems, 0, 20, "", 0},
        {"gems to spare", Pay::Gems, 0, 500, "", 480},
        {"one gem short", Pay::Gems, 99, 19, "gems", 19},
    };
    for (const Case& k : cases) {
        const SaveChange c = ChapterRules::unlock(player(k.stars, k.gems), 21, k.pay, 40, 20);
        EXPECT_EQ(c.refused, k.refused) << k.what;
        EXPECT_EQ(c.changed, std::string(k.refused).empty()) << k.what;
        if (!c.changed) {
            EXPECT_TRUE(c.messages.empty()) << k.what;
            continue;
        }
        EXPECT_EQ(c.save["level"]["21"]["lock"].asInt(), 1) << k.what;
        EXPECT_EQ(c.save["items"]["gems"].asInt(), k.gemsAfter) << k.what;
        ASSERT_GE(c.messages.size(), 1u) << k.what;
        EXPECT_STREQ(c.messages[0].name, Msg::ChapterCallBackMsg) << k.what;
        EXPECT_TRUE(c.messages[0].hasValue && c.messages[0].value == 21) << k.what;
        // The currency bars hear of it only when gems went.
        EXPECT_EQ(c.messages.size(), k.pay == Pay::Gems ? 2u : 1u) << k.what;
    }
}

TEST(ChapterRulesTest, ASaveWithoutItsTablesIsLeftAlone) {
    Json::Value save(Json::objectValue);
    save["totalStar"] = 99;
    // The 99 stars are enough, so no shortfall is named and refused stays empty; only changed
    // shows that the chapter did not open.
    const SaveChange c = ChapterRules::unlock(save, 21, Pay::Stars, 40, 20);
    EXPECT_FALSE(c.changed);
    EXPECT_TRUE(c.refused.empty());
    EXPECT_TRUE(c.messages.empty());
}

}  // namespace
