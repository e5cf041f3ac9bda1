/*
 * Checks the desktop host's two text parsers, one for the command line and one for input scripts.
 * The tests hand text to static parse calls and read the result, in which the ok flag, the error
 * text and the parsed values must agree. Good input is compared value by value, and bad input runs
 * through tables of cases that must fail with a message.
 */
#include <gtest/gtest.h>

#include "host/desktop/CommandLine.h"
#include "host/desktop/Script.h"

namespace {

CommandLineResult parse(std::vector<std::string> args) { return CommandLine::parse(args); }

TEST(CommandLine, ReadsEveryOption) {
    // --shot takes its value after an equals sign, the other valued options from the next
    // argument. The -5 for --seed must be read as a value although it starts with a dash.
    auto r = parse({"--headless", "--frames", "400", "--script", "s.txt", "--shot=a.png", "--state", "s.json",
                    "--data-dir", "D", "--assets", "A", "--seed", "-5", "--now", "1798000000", "--window",
                    "720x1280", "--start-level", "3", "--ten", "--autoplay", "--host-test-store"});
    ASSERT_TRUE(r.ok) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 400);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.shot, "a.png");
    EXPECT_EQ(o.state, "s.json");
    EXPECT_EQ(o.dataDir, "D");
    EXPECT_EQ(o.assets, "A");
    EXPECT_EQ(o.seed, -5);
    EXPECT_EQ(o.now, 1798000000);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.startLevel, 3);
    EXPECT_TRUE(o.ten);
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.hostTestStore);
}

TEST(CommandLine, RefusesBadInputWithAMessage) {
    // The rows cover unknown options, stray words, missing, empty or malformed values, numbers out
    // of range, and flags given a value. --now refuses -1 here, whereas --seed accepts -5 above.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "12x"},
        {"--frames", "0"},
        {"--frames", ""},
        {"--window", "640"},
        {"--window", "0x960"},
        {"--window", "axb"},
        {"--now", "-1"},
        {"--seed", "1.5"},
        {"--headless=1"},
        {"--ten"},                // needs a level
        {"--headless"},           // would never stop
        {"--state", ""},
        {"stray"},
    };
    for (const auto& args : bad) {
        auto r = parse(args);
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
    EXPECT_NE(parse({"--bogus"}).error.find("--bogus"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionNeedNothingElse) {
    EXPECT_TRUE(parse({"--help"}).options.help);
    // --headless alone is refused above, so ok here shows that --version lifts the need for a
    // stopping point.
    EXPECT_TRUE(parse({"--headless", "--version"}).ok);
    EXPECT_NE(CommandLine::usage().find("--host-test-store"), std::string::npos);
}

TEST(Script, ParsesEveryCommand) {
    auto r = Script::parse(
        "# a comment line\n"
        "wait 30\n"
        "tap 320 480.5   # trailing comment\n"
        "drag 1 2 3 4 10\n"
        "tapcell 2 3\n"
        "press StartLayer 11\n"
        "autoplay\nback\nbackground\nforeground\n"
        "\n"
        "advance 3600\n"
        "shot out/a.png\n"
        "state s.json\n"
        "window 460 980\n");
    ASSERT_TRUE(r.ok) << r.error;
    using K = ScriptCommand::Kind;
    const std::vector<K> kinds = {K::Wait,     K::Tap,  K::Drag,       K::TapCell,    K::Press,   K::Autoplay,
                                  K::Back,     K::Background, K::Foreground, K::Advance, K::Shot, K::State,
                                  K::Window};
    // Ends the test on a wrong count, since the fixed indexes below would read past the end.
    ASSERT_EQ(r.commands.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(r.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(r.commands[1].numbers, (std::vector<double>{320, 480.5}));
    EXPECT_EQ(r.commands[1].line, 3);
    EXPECT_EQ(r.commands[4].word, "StartLayer");
    EXPECT_EQ(r.commands[4].numbers, std::vector<double>{11});
    EXPECT_EQ(r.commands[11].word, "s.json");
    EXPECT_EQ(r.commands[12].numbers, (std::vector<double>{460, 980}));
}

TEST(Script, BadLinesNameTheLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"jump 1", "1:"},
        {"wait\n", "1:"},
        {"wait 1\nwait -3", "2:"},
        {"wait 1 2", "1:"},
        {"tap 1", "1:"},
        {"tap x 2", "1:"},
        {"tapcell 1.5 2", "1:"},
        {"press StartLayer", "1:"},
        {"press StartLayer eleven", "1:"},
        {"drag 1 2 3 4 0", "1:"},
        {"\n\nshot", "3:"},
        {"back now", "1:"},
        {"window 0 980", "1:"},
        {"window 460", "1:"},
    };
    for (const Case& c : cases) {
        auto r = Script::parse(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        // One bad line discards the good ones too: with "wait 1" before "wait -3", the first
        // command is not kept.
        EXPECT_TRUE(r.commands.empty()) << c.text;
        // rfind from position 0 can match only at the start, making this a prefix test.
        EXPECT_EQ(r.error.rfind(c.line, 0), 0u) << c.text << " -> " << r.error;
    }
    EXPECT_FALSE(Script::parseFile("/nonexistent/dir/script.txt").ok);
}

}  // namespace
