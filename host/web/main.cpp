// The web program: the page (host/web/page) mounts the save folder and the asset package, then
// calls main; main starts the game, which hands its frame loop to the browser's animation frames.
// The functions below are the page's way in: its back button, its packs, dense pictures and music
// arriving, its check of a progress file, and the probes its end-to-end test reads the game through.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <json/json.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/ContentStages.h"
#include "game/core/ScreenProbe.h"
#include "game/app/StateDump.h"
#include "game/data/SaveFile.h"
#include "host/web/WebRunner.h"

namespace {

WebRunner* g_runner = nullptr;
std::string g_answer;  // the last text handed to the page, alive until the next call
std::string g_checkLog;  // what the last save check logged

void keepCheckLine(const char* line) {
    g_checkLog += line;
    g_checkLog += '\n';
}

bool number(const char* text, int64_t& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (*end != '\0') return false;
    out = v;
    return true;
}

const char* answer(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    g_answer = Json::writeString(b, v);
    return g_answer.c_str();
}

Json::Value pagePoint(const eng::Vec2& p) {
    Json::Value v(Json::objectValue);
    double x = 0, y = 0;
    g_runner->designToPage(p.x, p.y, x, y);
    v["x"] = x;
    v["y"] = y;
    return v;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void pb_back() {
    if (g_runner) g_runner->back();
}

// Called from inside the first touch or key press: the browser allows sound from there on.
EMSCRIPTEN_KEEPALIVE void pb_unlock_sound() { eng::AudioEngine::getInstance()->openDevice(); }

EMSCRIPTEN_KEEPALIVE void pb_music_arrived() {
    if (g_runner) g_runner->musicArrived();
}

// The page's packs up to `stage` (ContentStages) are in the file system now.
EMSCRIPTEN_KEEPALIVE void pb_content_arrived(int stage) { ContentStages::setArrived(stage); }

// Whether this screen draws the dense set (TextureCache::denseSetWanted): the page fetches it then.
EMSCRIPTEN_KEEPALIVE int pb_wants_dense() { return eng::TextureCache::denseSetWanted() ? 1 : 0; }

// The dense pack is in the file system: loaded textures swap to it over the next frames.
EMSCRIPTEN_KEEPALIVE void pb_dense_arrived() { eng::TextureCache::getInstance()->denseSetArrived(); }

// The display as the game sees it: {"frameWidth", "frameHeight", "frameScale", "pixelRatio",
// "denseWanted", "denseTextures"} (textures drawn from the dense set now).
EMSCRIPTEN_KEEPALIVE const char* pb_display() {
    Json::Value v(Json::objectValue);
    auto* d = eng::Director::getInstance();
    v["frameWidth"] = d->getFrameSize().width;
    v["frameHeight"] = d->getFrameSize().height;
    v["frameScale"] = d->getFrameScale();
    v["pixelRatio"] = d->getPixelRatio();
    v["denseWanted"] = eng::TextureCache::denseSetWanted();
    v["denseTextures"] = static_cast<Json::UInt64>(eng::TextureCache::getInstance()->denseTextures());
    return answer(v);
}

// The game's frame work so far: {"frames", "busyMs"} (milliseconds spent stepping frames).
EMSCRIPTEN_KEEPALIVE const char* pb_busy() {
    Json::Value v(Json::objectValue);
    v["frames"] = static_cast<Json::Int64>(g_runner ? g_runner->frames() : 0);
    v["busyMs"] = g_runner ? g_runner->busyMs() : 0.0;
    return answer(v);
}

// The state dump, as the desktop's --state writes it.
EMSCRIPTEN_KEEPALIVE const char* pb_state() {
    return answer(g_runner ? StateDump::build(g_runner->frames()) : Json::Value());
}

// Where on the page to touch the visible button or menu item ID inside the newest node of the
// class: {"x", "y"} in CSS pixels, or {"error"} naming what was there instead.
EMSCRIPTEN_KEEPALIVE const char* pb_press_point(const char* className, int id) {
    Json::Value v(Json::objectValue);
    std::string error;
    auto p = g_runner ? ScreenProbe::findPressPoint(eng::Director::getInstance()->getRunningScene(),
                                                    className ? className : "", id, error)
                      : std::nullopt;
    if (p) v = pagePoint(*p);
    else v["error"] = error.empty() ? std::string("not running") : error;
    return answer(v);
}

// What a player touches next to link a pair, in CSS pixels: while a tutorial restricts the
// touches, the one spot it lights ([{"x","y"}], or [] while it shows nothing yet); otherwise the
// two tiles of the pair the hint would link, or [] when there is none.
EMSCRIPTEN_KEEPALIVE const char* pb_pair_points() {
    Json::Value v(Json::arrayValue);
    if (!g_runner) return answer(v);
    if (ScreenProbe::guideActive()) {
        if (auto target = ScreenProbe::guideTarget()) v.append(pagePoint(*target));
    } else if (auto pair = ScreenProbe::linkablePair()) {
        v.append(pagePoint(pair->first));
        v.append(pagePoint(pair->second));
    }
    return answer(v);
}

// Whether FOLDER's save file is one the game loads as it stands: its check value matches, and it
// holds every first-run entry with nothing to repair. The page runs a progress file through this
// before it takes its place. What the loader logged stays out of the game's log (a refused file is
// no fault of the game's): pb_check_log() hands it over.
EMSCRIPTEN_KEEPALIVE int pb_check_save(const char* folder) {
    g_checkLog.clear();
    eng::setLogSink(keepCheckLine);
    SaveFile file(folder ? folder : "");
    SaveFile::Source from = SaveFile::Source::None;
    const Json::Value doc = file.load(&from);
    eng::setLogSink(nullptr);
    return from == SaveFile::Source::File && doc.isObject() && !file.loadedRepaired() && !file.readOnly() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* pb_check_log() { return g_checkLog.c_str(); }

}  // extern "C"

int main(int argc, char** argv) {
    WebRunner::Options options;
    // The page passes its address's query as arguments: --seed N and --now EPOCH replay a run,
    // --start-level N opens a level at once, as on the desktop; --content-stage N says the page
    // hands the assets over in stages and has the ones up to N in place; --data-dir names the
    // save folder the page mounted (a replay's own, apart from the player's).
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && argv[i + 1][0] == '/') {
            options.dataDir = argv[i + 1];
            continue;
        }
        int64_t v = 0;
        if (!number(argv[i + 1], v)) continue;
        if (std::strcmp(argv[i], "--seed") == 0) options.seed = v;
        else if (std::strcmp(argv[i], "--now") == 0) options.now = v;
        else if (std::strcmp(argv[i], "--start-level") == 0 && v > 0 && v < 100000) options.startLevel = static_cast<int>(v);
        else if (std::strcmp(argv[i], "--content-stage") == 0) options.contentStage = static_cast<int>(v);
    }
    g_runner = new WebRunner();  // lives as long as the page
    // The runner hands the frames to the browser once the game is up.
    return g_runner->start(options) ? 0 : 1;
}
