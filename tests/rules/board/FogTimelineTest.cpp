/*
 * Checks when fog waves appear and fade for a script given as JSON. fogOf parses the script,
 * FogTimeline turns it into timed events, and timeline prints those up to a horizon as text: "3+1
 * 5-1" means wave 1 shows at 3 and fades at 5, so a whole schedule compares as one string.
 */
#include <gtest/gtest.h>

#include "game/rules/board/FogTimeline.h"

namespace {

Json::Value fogOf(const char* text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

std::string timeline(const FogTimeline& f, double horizon) {
    std::string s;
    for (auto& e : f.events(horizon)) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s%g%c%d", s.empty() ? "" : " ", e.time, e.show ? '+' : '-', e.wave);
        s += buf;
    }
    return s;
}

}  // namespace

// Delays count from the previous wave's start, not its fade: 3, then 3+4=7. The restart adds the
// last and the first delay, 7+4+3=14. Wave 2's second fade, at 24, lies past the horizon.
TEST(FogTimeline, WavesFollowEachOtherAndTheCycleRestartsWithTheNamedDelay) {
    FogTimeline f(fogOf(R"J({"type": 2, "fogID": [1, 2],
        "1": {"info": {"createTime": 3.0, "lastTime": 2.0}, "content": ["(1,1)", "(2,1)"]},
        "2": {"info": {"createTime": 4.0, "lastTime": 6.0}, "content": ["(3,3)"]}})J"));
    ASSERT_TRUE(f.runs());
    // Wave 2's long stay outlasts the next wave's delay: its fade comes while wave 1 is up.
    EXPECT_EQ(timeline(f, 20), "3+1 5-1 7+2 13-2 14+1 16-1 18+2");
    EXPECT_EQ(f.cells(1), (std::vector<std::string>{"(1,1)", "(2,1)"}));
}

TEST(FogTimeline, SingleWaveRepeatsEveryTwiceItsDelay) {
    FogTimeline f(fogOf(R"J({"type": 2, "fogID": [1], "1": {"info": {"createTime": 5.0, "lastTime": 1.0}}})J"));
    // An event exactly at the horizon, here the fade at 26, is still listed.
    EXPECT_EQ(timeline(f, 26), "5+1 6-1 15+1 16-1 25+1 26-1");
    EXPECT_TRUE(f.cells(1).empty());  // no "content": no clouds
}

TEST(FogTimeline, ScriptsThatDoNotRunShowNothing) {
    for (const char* text : {R"J({"type": 1, "fogID": [1], "1": {"info": {"createTime": 1.0, "lastTime": 1.0}}})J",
                             R"J({"type": 2, "fogID": []})J", R"J({"type": 2})J", "{}", "null"}) {
        FogTimeline f(fogOf(text));
        EXPECT_FALSE(f.runs()) << text;
        EXPECT_TRUE(f.events(100).empty()) << text;
    }
}
