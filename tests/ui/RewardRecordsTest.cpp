#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "game/ui/RewardRecords.h"

// The reveal and the grants read each reward as a dictionary of texts and an integer count.
TEST(RewardRecordsTest, EachRewardBecomesADictionaryAppendedInKeyOrder) {
    Json::Value config;
    Json::Value rewards;
    Json::Reader().parse(R"({"rewards": {"type": {"7": {"itemName": "coin", "img": "gameui2/coin.png"},
                                                  "1": {"itemName": "find", "img": "gameui2/find.png"}}}})",
                         config);
    Json::Reader().parse(R"({"7": 50, "1": 2})", rewards);
    eng::RefPtr<eng::Array> list = eng::Array::create();
    list->addObject(eng::String::create("kept"));
    RewardRecords::append(list, config, rewards);
    ASSERT_EQ(list->count(), 3u);
    EXPECT_EQ(list->stringAt(0), "kept");
    eng::Dictionary* find = list->dictAt(1);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->stringForKey("itemName"), "find");
    EXPECT_EQ(find->stringForKey("img"), "gameui2/find.png");
    EXPECT_NE(dynamic_cast<eng::String*>(find->objectForKey("type")), nullptr);
    EXPECT_EQ(find->stringForKey("type"), "1");
    EXPECT_NE(dynamic_cast<eng::Integer*>(find->objectForKey("count")), nullptr);
    EXPECT_EQ(find->intForKey("count"), 2);
    EXPECT_EQ(list->dictAt(2)->stringForKey("itemName"), "coin");
    EXPECT_EQ(list->dictAt(2)->intForKey("count"), 50);

    RewardRecords::append(list, config, Json::Value());  // no rewards: nothing added
    RewardRecords::append(nullptr, config, rewards);
    EXPECT_EQ(list->count(), 3u);
    eng::AutoreleasePool::instance().drain();
}
