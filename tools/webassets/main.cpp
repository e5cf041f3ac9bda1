// pairburst-webassets: the asset folder as the web build ships it.
//
//   pairburst-webassets --in ASSETS --out DIR --names names.txt [--jobs N] [--stamp FILE]
//
// Writes DIR/assets (the packages the game loads), DIR/music (fetched after the first frame),
// DIR/dense (the dense set, fetched after that by dense screens only) and DIR/page (the logo the
// page shows while loading), and prints what each kind of file weighed
// before and after.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "tools/webassets/WebBundle.h"

namespace fs = std::filesystem;
using webassets::WebBundle;

namespace {

// The asset list's "music PATH ..." lines name the background tracks.
std::set<std::string> musicOf(const std::string& names) {
    std::set<std::string> music;
    std::ifstream f(names);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream words(line);
        std::string kind, path;
        if (words >> kind >> path && kind == "music") music.insert(path);
    }
    return music;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
    if (!opt.count("--in") || !opt.count("--out") || !opt.count("--names")) {
        std::fprintf(stderr, "usage: pairburst-webassets --in ASSETS --out DIR --names names.txt [--jobs N] [--stamp FILE]\n");
        return 2;
    }
    WebBundle::Settings settings;
    settings.music = musicOf(opt["--names"]);
    if (settings.music.empty()) {
        std::fprintf(stderr, "webassets: no music named in %s\n", opt["--names"].c_str());
        return 1;
    }
    // Rates and qualities can be tried out from the command line; the defaults are what ships.
    auto number = [&](const char* key, double fallback) {
        return opt.count(key) ? std::atof(opt[key].c_str()) : fallback;
    };
    settings.png.minQuality = static_cast<int>(number("--png-min-quality", settings.png.minQuality));
    settings.png.maxQuality = static_cast<int>(number("--png-max-quality", settings.png.maxQuality));
    settings.png.dithering = static_cast<float>(number("--png-dithering", settings.png.dithering));
    settings.jpegQuality = static_cast<int>(number("--jpeg-quality", settings.jpegQuality));
    settings.musicQuality = static_cast<float>(number("--music-quality", settings.musicQuality));
    settings.musicSampleRate = static_cast<int>(number("--music-rate", settings.musicSampleRate));
    settings.jobs = opt.count("--jobs") ? std::atoi(opt["--jobs"].c_str())
                                        : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const fs::path out = opt["--out"];
    std::error_code ec;
    fs::remove_all(out / "assets", ec);
    fs::remove_all(out / "music", ec);
    fs::remove_all(out / "dense", ec);
    fs::remove_all(out / "page", ec);
    if (opt.count("--stamp")) fs::remove(opt["--stamp"], ec);

    WebBundle::Report report = WebBundle::make(opt["--in"], out.string(), settings);
    uint64_t before = 0, after = 0;
    for (const auto& [kind, k] : report.kinds) {
        std::printf("webassets: %-5s %4d files %9llu -> %9llu bytes\n", kind.c_str(), k.files,
                    static_cast<unsigned long long>(k.before), static_cast<unsigned long long>(k.after));
        before += k.before;
        after += k.after;
    }
    std::printf("webassets: all   %9llu -> %9llu bytes\n", static_cast<unsigned long long>(before),
                static_cast<unsigned long long>(after));
    // The web copy, as the game draws it in its first frame.
    const fs::path logo = out / "assets" / "platform_android" / "logo.png";
    if (!WebBundle::writePlainPicture(logo.string(), (out / "page" / "logo.png").string())) {
        std::fprintf(stderr, "webassets: cannot write the page's copy of %s\n", logo.c_str());
        ++report.failures;
    }
    if (report.failures > 0 || report.kinds.empty()) {
        std::fprintf(stderr, "webassets: %d failures\n", report.failures);
        return 1;
    }
    if (opt.count("--stamp")) std::ofstream(opt["--stamp"]) << "ok\n";
    return 0;
}
