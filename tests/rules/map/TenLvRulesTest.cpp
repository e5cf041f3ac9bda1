/*
 * Checks the challenge record kept under "tenLevel" and the items traded around it. startChallenge
 * takes a scroll and writes a new record, buyScrolls turns gems into scrolls, payRewards adds
 * items and removes the record, and dropChallenge removes it without paying. These four return a
 * SaveChange and are tested from one table, while isUsingScrollTenLv only reads the record's
 * timeStamp and is tested on its own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/core/MsgNames.h"
#include "game/rules/map/TenLvRules.h"

namespace {

// The star under "3" belongs to an earlier challenge, which lets the test see whether a new start
// replaces the record or merges into it. The coins show which changes leave other items alone.
Json::Value ownedSave(int gems, int scrolls) {
    Json::Value save(Json::objectValue);
    save["items"]["gems"] = gems;
    save["items"]["scroll_tenLv"] = scrolls;
    save["items"]["coin"] = 7;
    save["tenLevel"]["file_name"] = "game/tenLv_2.json";
    save["tenLevel"]["3"]["star"] = 2;
    return save;
}

}  // namespace

TEST(TenLvRulesTest, TheChallengesSaveChangesWriteTellAndRefuseAsTheDialogsNeed) {
    using Run = SaveChange (*)(const Json::Value&);
    struct Case {
        const char* what;
        Json::Value save;
        Run run;
        const char* refused;
        bool changed;
        int gems, scrolls, coins;  // in the written save (or the given one when nothing is written)
        bool recordKept;
        bool tellsBars;
    };
    // These lambdas capture nothing, which lets them convert to the plain function pointer Run;
    // whatever a change needs besides the save is fixed inside them.
    const Run start = [](const Json::Value& s) { return TenLvRules::startChallenge(s, "game/tenLv_3.json", 500); };
    const Run buy = [](const Json::Value& s) { return TenLvRules::buyScrolls(s, 30, 2); };
    // The reward with an empty name must not keep the others from being paid. INT_MAX on top of 5
    // gems would overflow, so the gems stop at INT_MAX.
    const Run pay = [](const Json::Value& s) {
        return TenLvRules::payRewards(s, {{"coin", 100}, {"", 5}, {"gems", INT_MAX}});
    };
    const Run drop = [](const Json::Value& s) { return TenLvRules::dropChallenge(s); };
    Json::Value noRecord = ownedSave(0, 0);
    noRecord.removeMember("tenLevel");
    // Buying at 30 gems for 2 scrolls turns 31 gems and 1 scroll into 1 and 3. Starting a
    // challenge sends no message even though it takes a scroll. Dropping a record that is not
    // there changes nothing and is not a refusal either.
    const Case cases[] = {
        {"a scroll starts a challenge", ownedSave(0, 2), start, "", true, 0, 1, 7, true, false},
        {"no scroll, no challenge", ownedSave(90, 0), start, "scroll", false, 90, 0, 7, true, false},
        {"scrolls bought", ownedSave(31, 1), buy, "", true, 1, 3, 7, true, true},
        {"scrolls bought with the last gems", ownedSave(30, 0), buy, "", true, 0, 2, 7, true, true},
        {"gems short", ownedSave(29, 0), buy, "gems", false, 29, 0, 7, true, false},
        {"scrolls held at the limit", ownedSave(30, INT_MAX - 1), buy, "", true, 0, INT_MAX, 7, true, true},
        {"the bag pays and ends the challenge", ownedSave(5, 0), pay, "", true, INT_MAX, 0, 107, false, true},
        {"a record naming no challenge goes", ownedSave(5, 0), drop, "", true, 5, 0, 7, false, false},
        {"no record to drop", noRecord, drop, "", false, 0, 0, 7, false, false},
    };
    for (const Case& k : cases) {
        // A copy for comparison: the change may appear only in the returned save, never in the one
        // passed in.
        const Json::Value before = k.save;
        const SaveChange c = k.run(k.save);
        EXPECT_EQ(c.refused, k.refused) << k.what;
        EXPECT_EQ(k.save, before) << k.what;
        EXPECT_EQ(c.changed, k.changed) << k.what;
        const Json::Value& after = c.changed ? c.save : k.save;
        EXPECT_EQ(after["items"]["gems"].asInt(), k.gems) << k.what;
        EXPECT_EQ(after["items"]["scroll_tenLv"].asInt(), k.scrolls) << k.what;
        EXPECT_EQ(after["items"]["coin"].asInt(), k.coins) << k.what;
        EXPECT_EQ(after.isMember("tenLevel"), k.recordKept) << k.what;
        EXPECT_EQ(c.messages.size(), k.tellsBars ? 1u : 0u) << k.what;
        // The size check above does not stop the test when it fails, so the list is tested again
        // before it is indexed.
        if (k.tellsBars && !c.messages.empty()) {
            EXPECT_STREQ(c.messages[0].name, Msg::RefreshItemsMsg) << k.what;
        }
    }
    // A started challenge is a fresh record: the old levels' stars are gone.
    const SaveChange started = start(ownedSave(0, 1));
    EXPECT_EQ(started.save["tenLevel"]["file_name"].asString(), "game/tenLv_3.json");
    EXPECT_EQ(started.save["tenLevel"]["timeStamp"].asInt64(), 500);
    EXPECT_EQ(started.save["tenLevel"]["1"]["star"].asInt(), 0);
    EXPECT_FALSE(started.save["tenLevel"].isMember("3"));
}

TEST(TenLvRulesTest, ASaveThatIsNoObjectIsLeftAloneByEveryChange) {
    for (const Json::Value& bad : {Json::Value(), Json::Value(12), Json::Value(Json::arrayValue)}) {
        // Buying costs 0 here, so a shortage of gems cannot be the reason for the refusal.
        const SaveChange changes[] = {TenLvRules::startChallenge(bad, "game/tenLv_2.json", 1),
                                      TenLvRules::dropChallenge(bad), TenLvRules::buyScrolls(bad, 0, 1),
                                      TenLvRules::payRewards(bad, {{"coin", 1}})};
        for (const SaveChange& c : changes) {
            EXPECT_FALSE(c.changed);
            EXPECT_EQ(c.refused, "save");
            EXPECT_TRUE(c.messages.empty());
        }
    }
}

TEST(TenLvRulesTest, AChallengeIsInForceTwentyFourHoursAndNeverFromAStampAhead) {
    const int64_t now = 1'798'000'015;
    struct Case {
        int64_t now;
        const char* stamp;  // "tenLevel"."timeStamp"
        bool inForce;
    };
    // A day is 86400 seconds: 1798000015 - 1797913616 is 86399 and still in force, and a stamp one
    // second older has run out. A single second ahead of the clock is already too much. Zero,
    // quoted text and null do not count as times.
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
    // No record, a number in its place and a null save all mean that no challenge is running.
    // JsonCpp fails when a number is asked for a member, so the kind of the record has to be
    // checked before its stamp is read.
    for (const char* none : {"{}", R"({"tenLevel": 5})", "null"}) {
        Json::Value save;
        Json::Reader().parse(none, save);
        EXPECT_FALSE(TenLvRules::isUsingScrollTenLv(save, now)) << none;
    }
}
