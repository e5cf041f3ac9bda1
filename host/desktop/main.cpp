/*
 * Checks the command line and then the script before a runner exists, so a mistake in either ends
 * the program with kExitUsage and no game set up. Help and version print and return 0, help
 * winning when both are given; otherwise the value of run() becomes the exit status.
 */
#include <csignal>
#include <cstdio>

#include "host/desktop/CommandLine.h"
#include "host/desktop/GameRunner.h"
#include "host/desktop/Script.h"

int main(int argc, char** argv) {
    // A state dump written into a pipe whose reader went away fails with a message instead of
    // ending the program.
    std::signal(SIGPIPE, SIG_IGN);
    CommandLineResult cl = CommandLine::parse(argc, argv);
    if (!cl.ok) {
        std::fprintf(stderr, "pairburst: %s\n", cl.error.c_str());
        return GameRunner::kExitUsage;
    }
    if (cl.options.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (cl.options.version) {
        std::printf("pairburst %s\n", PAIRBURST_VERSION);
        return 0;
    }
    std::vector<ScriptCommand> script;
    if (!cl.options.script.empty()) {
        ScriptParseResult parsed = Script::parseFile(cl.options.script);
        if (!parsed.ok) {
            std::fprintf(stderr, "pairburst: %s\n", parsed.error.c_str());
            return GameRunner::kExitUsage;
        }
        script = std::move(parsed.commands);
    }
    // Moves the options away, so anything main needs from cl.options must be read above.
    GameRunner runner(std::move(cl.options), std::move(script));
    return runner.run();
}
