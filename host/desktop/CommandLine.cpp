/*
 * Turns the program's arguments into a CommandLineOptions, or into a one-line error at the first
 * thing it cannot accept. parse() walks the arguments once and looks each name up in two tables:
 * flags, which set a bool, and valued options, whose setters check the text before they store it.
 * Rules that involve several options are checked after the walk, so the order of the arguments
 * does not matter to them.
 */
#include "host/desktop/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>

// strtoll would skip leading blanks, so they are turned away first. errno catches numbers outside
// the 64-bit range, and the test on end catches trailing characters: for "12x" it stops at the x.
std::optional<int64_t> CommandLine::parseInteger(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return std::nullopt;
    return static_cast<int64_t>(v);
}

std::optional<double> CommandLine::parseReal(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod reads "inf" and "nan" without setting errno, so isfinite() is what keeps them out.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string CommandLine::usage() {
    return "usage: pairburst [options]\n"
           "  --headless            no window, no sound device, as fast as the CPU allows\n"
           "  --frames N            stop after N frames\n"
           "  --script FILE         scripted input, one command a line\n"
           "  --shot FILE.png       screenshot at the end\n"
           "  --state FILE.json     state dump at the end\n"
           "  --data-dir DIR        the writable folder (default $XDG_DATA_HOME/pairburst)\n"
           "  --assets DIR          the asset folder (default: the installed one, or build/assets)\n"
           "  --seed N              seed of the random generator (default: the time)\n"
           "  --now EPOCH           the clock starts at this time and advances with the frames\n"
           "  --window WxH          window size in pixels (default 640x960)\n"
           "  --start-level N       skip the logo and open level N at once\n"
           "  --ten                 with --start-level: a ten-level challenge level\n"
           "  --autoplay            a bot taps a linkable pair about once a second on every level\n"
           "  --host-test-store     purchases answer \"bought\" after 1 s, videos \"watched\" after 2 s\n"
           "  --help, --version\n"
           "script commands: wait N | tap X Y | drag X1 Y1 X2 Y2 N | tapcell C R | press CLASS ID |\n"
           "  autoplay | back | background | foreground | advance SECONDS | shot FILE | state FILE |\n"
           "  window W H (resize the window)\n"
           "exit codes: 0 done, 1 could not start, 2 bad option, script or output file,\n"
           "  3 nothing to tap for press/tapcell, 4 a screenshot or state dump was not written\n";
}

CommandLineResult CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

CommandLineResult CommandLine::parse(const std::vector<std::string>& args) {
    CommandLineResult r;
    CommandLineOptions& o = r.options;
    // Hands back a copy of the result, including options stored before the error, so a caller must
    // look at ok before using them.
    auto fail = [&r](std::string message) {
        r.ok = false;
        r.error = std::move(message);
        return r;
    };

    using Setter = std::function<bool(const std::string&, std::string&)>;
    // Builds a setter that checks the range, both ends included, before store runs. The cast to
    // int in --start-level relies on this: its limit of 100000 fits an int.
    auto integer = [](int64_t lo, int64_t hi, auto store) {
        return [lo, hi, store](const std::string& v, std::string& why) {
            auto n = parseInteger(v);
            if (!n || *n < lo || *n > hi) {
                why = "expects a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
                return false;
            }
            store(*n);
            return true;
        };
    };
    // The setter holds a reference to the field, which works because the tables and the options
    // live within the same parse() call.
    auto text = [](std::string& field) {
        return [&field](const std::string& v, std::string& why) {
            if (v.empty()) {
                why = "expects a non-empty value";
                return false;
            }
            field = v;
            return true;
        };
    };
    constexpr int64_t kMax = INT64_MAX;
    const std::map<std::string, Setter> valued = {
        {"--frames", integer(1, kMax, [&o](int64_t n) { o.frames = n; })},
        {"--script", text(o.script)},
        {"--shot", text(o.shot)},
        {"--state", text(o.state)},
        {"--data-dir", text(o.dataDir)},
        {"--assets", text(o.assets)},
        {"--seed", integer(INT64_MIN, kMax, [&o](int64_t n) { o.seed = n; })},
        {"--now", integer(0, kMax, [&o](int64_t n) { o.now = n; })},
        {"--start-level", integer(1, 100000, [&o](int64_t n) { o.startLevel = static_cast<int>(n); })},
        {"--window",
         [&o](const std::string& v, std::string& why) {
             // Splits at the first x: "640x960" gives 640 and 960, while "640x960x2" leaves
             // "960x2", which parseInteger refuses. Without an x both numbers stay empty and fail
             // the same test.
             auto x = v.find('x');
             std::optional<int64_t> w, h;
             if (x != std::string::npos) {
                 w = parseInteger(v.substr(0, x));
                 h = parseInteger(v.substr(x + 1));
             }
             if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) {
                 why = "expects WIDTHxHEIGHT in pixels, e.g. 640x960";
                 return false;
             }
             o.windowWidth = static_cast<int>(*w);
             o.windowHeight = static_cast<int>(*h);
             o.windowGiven = true;
             return true;
         }},
    };
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--ten", &o.ten},       {"--autoplay", &o.autoplay},
        {"--host-test-store", &o.hostTestStore}, {"--help", &o.help}, {"-h", &o.help},
        {"--version", &o.version},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Names that begin with -- are split at the first =, so --shot=a=b.png keeps a=b.png as
        // its value.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (auto f = flags.find(name); f != flags.end()) {
            if (inlineValue) return fail("option " + name + " takes no value");
            *f->second = true;
            continue;
        }
        auto s = valued.find(name);
        if (s == valued.end()) return fail("unknown option '" + args[i] + "' (see --help)");
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it begins with, as --seed -5 requires, and ++i
            // keeps the loop from reading it again as an option.
            value = args[++i];
        } else {
            return fail("option " + name + " needs a value");
        }
        std::string why;
        if (!s->second(value, why)) return fail("option " + name + " " + why + ", got '" + value + "'");
    }
    // Comes before the checks below, so --help --headless succeeds without --frames. An unknown
    // option beside --help has already failed in the loop.
    if (o.help || o.version) {
        r.ok = true;
        return r;
    }
    if (o.ten && !o.startLevel) return fail("option --ten needs --start-level N");
    if (o.headless && !o.frames && o.script.empty())
        return fail("--headless needs --frames N or --script FILE to know when to stop");
    r.ok = true;
    return r;
}
