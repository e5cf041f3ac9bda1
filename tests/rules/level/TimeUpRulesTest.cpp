/*
 * Runs TimeUpRules::accept on small hand-built saves and checks the SaveChange it returns. The
 * first test walks a table of both answers, paid and refused, and the second hands over saves that
 * hold no item table. A refusal shows as a word in refused, with nothing changed and no messages,
 * so the written save is read only once changed has been asserted.
 */
#include <gtest/gtest.h>

#include "game/core/MsgNames.h"
#include "game/rules/level/TimeUpRules.h"

namespace {

using Answer = TimeUpRules::Answer;

TEST(TimeUpRulesTest, TakingTheOfferPaysForItThenHidesTheBarRefreshesItAndAnswersTheHud) {
    struct Case {
        const char* what;
        Answer answer;
        int gems, scrolls, price;
        const char* refused;
        int gemsAfter, scrollsAfter;
    };
    // Each answer has its own currency: 25 gems at a price of 10 leave 15 and keep the scroll,
    // while PassLevel takes one scroll and leaves the gems alone whatever the price.
    const Case cases[] = {
        {"ten seconds", Answer::TenSeconds, 25, 1, 10, "", 15, 1},
        {"ten seconds with the last gems", Answer::TenSeconds, 10, 0, 10, "", 0, 0},
        {"ten seconds free of charge", Answer::TenSeconds, 0, 0, 0, "", 0, 0},
        {"one gem short", Answer::TenSeconds, 9, 3, 10, "gems", 9, 3},
        {"the level passed", Answer::PassLevel, 25, 2, 10, "", 25, 1},
        {"the last scroll", Answer::PassLevel, 0, 1, 10, "", 0, 0},
        {"no scroll", Answer::PassLevel, 25, 0, 10, "scroll", 25, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Json::Value save(Json::objectValue);
        save["items"]["gems"] = k.gems;
        save["items"]["scroll_passLv"] = k.scrolls;
        // A star record outside the item table, compared after the payment to show that level
        // records come through unaltered.
        save["level"]["7"]["star"] = 2;
        const SaveChange c = TimeUpRules::accept(save, k.answer, k.price);
        EXPECT_EQ(c.refused, k.refused);
        if (*k.refused) {
            EXPECT_FALSE(c.changed);
            EXPECT_TRUE(c.messages.empty());
            continue;
        }
        ASSERT_TRUE(c.changed);
        EXPECT_EQ(c.save["items"]["gems"].asInt(), k.gemsAfter);
        EXPECT_EQ(c.save["items"]["scroll_passLv"].asInt(), k.scrollsAfter);
        EXPECT_EQ(c.save["level"], save["level"]);
        // Order matters here, as each message is checked by its index; the assertion stops the
        // test before a short list could be indexed.
        ASSERT_EQ(c.messages.size(), 3u);
        EXPECT_STREQ(c.messages[0].name, Msg::ShowItemsLayerMsg);
        EXPECT_TRUE(c.messages[0].hasValue && c.messages[0].flag);
        EXPECT_EQ(c.messages[0].value, 0) << "the bar is hidden";
        EXPECT_STREQ(c.messages[1].name, Msg::RefreshItemsMsg);
        EXPECT_STREQ(c.messages[2].name, Msg::MagicTimeLayerMsg);
        EXPECT_TRUE(c.messages[2].hasValue);
        EXPECT_FALSE(c.messages[2].flag);
        EXPECT_EQ(c.messages[2].value, static_cast<int>(k.answer));
    }
}

TEST(TimeUpRulesTest, ASaveWithoutItsItemTableIsLeftAloneEvenWhenTheSecondsAreFree) {
    Json::Value noItems(Json::objectValue);
    noItems["level"]["7"]["star"] = 2;
    // At price 0 no gems can be short, and PassLevel reports "save" rather than "scroll", so the
    // missing table is told apart from an empty purse.
    for (const Json::Value& bad : {Json::Value(), noItems}) {
        for (Answer a : {Answer::TenSeconds, Answer::PassLevel}) {
            const SaveChange c = TimeUpRules::accept(bad, a, 0);
            EXPECT_FALSE(c.changed);
            EXPECT_EQ(c.refused, "save");
            EXPECT_TRUE(c.messages.empty());
        }
    }
}

}  // namespace
