#include <gtest/gtest.h>

#include <string>

#include "game/rules/map/TenLvRules.h"

TEST(TenLvRulesTest, AChallengeIsInForceTwentyFourHoursAndNeverFromAStampAhead) {
    const int64_t now = 1'798'000'015;
    struct Case {
        int64_t now;
        const char* stamp;  // "tenLevel"."timeStamp"
        bool inForce;
    };
    const Case cases[] = {
        {now, "1798000015", true},
        {now, "1797913616", true},   // 86399 s ago
        {now, "1797913615", false},  // a full day
        {now, "1798000016", false},  // ahead of the clock
        {4102444800, "4102444790", true},  // 2100: past the 32-bit end of time
        {4102444800, "2304444800", false},
        {now, "0", false},
        {now, "\"1798000015\"", false},
        {now, "null", false},
    };
    for (const Case& c : cases) {
        Json::Value save;
        Json::Reader().parse(std::string(R"({"tenLevel": {"timeStamp": )") + c.stamp + "}}", save);
        EXPECT_EQ(TenLvRules::isUsingScrollTenLv(save, c.now), c.inForce) << c.stamp;
    }
    for (const char* none : {"{}", R"({"tenLevel": 5})", "null"}) {
        Json::Value save;
        Json::Reader().parse(none, save);
        EXPECT_FALSE(TenLvRules::isUsingScrollTenLv(save, now)) << none;
    }
}
