#include <gtest/gtest.h>

#include <string>

#include "game/core/MsgNames.h"
#include "game/rules/level/ItemRules.h"

namespace {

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
    wrongQuest["DailyQuest"] = "damaged";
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
            EXPECT_EQ(c.refused, "none") << k.what;
            EXPECT_TRUE(c.messages.empty()) << k.what;
            continue;
        }
        EXPECT_EQ(c.save["items"]["refresh"].asInt(), 0) << k.what;
        EXPECT_EQ(c.save["DailyQuest"]["DailyQuest_data"]["use_item_times"].asInt(), k.quest) << k.what;
    }
}

}  // namespace
