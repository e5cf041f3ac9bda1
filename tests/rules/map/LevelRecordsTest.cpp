#include <gtest/gtest.h>

#include <string>

#include "game/rules/map/LevelRecords.h"

namespace {

Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

}  // namespace

TEST(LevelRecordsTest, RecordsReadTheirValuesAndEveryMissingOrDamagedOneItsDefault) {
    struct Case {
        const char* save;
        int stars, lock, tenStars;  // of level 2 / challenge level 2
    };
    const Case cases[] = {
        {R"({"level": {"2": {"star": 3, "lock": 1}}, "tenLevel": {"2": {"star": 1}}})", 3, 1, 1},
        {R"({"level": {"2": {"star": 0}}, "tenLevel": {"2": {}}})", 0, 0, -1},  // open, not won
        {R"({"level": {"1": {"star": 3}}})", -1, 0, -1},                        // not open
        {R"({})", -1, 0, -1},
        {R"(null)", -1, 0, -1},
        // Damage reads as the screens' dictionaries read it: a number of any kind or numeric
        // text counts, null and containers are missing, a table of the wrong kind holds nothing.
        {R"({"level": {"2": {"star": "2", "lock": true}}, "tenLevel": {"2": {"star": 2.9}}})", 2, 1, 2},
        {R"({"level": {"2": {"star": null, "lock": [1]}}, "tenLevel": {"2": {"star": {}}}})", -1, 0, -1},
        {R"({"level": {"2": 3}, "tenLevel": [{"star": 1}, {"star": 1}, {"star": 1}]})", -1, 0, -1},
        {R"({"level": [0, 1, 2], "tenLevel": 5})", -1, 0, -1},
    };
    for (const Case& c : cases) {
        const Json::Value save = parse(c.save);
        EXPECT_EQ(LevelRecords::getLvStarCount(save, 2), c.stars) << c.save;
        EXPECT_EQ(LevelRecords::getLvLock(save, 2), c.lock) << c.save;
        EXPECT_EQ(LevelRecords::getTenLvStarCount(save, 2), c.tenStars) << c.save;
    }
}

TEST(LevelRecordsTest, ALevelIsHeldShutOnlyByAWonGateThatIsNotOpenedYet) {
    const Json::Value config = parse(R"({"map": {"specialLv": {"12": {"lock": 1, "star": 30}, "24": {"star": 60},
                                                               "36": {"lock": "1"}, "48": 1}}})");
    struct Case {
        const char* save;
        int lv;
        bool closed;
    };
    const Case cases[] = {
        {R"({"level": {"12": {"star": 2}}})", 13, true},
        {R"({"level": {"12": {"star": 2, "lock": 1}}})", 13, false},  // opened
        {R"({"level": {"12": {"star": 0}}})", 13, false},             // not won
        {R"({"level": {}})", 13, false},
        {R"({"level": {"24": {"star": 3}}})", 25, false},  // a gate without "lock"
        {R"({"level": {"11": {"star": 3}}})", 12, false},  // the level before is no gate
        {R"({"level": {"36": {"star": 1}}})", 37, true},   // "lock" as text still counts
        {R"({"level": {"48": {"star": 1}}})", 49, false},  // a damaged gate holds nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelRecords::isCloseLvBtn(parse(c.save), config, c.lv), c.closed) << c.save << " " << c.lv;
    EXPECT_FALSE(LevelRecords::isCloseLvBtn(parse(R"({"level": {"12": {"star": 2}}})"), Json::Value(), 13));
}
