/*
 * Answers the game's host calls on a desktop by registering a function per method in
 * HostMethodRegistry. install registers the basic calls and, with testStore, also the ads, social
 * and purchase ones. Purchases and videos are simulated by time: starting one notes the frame, and
 * the status calls compare it with the current frame. The functions share one State, which g_state
 * owns from install to uninstall. Leaderboard values live in a JSON file that is read afresh for
 * each use.
 */
#include "host/desktop/DesktopHost.h"

#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/JsonParse.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/HostMethodRegistry.h"

namespace {

struct State {
    DesktopHostConfig config;
    int64_t billingStart = -1;  // frame of the pending purchase, -1 when none
    int64_t videoStart = -1;    // frame of the pending video, -1 when none
};

// The functions registered by install hold plain pointers to this State, so it has to outlive
// their registration.
std::shared_ptr<State> g_state;

int64_t frameNow(const State& s) { return s.config.frameNow ? s.config.frameNow() : 0; }

std::string leaderboardPath(const std::string& dir) {
    // "save" and "save/" give the same path; an empty directory leaves just the file name.
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + DesktopHost::kLeaderboardFile;
}

void add(HostMethod::Id m, HostMethodRegistry::Method f) {
    HostMethodRegistry::instance().add(m.name, m.signature, std::move(f));
}

// The function keeps the pointer, not a copy of the text, so banner must live as long as the
// registration; string literals do.
void addLogged(HostMethod::Id m, const char* banner) {
    add(m, [banner](const HostArgs&) {
        eng::log("---*** %s ***---", banner);
        return 0;
    });
}

// std::get throws std::bad_variant_access when another type is held, so the index and type used
// must agree with the method's signature.
const std::string& str(const HostArgs& a, std::size_t i) { return std::get<std::string>(a[i]); }
int num(const HostArgs& a, std::size_t i) { return std::get<int>(a[i]); }

// Reads the stored boards, replaces one and writes them all back, so the others survive. The new
// value wins even when it is lower. When the file does not hold a JSON object the map starts
// empty, and this write leaves just the one board.
void uploadLeaderboard(const std::string& dir, int value, int board) {
    std::map<int, int> boards = DesktopHost::readLeaderboard(dir);
    boards[board] = value;
    Json::Value root(Json::objectValue);
    for (const auto& [index, v] : boards) root[std::to_string(index)] = v;
    std::string text = Json::StyledWriter().write(root);
    std::string path = leaderboardPath(dir);
    if (!eng::FileUtils::writeFileAtomic(path, text.data(), text.size()))
        eng::log("leaderboard: cannot write %s", path.c_str());
}

}  // namespace

std::map<int, int> DesktopHost::readLeaderboard(const std::string& writableDir) {
    std::map<int, int> boards;
    const std::string path = leaderboardPath(writableDir);
    std::ifstream in(path, std::ios::binary);
    if (!in) return boards;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json::Value root = eng::parseJson(text, path);
    if (!root.isObject()) {
        eng::log("leaderboard: unreadable file, starting afresh");
        return boards;
    }
    for (const auto& key : root.getMemberNames()) {
        const Json::Value& v = root[key];
        char* end = nullptr;
        long index = std::strtol(key.c_str(), &end, 10);
        // The key has to be a number to its last character and the value an integer: "3": 120 is
        // taken, while "3x": 120 and "3": "120" are skipped.
        if (end && *end == '\0' && v.isInt()) boards[static_cast<int>(index)] = v.asInt();
    }
    return boards;
}

