#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The desktop program's options. Parsing never exits by itself: the caller prints the message
// and leaves with the code (2 for a usage error).
struct CommandLineOptions {
    bool headless = false;
    std::optional<int64_t> frames;
    std::string script;
    std::string shot;
    std::string state;
    std::string dataDir;
    std::string assets;
    std::optional<int64_t> seed;
    std::optional<int64_t> now;
    int windowWidth = 640;
    int windowHeight = 960;
    bool windowGiven = false;
    std::optional<int> startLevel;
    bool ten = false;
    bool autoplay = false;
    bool hostTestStore = false;
    bool help = false;
    bool version = false;
};

struct CommandLineResult {
    bool ok = false;
    CommandLineOptions options;
    std::string error;  // one line, without the program name
};

class CommandLine {
public:
    // argv[0] is the program; "--name value" and "--name=value" are both accepted.
    static CommandLineResult parse(int argc, const char* const* argv);
    static CommandLineResult parse(const std::vector<std::string>& args);
    static std::string usage();

    // Whole-token numbers only: "12x" or "" are not numbers.
    static std::optional<int64_t> parseInteger(const std::string& text);
    static std::optional<double> parseReal(const std::string& text);
};
