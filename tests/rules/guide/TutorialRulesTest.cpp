/*
 * Checks the rules behind the guided tours: lending items or a buff, marking steps in the save's
 * "guide" table, and telling whether a tour is due or done. The changing calls return a
 * SaveChange, and a test follows a tour by handing the save of one result to the next call. The
 * queries only read, and are tried on missing, null and wrongly typed entries as well. A save that
 * is not an object is left unchanged by the calls that would write to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/guide/TutorialRules.h"
#include "game/rules/map/BuffRules.h"

namespace {

// The order matters: items() takes its counts and counts() lists them in this same order.
const std::vector<std::string> kItems = {"find", "fire", "refresh", "bomb"};

Json::Value items(int find, int fire, int refresh, int bomb) {
    Json::Value save(Json::objectValue);
    save["items"]["find"] = find;
    save["items"]["fire"] = fire;
    save["items"]["refresh"] = refresh;
    save["items"]["bomb"] = bomb;
    return save;
}

std::vector<int> counts(const Json::Value& save) {
    std::vector<int> out;
    for (const std::string& n : kItems) out.push_back(save["items"][n].asInt());
    return out;
}

TEST(TutorialRulesTest, TheItemsTourLendsWhatIsMissingAndPaysOneOfEachAtItsEnd) {
    const SaveChange lent = TutorialRules::lendItems(items(0, 2, 0, 1), kItems);
    ASSERT_TRUE(lent.changed);
    // Lending fills only the gaps: the two zeros become 1, while the 2 and the 1 stay.
    EXPECT_EQ(counts(lent.save), (std::vector<int>{1, 2, 1, 1}));
    EXPECT_FALSE(TutorialRules::lendItems(items(1, 1, 1, 1), kItems).changed) << "nothing to lend";

    const SaveChange paid = TutorialRules::finishItemsTour(lent.save, kItems);
    ASSERT_TRUE(paid.changed);
    // The tour's end adds one of each on top of what was lent, so 1, 2, 1, 1 becomes 2, 3, 2, 2;
    // the loan is not taken back.
    EXPECT_EQ(counts(paid.save), (std::vector<int>{2, 3, 2, 2}));
    // Key "2" in the guide table records the items tour as done.
    EXPECT_EQ(paid.save["guide"]["2"].asInt(), 1);
    EXPECT_EQ(paid.messages.size(), 1u);
}

TEST(TutorialRulesTest, TheBuffTourSwitchesTheBuffOnAndLendsOneOnlyWhenNoneIsOwned) {
    struct Case {
        const char* what;
        bool switchedOn;
        int owned;
        bool changed;
        int ownedAfter;
    };
    // The switch and the count are separate reasons to change. The second row changes only by the
    // switch and keeps its 2 buffs; the third changes only by the count.
    const Case cases[] = {
        {"new buff, none owned", false, 0, true, 1},
        {"new buff, two owned", false, 2, true, 2},
        {"on, none owned", true, 0, true, 1},
        {"on and owned: nothing to do", true, 3, false, 3},
    };
    for (const Case& k : cases) {
        Json::Value save(Json::objectValue);
        save["items"]["buff_ovix"] = k.owned;
        // When off, the key is left out and not set to 0, because a switch counts by being there.
        if (k.switchedOn) save["buffSwitch"]["buff_ovix"] = 1;
        const SaveChange c = TutorialRules::lendBuff(save, "buff_ovix");
        EXPECT_EQ(c.changed, k.changed) << k.what;
        if (!c.changed) continue;
        EXPECT_EQ(c.save["items"]["buff_ovix"].asInt(), k.ownedAfter) << k.what;
        EXPECT_TRUE(c.save["buffSwitch"].isMember("buff_ovix")) << k.what;
    }
}

TEST(TutorialRulesTest, StepsAreMarkedInTheGuideTableAndADamagedSaveIsLeftAlone) {
    Json::Value save(Json::objectValue);
    // Only the guide entry is damaged here, inside a proper save, so marking a step replaces the
    // text with a table. A save that is itself the wrong kind is refused further down.
    save["guide"] = "damaged";
    const SaveChange c = TutorialRules::mark(save, "luckSpinGude", 2);
    ASSERT_TRUE(c.changed);
    EXPECT_EQ(c.save["guide"]["luckSpinGude"].asInt(), 2);
    for (const Json::Value& bad : {Json::Value(), Json::Value("text"), Json::Value(Json::arrayValue)}) {
        EXPECT_FALSE(TutorialRules::mark(bad, "TenLvGuide", 2).changed);
        EXPECT_FALSE(TutorialRules::lendBuff(bad, "buff_easy").changed);
        EXPECT_FALSE(TutorialRules::lendItems(bad, kItems).changed);
        EXPECT_FALSE(TutorialRules::finishItemsTour(bad, kItems).changed);
    }
}

TEST(TutorialRulesTest, TheTenLevelTourOpensTheChallengeForGoodAndStaysDueUntilItsLastTap) {
    Json::Value save(Json::objectValue);
    save["guide"]["TenLvGuide"] = 1;
    // Stage 1 alone does not make the tour's end due; it takes the step to 2.
    EXPECT_FALSE(TutorialRules::tenLevelTourDue(save));
    // The entry's start button: the challenge is open whatever quits follow, the tour's end is due.
    const SaveChange reached = TutorialRules::reachTenLevel(save);
    ASSERT_TRUE(reached.changed);
    EXPECT_EQ(reached.save["guide"]["TenLvGuide"].asInt(), 2);
    EXPECT_TRUE(TutorialRules::tenLevelTourDue(reached.save));
    // The last tap on the ten-level page.
    const SaveChange done = TutorialRules::finishTenLevelTour(reached.save);
    ASSERT_TRUE(done.changed);
    // The number stays 2 after the last tap, so it cannot tell by itself whether the end is still
    // due; tenLevelTourDue must also see what finishTenLevelTour wrote.
    EXPECT_EQ(done.save["guide"]["TenLvGuide"].asInt(), 2);
    EXPECT_FALSE(TutorialRules::tenLevelTourDue(done.save));
    for (const Json::Value& bad : {Json::Value(), Json::Value("text")}) {
        EXPECT_FALSE(TutorialRules::reachTenLevel(bad).changed);
        EXPECT_FALSE(TutorialRules::finishTenLevelTour(bad).changed);
        EXPECT_FALSE(TutorialRules::tenLevelTourDue(bad));
    }
}

TEST(TutorialRulesTest, ABuffsTourIsDueOnceItIsUnlockedUntilSeenAndTheItemsTourIsDoneByPresence) {
    struct Case {
        const char* save;
        bool switchOpen, guideBuff, itemsTourDone;
    };
    // guideBuff is false only for a buff that is unlocked and not yet seen, the one case with a
    // tour to show. A buff still locked gives true, just like one already seen. Null entries and
    // tables of the wrong kind count as absent.
    const Case cases[] = {
        {R"({})", false, true, false},
        {R"({"buffSwitch": {"buff_easy": 0}})", true, false, false},  // 0 still counts as unlocked
        {R"({"buffSwitch": {"buff_easy": 1}, "guide": {"buff_easy": 1}})", true, true, false},
        {R"({"guide": {"buff_easy": 1, "2": 0}})", false, true, true},  // "2" = 0 still counts as done
        {R"({"buffSwitch": {"buff_easy": null}, "guide": {"2": null}})", false, true, false},
        {R"({"buffSwitch": ["buff_easy"], "guide": "2"})", false, true, false},
        {R"(null)", false, true, false},
    };
    for (const Case& c : cases) {
        Json::Value save;
        Json::Reader().parse(c.save, save);
        EXPECT_EQ(BuffRules::isBuffSwitchOpen(save, "buff_easy"), c.switchOpen) << c.save;
        EXPECT_EQ(TutorialRules::isGuideBuff(save, "buff_easy"), c.guideBuff) << c.save;
        EXPECT_EQ(TutorialRules::isUseItemsGuide(save, false), c.itemsTourDone) << c.save;
        // The second argument stands for ten-level mode and overrides the save: even the row with
        // "2" present gives false.
        EXPECT_FALSE(TutorialRules::isUseItemsGuide(save, true)) << "the tour never runs in ten-level mode";
    }
}

}  // namespace