void DesktopHost::install(DesktopHostConfig config) {
    // Clears the registry first, so that installing again without testStore does not keep the
    // store methods of an earlier install.
    uninstall();
    auto state = std::make_shared<State>();
    state->config = std::move(config);
    g_state = state;
    State* s = state.get();

    add(HostMethod::GetScreenWidth, [s](const HostArgs&) {
        return s->config.screenWidth ? s->config.screenWidth() : 0;
    });
    add(HostMethod::GetScreenHeight, [s](const HostArgs&) {
        return s->config.screenHeight ? s->config.screenHeight() : 0;
    });
    add(HostMethod::GoogleExitGame, [s](const HostArgs&) {
        eng::log("---*** exit game ***---");
        if (s->config.exitGame) s->config.exitGame();
        return 0;
    });
    add(HostMethod::GoogleUploadLB, [s](const HostArgs& a) {
        // The value comes first in the arguments and the board second; the log line prints them
        // the other way round.
        eng::log("---*** upload leaderboard %d: %d ***---", num(a, 1), num(a, 0));
        uploadLeaderboard(s->config.writableDir, num(a, 0), num(a, 1));
        return 0;
    });
    add(HostMethod::GoogleSetLevel, [](const HostArgs& a) {
        eng::log("---*** level %d ***---", num(a, 0));
        return 0;
    });
    add(HostMethod::umengOnEventValue, [](const HostArgs& a) {
        eng::log("---*** event %s %s %s %d ***---", str(a, 0).c_str(), str(a, 1).c_str(), str(a, 2).c_str(),
                 num(a, 3));
        return 0;
    });
    add(HostMethod::GoogleShowInterstitial2, [](const HostArgs& a) {
        eng::log("---*** interstitial %d %d %d ***---", num(a, 0), num(a, 1), num(a, 2));
        return 0;
    });

    if (!s->config.testStore) return;

    // QA store: ads and the social services are there (and logged), purchases and videos
    // succeed after a short wait. A plain desktop has no leaderboard screen, sharing, rating or
    // other games to show, so the game hides those buttons. Other games and the map's
    // interstitial would show nothing here at all, so even the QA store leaves them out and
    // their buttons stay hidden rather than answer a tap with nothing.
    add(HostMethod::GoogleLB, [s](const HostArgs&) {
        std::ostringstream line;
        for (const auto& [board, value] : readLeaderboard(s->config.writableDir))
            line << " " << board << "=" << value;
        eng::log("---*** leaderboard%s ***---", line.str().c_str());
        return 0;
    });
    addLogged(HostMethod::GoogleShare, "share");
    addLogged(HostMethod::GoogleLike, "like");
    add(HostMethod::GetNativeTime, [](const HostArgs&) { return 1; });
    add(HostMethod::GoogleHasNative, [](const HostArgs&) { return 1; });
    add(HostMethod::GoogleShowNative, [](const HostArgs& a) {
        eng::log("---*** native %d %d %d %d ***---", num(a, 0), num(a, 1), num(a, 2), num(a, 3));
        return 0;
    });
    add(HostMethod::GoogleShowNativeWithControl, [](const HostArgs& a) {
        eng::log("---*** native %d %d %d %d level %d ***---", num(a, 0), num(a, 1), num(a, 2), num(a, 3),
                 num(a, 4));
        return 0;
    });
    add(HostMethod::GoogleShowIcon, [](const HostArgs& a) {
        eng::log("---*** icon %d %d %d %d ***---", num(a, 0), num(a, 1), num(a, 2), num(a, 3));
        return 0;
    });
    add(HostMethod::GoogleShowBanner, [](const HostArgs& a) {
        eng::log("---*** banner %d ***---", num(a, 0));
        return 0;
    });
    addLogged(HostMethod::GoogleHideNative, "hide native");
    addLogged(HostMethod::GoogleHideIcon, "hide icon");
    addLogged(HostMethod::GoogleRemoveBanner, "remove banner");

    add(HostMethod::DoBilling, [s](const HostArgs& a) {
        eng::log("---*** billing %s %.2f %s ***---", str(a, 0).c_str(), std::get<double>(a[1]), str(a, 2).c_str());
        // There is a single start frame, so a new purchase restarts the wait of one still pending.
        s->billingStart = frameNow(*s);
        return 0;
    });
    add(HostMethod::GetBillingStatus, [s](const HostArgs&) {
        if (s->billingStart < 0) return 2;  // nothing was bought: report a failure, never hang
        // Started at frame 100, a purchase reports 0 until frame 100 + kBillingFrames, then 1.
        // That clears the start, so success is reported once and a further call gives 2.
        if (frameNow(*s) - s->billingStart < DesktopHost::kBillingFrames) return 0;
        s->billingStart = -1;
        return 1;
    });
    add(HostMethod::GetVideoADStatus, [](const HostArgs&) { return 1; });
    add(HostMethod::PlayVideoAD, [s](const HostArgs&) {
        eng::log("---*** video ***---");
        s->videoStart = frameNow(*s);
        return 0;
    });
    add(HostMethod::GetVideoADPlayStatus, [s](const HostArgs&) {
        // The same scheme as billing. Success shows for one call, which is enough for a poller
        // that keeps the first nonzero status, as PlayVideoADCallBck does.
        if (s->videoStart < 0) return 2;
        if (frameNow(*s) - s->videoStart < DesktopHost::kVideoFrames) return 0;
        s->videoStart = -1;
        return 1;
    });
}

void DesktopHost::uninstall() {
    // The order matters: the registered functions point to the State, so they go before it is
    // freed.
    HostMethodRegistry::instance().clear();
    g_state.reset();
}
