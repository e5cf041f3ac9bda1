#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// The desktop side of the host bridge: what the Java activity answers on a phone. It registers
// its methods in the HostMethodRegistry; the features a desktop has no use for (native, icon and
// banner ads, billing, rewarded video) stay unregistered, so the game skips them, unless the
// test store is on for QA: then purchases answer "bought" after 1 s and videos "watched" after
// 2 s, counted in frames so a headless run replays exactly.
struct DesktopHostConfig {
    bool testStore = false;
    std::string writableDir;                    // where the leaderboard file lives
    std::function<int()> screenWidth;           // window width in pixels
    std::function<int()> screenHeight;          // window height in pixels
    std::function<void()> exitGame;             // closes the window
    std::function<int64_t()> frameNow;          // frames run so far
};

class DesktopHost {
public:
    // Registers the desktop methods (replacing any earlier installation).
    static void install(DesktopHostConfig config);
    // Removes every host method again.
    static void uninstall();

    static constexpr int kBillingFrames = 60;
    static constexpr int kVideoFrames = 120;
    static constexpr const char* kLeaderboardFile = "leaderboard.json";

    // The leaderboard as stored: board index -> last uploaded value.
    static std::map<int, int> readLeaderboard(const std::string& writableDir);
};
