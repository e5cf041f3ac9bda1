/*
 * Turns script text into a checked list of commands. One table gives the argument kinds of each
 * command word; parse splits a line into words, finds its form there and converts the arguments by
 * it, keeping the numeric ones in order. The first bad line ends the parse with an error that
 * names it and an empty command list. parseFile reads the whole file, hands the text to parse and
 * puts the path before the error.
 */
#include "host/desktop/Script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "host/desktop/CommandLine.h"

namespace {

// How an argument is checked: Frames takes whole numbers from 0 to 100000000, Int whole numbers
// within 1000000 either side of zero, Real a number within the same distance, and Word is taken as
// it stands.
enum class Arg { Frames, Real, Int, Word };

struct Form {
    ScriptCommand::Kind kind;
    std::vector<Arg> args;
    const char* usage;
};

const std::map<std::string, Form>& forms() {
    using K = ScriptCommand::Kind;
    // Built on the first call and kept, since parse holds references into it. SECONDS of advance
    // is a Frames argument, so it must be whole and not negative.
    static const std::map<std::string, Form> table = {
        {"wait", {K::Wait, {Arg::Frames}, "wait N"}},
        {"tap", {K::Tap, {Arg::Real, Arg::Real}, "tap X Y"}},
        {"drag", {K::Drag, {Arg::Real, Arg::Real, Arg::Real, Arg::Real, Arg::Frames}, "drag X1 Y1 X2 Y2 N"}},
        {"tapcell", {K::TapCell, {Arg::Int, Arg::Int}, "tapcell C R"}},
        {"press", {K::Press, {Arg::Word, Arg::Int}, "press CLASS ID"}},
        {"autoplay", {K::Autoplay, {}, "autoplay"}},
        {"back", {K::Back, {}, "back"}},
        {"background", {K::Background, {}, "background"}},
        {"foreground", {K::Foreground, {}, "foreground"}},
        {"advance", {K::Advance, {Arg::Frames}, "advance SECONDS"}},
        {"shot", {K::Shot, {Arg::Word}, "shot FILE"}},
        {"state", {K::State, {Arg::Word}, "state FILE"}},
        {"window", {K::Window, {Arg::Int, Arg::Int}, "window W H"}},
    };
    return table;
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        // "tap 5 9 #x" gives three words, while "shot a#b" keeps a#b whole.
        if (w[0] == '#') break;
        words.push_back(w);
    }
    return words;
}

}  // namespace

ScriptParseResult Script::parse(const std::string& text) {
    ScriptParseResult r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        auto words = wordsOf(line);
        if (words.empty()) continue;
        auto bad = [&](const std::string& what) {
            r.ok = false;
            r.commands.clear();
            r.error = std::to_string(number) + ": " + what;
            return r;
        };
        auto f = forms().find(words[0]);
        if (f == forms().end()) return bad("unknown command '" + words[0] + "'");
        const Form& form = f->second;
        // The extra 1 is the command word itself. Surplus words fail as well as missing ones:
        // "back 1" has two words where one is expected.
        if (words.size() != form.args.size() + 1)
            return bad(std::string("expected '") + form.usage + "', got '" + line + "'");
        ScriptCommand c;
        c.kind = form.kind;
        c.line = number;
        for (std::size_t i = 0; i < form.args.size(); ++i) {
            const std::string& w = words[i + 1];
            switch (form.args[i]) {
                case Arg::Frames: {
                    auto n = CommandLine::parseInteger(w);
                    if (!n || *n < 0 || *n > 100000000)
                        return bad(std::string("'") + w + "' is not a count in '" + form.usage + "'");
                    c.numbers.push_back(static_cast<double>(*n));
                    break;
                }
                case Arg::Int: {
                    auto n = CommandLine::parseInteger(w);
                    if (!n || *n < -1000000 || *n > 1000000)
                        return bad(std::string("'") + w + "' is not a whole number in '" + form.usage + "'");
                    c.numbers.push_back(static_cast<double>(*n));
                    break;
                }
                case Arg::Real: {
                    auto v = CommandLine::parseReal(w);
                    if (!v || std::fabs(*v) > 1e6)
                        return bad(std::string("'") + w + "' is not a coordinate in '" + form.usage + "'");
                    c.numbers.push_back(*v);
                    break;
                }
                case Arg::Word: c.word = w; break;
            }
        }
        // numbers[4] is N, as the four coordinates come first. Frames lets 0 through, so the lower
        // bound is set here.
        if (c.kind == ScriptCommand::Kind::Drag && c.numbers[4] < 1)
            return bad("a drag takes at least 1 frame");
        if (c.kind == ScriptCommand::Kind::Window && (c.numbers[0] < 1 || c.numbers[1] < 1))
            return bad("a window is at least 1 x 1 pixels");
        r.commands.push_back(std::move(c));
    }
    // Empty text, or blank lines and comments alone, is a valid script with no commands.
    r.ok = true;
    return r;
}

ScriptParseResult Script::parseFile(const std::string& path) {
    ScriptParseResult failed;
    std::error_code ec;
    // Asked first because opening a folder can succeed on Linux and fail only at reading. A
    // missing path is not a folder and falls through to the open below.
    if (std::filesystem::is_directory(path, ec)) {
        failed.error = "cannot read script '" + path + "': it is a folder";
        return failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failed.error = "cannot read script '" + path + "'";
        return failed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        failed.error = "cannot read script '" + path + "': read error";
        return failed;
    }
    ScriptParseResult r = parse(text.str());
    // The error from parse starts with the line number, so the result reads like "demo.txt:3:
    // unknown command 'jump'".
    if (!r.ok) r.error = path + ":" + r.error;
    return r;
}
