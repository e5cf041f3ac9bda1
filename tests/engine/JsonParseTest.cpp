/*
 * Checks that text from outside which is not acceptable JSON gives a null value and a log line
 * instead of ending the program. A shared set of deeply nested texts goes through parseJson
 * directly, then through the settings store and the animation reader that take such files. A table
 * then fixes what plain JSON and the dialect with comments accept, and which position a refusal
 * names. The fixture captures the log during each test, so checks on it depend on g_lines being
 * cleared before the call in question.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/JsonParse.h"
#include "engine/storage/UserDefault.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// At namespace scope because the log sink is a plain function and has no fixture to write to.
std::vector<std::string> g_lines;
void capture(const char* line) { g_lines.push_back(line); }

// Builds n nested empty pairs: deep(3, '[', ']') is "[[[]]]".
std::string deep(int n, char open, char close) { return std::string(n, open) + std::string(n, close); }

// Outside texts that once ended the program with an uncaught parser exception.
struct Hostile {
    const char* name;
    std::string text;
};
// Apart from the last, these texts close what they open, so the depth has to be noticed in its own
// right. Two of them put closing brackets inside comments, where a simple count of brackets would
// be thrown off.
std::vector<Hostile> hostileTexts() {
    std::string objects;
    for (int i = 0; i < 1100; ++i) objects += "{\"a\":";
    objects += "1" + std::string(1100, '}');
    return {
        {"1,100 nested arrays", deep(1100, '[', ']')},
        {"1,100 nested objects", objects},
        {"brackets hidden from a bracket count by comments",
         "{\"name\": \"x\", /* " + std::string(1100, ']') + " */ \"bones\": " + deep(1100, '[', ']') + "}"},
        {"brackets hidden by a line comment", "// " + std::string(1100, '}') + "\n" + deep(1100, '[', ']')},
        {"unclosed deep nesting", std::string(5000, '[')},
    };
}

class JsonParseTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_lines.clear();
        setLogSink(capture);
    }
    void TearDown() override { setLogSink(nullptr); }
    bool logged(const std::string& part) const {
        for (const auto& l : g_lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(JsonParseTest, HostileTextIsTheNullValueAndALogLine) {
    for (const Hostile& h : hostileTexts()) {
        g_lines.clear();
        // Starts as 7 so that the null check below proves the failed parse overwrote the value.
        Json::Value v(7);
        EXPECT_FALSE(parseJson(h.text, "test input", v)) << h.name;
        EXPECT_TRUE(v.isNull()) << h.name;
        EXPECT_TRUE(logged("test input is not readable JSON")) << h.name;
    }
    // Ordinary documents, comments where a format allows them and nesting our files use still
    // read, silently.
    g_lines.clear();
    Json::Value v = parseJson("// note\n{\"a\": [1, {\"b\": [[[2]]]}] /* end */}", "ok", JsonDialect::WithComments);
    EXPECT_EQ(v["a"][1]["b"][0][0][0].asInt(), 2);
    // One level below the limit must still be read, and without a log line.
    EXPECT_TRUE(parseJson(deep(kJsonNestingLimit - 1, '[', ']'), "limit").isArray());
    EXPECT_TRUE(g_lines.empty());
}

TEST_F(JsonParseTest, SettingsStoreAndAnimationExportsSurviveHostileFiles) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("pairburst-jsonparse-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    FileUtils::getInstance()->setWritablePath(dir.string());
    for (const Hostile& h : hostileTexts()) {
        // The store is a shared instance, so it is dropped twice: first so that a new one takes
        // its path from the folder set above, then, once the hostile text is in place, so that the
        // next getInstance() reads that text.
        UserDefault::purge();
        std::ofstream(UserDefault::getInstance()->filePath(), std::ios::binary) << h.text;
        UserDefault::purge();
        UserDefault* u = UserDefault::getInstance();
        EXPECT_TRUE(u->getBoolForKey("BGM", true)) << h.name;  // an empty store, not an abort
        u->setBoolForKey("BGM", false);
        EXPECT_TRUE(u->flush()) << h.name;
        UserDefault::purge();
        // Read by a fresh instance with true as the default, so false can only come from the file
        // that flush() wrote over the hostile one.
        EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("BGM", true)) << h.name;

        EXPECT_EQ(ArmatureData::fromJson(h.text, "action2/hostile.ExportJson"), nullptr) << h.name;
    }
    // Drops the instance tied to this folder before the folder is deleted.
    UserDefault::purge();
    fs::remove_all(dir);
}

TEST_F(JsonParseTest, WhatIsNotJsonIsRefusedWithItsPosition) {
    // Positions count from 1 and name the character that can't be accepted. In {"a": 1,} the comma
    // is column 8 and the brace after it column 9, so the brace is reported; for a repeated key it
    // is the opening quote of the second one.
    struct Case {
        const char* name;
        const char* text;
        bool strict;         // read as plain JSON (the other dialect allows comments)
        bool comments;       // read where comments are allowed
        const char* where;   // the position the log line names, for a refusal in plain JSON
    } cases[] = {
        {"an object", "{\"a\": [1, 2]}", true, true, ""},
        {"white space around it", "  \n{}\n\t ", true, true, ""},
        {"trailing comma in an object", "{\"a\": 1,}", false, false, "Line 1, Column 9"},
        {"trailing comma in an array", "{\"a\": [1, 2,]}", false, false, "Line 1, Column 13"},
        {"a line comment", "{\"a\": 1} // note", false, true, "Line 1, Column 10"},
        {"a block comment", "/* note */\n{\"a\": 1}", false, true, "Line 1, Column 1"},
        {"a second closing brace", "{}}", false, false, "Line 1, Column 3"},
        {"a second document", "{\"a\": 1}\n{\"b\": 2}", false, false, "Line 2, Column 1"},
        {"a key twice", "{\"a\": 1, \"a\": 2}", false, false, "Line 1, Column 10"},
        {"single quotes", "{'a': 1}", false, false, "Line 1, Column 2"},
        {"a missing value", "{\"a\": [1,,2]}", false, false, "Line 1, Column 10"},
        {"NaN", "{\"a\": NaN}", false, false, "Line 1, Column 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_lines.clear();
        Json::Value v;
        EXPECT_EQ(parseJson(c.text, "case", v), c.strict);
        if (!c.strict) {
            EXPECT_TRUE(v.isNull());
            // A refusal writes exactly one line, not one for each error the parser finds.
            ASSERT_EQ(g_lines.size(), 1u);
            EXPECT_NE(g_lines[0].find("case is not readable JSON"), std::string::npos) << g_lines[0];
            EXPECT_NE(g_lines[0].find(c.where), std::string::npos) << g_lines[0];
        }
        EXPECT_EQ(parseJson(c.text, "case", v, JsonDialect::WithComments), c.comments);
    }
}

TEST_F(JsonParseTest, TheSettingsStoreRefusesWhatIsNotJson) {
    const fs::path dir = fs::temp_directory_path() / ("pairburst-jsonstrict-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    FileUtils::getInstance()->setWritablePath(dir.string());
    // In all three texts BGM is false before the part that is refused. A reader that kept what it
    // had understood so far would return false, so the default true shows that the whole file was
    // dropped.
    for (const char* text : {"{\"BGM\": false,}", "{\"BGM\": false}}", "{\"BGM\": false} // off"}) {
        SCOPED_TRACE(text);
        UserDefault::purge();
        std::ofstream(UserDefault::getInstance()->filePath(), std::ios::binary) << text;
        UserDefault::purge();
        g_lines.clear();
        EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("BGM", true));  // refused: an empty store
        // The column is left open because it differs between the three texts.
        EXPECT_TRUE(logged("UserDefault.json is not readable JSON (* Line 1, Column"));
    }
    UserDefault::purge();
    fs::remove_all(dir);
}
