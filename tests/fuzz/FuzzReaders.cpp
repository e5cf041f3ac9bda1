// Feeds outside bytes to the readers beside the data layer: the settings file, the desktop
// leaderboard file, animation exports, level documents through the loader and the level
// checker, scripts and command lines (property lists and bitmap fonts: FuzzAssets.cpp). The first byte picks the reader; the rest is
// the file (for a command line: arguments separated by newlines).

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LevelChecker.h"
#include "engine/anim/ArmatureData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/JsonParse.h"
#include "engine/storage/UserDefault.h"
#include "game/bridge/HostBridge.h"
#include "game/rules/board/Hazards.h"
#include "game/rules/board/LevelSetup.h"
#include "host/desktop/CommandLine.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/Script.h"

namespace fs = std::filesystem;

namespace {

// Temporary folder that serves as the engine's writable path and as the leaderboard's directory.
// Building it also silences the log.
struct Folder {
    std::string root;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "pairburst-fuzz-readers-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        root = mkdtemp(buf.data());
        eng::setLogSink([](const char*) {});
        eng::FileUtils::getInstance()->setWritablePath(root);
    }
    ~Folder() {
        // A folder that cannot be removed is ignored, as a destructor must not throw.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const Folder& folder() {
    static Folder f;
    return f;
}

void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The first getInstance() is needed only for the file's path. The second purge() drops that
// instance, which was made before the body was written, so that the next one starts from the
// fuzzed file. The last purge() keeps these values away from the next input.
void settings(const std::string& body) {
    eng::UserDefault::purge();
    put(eng::UserDefault::getInstance()->filePath(), body);
    eng::UserDefault::purge();
    eng::UserDefault* u = eng::UserDefault::getInstance();
    for (const char* k : {"FirstEnerGame", "BGM", "EFFECT", "n", ""}) {
        u->getBoolForKey(k, true);
        u->getIntegerForKey(k, 1);
        u->getDoubleForKey(k, 1.0);
        u->getStringForKey(k, "x");
    }
    u->setBoolForKey("BGM", false);
    u->flush();
    eng::UserDefault::purge();
}

// Reads the file directly, then through an installed host, which must be in place before the
// HostBridge calls. The uploaded score is the largest 32-bit int, so any sum made with it would
// overflow. Uninstalling leaves no host behind for the next input.
void leaderboard(const std::string& body) {
    const std::string dir = folder().root;
    put(dir + "/" + DesktopHost::kLeaderboardFile, body);
    DesktopHost::readLeaderboard(dir);
    DesktopHostConfig c;
    c.writableDir = dir;
    DesktopHost::install(std::move(c));
    HostBridge::GoogleUploadLB(2147483647, 0);
    HostBridge::GoogleLB();
    DesktopHost::uninstall();
}

void level(const std::string& body) {
    Json::Value doc = eng::parseJson(body, "fuzzed level document");
    // A constant seed makes a failing input fail again in the same way, whatever inputs ran before
    // it.
    eng::Random::seed(1);
    for (int lv : {1, 2, 3}) {
        LevelSetup::Settings s;
        // A level whose settings cannot be read is skipped, because the tiles, the board and the
        // hazards below are all built from `s`.
        if (!LevelSetup::readSettings(doc, lv, s)) continue;
        Board b = LevelSetup::buildBoard(s, LevelSetup::readTiles(doc, lv, s.type == 2), nullptr);
        Hazards::scheduleMushroom(b, s.dui, 4);
        Hazards::scheduleFreeze(b, s.freezeCount);
    }
    // The checker solves each level; keep the documents small enough for that.
    if (LevelSetup::levelCount(doc) <= 4) LevelChecker::check(doc);
}

// Splits the body at newlines behind a program name, as argv would hold it. The last piece is
// added even when empty: "a\nb" gives pairburst, a, b, while "a\n" gives pairburst, a and an empty
// argument.
void commandLine(const std::string& body) {
    std::vector<std::string> args{"pairburst"};
    std::string arg;
    for (char ch : body) {
        if (ch == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += ch;
        }
    }
    args.push_back(arg);
    CommandLine::parse(args);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Called for its side effects: the log must be silent and the writable path set before any
    // reader runs.
    folder();
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 7) {
        case 0: settings(body); break;
        case 1: leaderboard(body); break;
        // This case and the next parse the same kind of body under two names, one with a folder
        // and an extension and one with neither.
        case 2: eng::ArmatureData::fromJson(body, "action2/fuzzed.ExportJson"); break;
        case 3: eng::ArmatureData::fromJson(body, "fuzzed"); break;
        case 4: level(body); break;
        case 5: Script::parse(body); break;
        case 6: commandLine(body); break;
    }
    // Releases what the readers left in the pool, since no frame ends here to do it.
    eng::AutoreleasePool::instance().drain();
    return 0;
}
