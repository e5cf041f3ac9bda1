#pragma once

#include <cstdint>
#include <functional>

// The browser side of the host bridge: what the Java activity answers on a phone, answered by
// the page. A browser has no store and no rewarded video, so those methods stay unregistered and
// the game reads them as the desktop without a store does (a purchase fails at once, no video is
// ever available); sharing goes through the Web Share API where the browser has it; leaving the
// game hands the page back to the browser's history. Ads, leaderboards and analytics are absent,
// and the buttons that need them hide.
struct WebHostConfig {
    std::function<int()> screenWidth;   // canvas width in pixels
    std::function<int()> screenHeight;  // canvas height in pixels
};

class WebHost {
public:
    // Registers the browser's methods (replacing any earlier installation).
    static void install(WebHostConfig config);
    static void uninstall();
};
