// pairburst-webtrace: which asset files the first screens of the game use, for the web build's
// packs. Runs the game headless through a script, as the desktop's --script does, and writes the
// asset files the game looked up, one relative name a line, sorted.
//
//   pairburst-webtrace --assets DIR --stage N --script FILE --out FILE
//
// --stage is the content the game is told is there (0: the first stage only, 1: up to the map's),
// so the run takes the path a browser takes: the logo does not prepare the map's pictures before
// they are there, and no page opens whose stage is missing. A script that stops early (a press
// that finds nothing) still writes what was used up to there, with a warning: those files then
// come in a later pack, which costs a wait, not a picture.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/storage/FileUtils.h"
#include "game/app/ContentStages.h"
#include "host/desktop/CommandLine.h"
#include "host/desktop/GameRunner.h"
#include "host/desktop/Script.h"

namespace fs = std::filesystem;

namespace {

std::string g_assets;  // absolute, ending with '/'
std::set<std::string> g_used;

void found(const std::string&, const std::string& path) {
    if (path.compare(0, g_assets.size(), g_assets) == 0) g_used.insert(path.substr(g_assets.size()));
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
    auto stage = CommandLine::parseInteger(opt["--stage"]);
    if (!opt.count("--assets") || !opt.count("--script") || !opt.count("--out") || !stage ||
        *stage < ContentStages::kStart || *stage > ContentStages::kAll) {
        std::fprintf(stderr, "usage: pairburst-webtrace --assets DIR --stage 0|1|2 --script FILE --out FILE\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::error_code ec;
    g_assets = fs::absolute(opt["--assets"], ec).lexically_normal().string();
    if (g_assets.empty() || !fs::is_directory(g_assets, ec)) {
        std::fprintf(stderr, "webtrace: no asset folder %s\n", opt["--assets"].c_str());
        return 1;
    }
    if (g_assets.back() != '/') g_assets += '/';

    ScriptParseResult parsed = Script::parseFile(opt["--script"]);
    if (!parsed.ok) {
        std::fprintf(stderr, "webtrace: %s\n", parsed.error.c_str());
        return 2;
    }
    const fs::path data = fs::temp_directory_path(ec) / ("pairburst-webtrace-" + std::to_string(getpid()));
    fs::remove_all(data, ec);

    CommandLineOptions options;
    options.headless = true;
    options.autoplay = true;
    options.script = opt["--script"];
    options.dataDir = data.string();
    options.assets = g_assets;
    options.seed = 7;
    options.now = 1798000000;

    ContentStages::startWithFirstStage();
    ContentStages::setArrived(static_cast<int>(*stage));
    eng::FileUtils::setFindListener(found);
    int code = 0;
    {
        GameRunner runner(options, std::move(parsed.commands));
        code = runner.run();
    }
    eng::FileUtils::setFindListener(nullptr);
    ContentStages::reset();
    fs::remove_all(data, ec);
    if (code == GameRunner::kExitScriptTarget) {
        std::fprintf(stderr, "webtrace: warning: %s stopped early; the files used up to there are listed\n",
                     opt["--script"].c_str());
    } else if (code != GameRunner::kExitOk) {
        std::fprintf(stderr, "webtrace: the game run failed (%d)\n", code);
        return 1;
    }
    std::ofstream out(opt["--out"], std::ios::trunc);
    for (const std::string& name : g_used) out << name << '\n';
    out.flush();
    if (!out) {
        std::fprintf(stderr, "webtrace: cannot write %s\n", opt["--out"].c_str());
        return 1;
    }
    std::printf("webtrace: %zu files used by %s\n", g_used.size(), opt["--script"].c_str());
    return 0;
}
