/*
 * Derives a picture's list entry from its path alone. The name is searched for words that select a
 * style, and a trailing number selects variants such as the theme, the pressed state or the pack
 * size. The first test that hits decides, so reordering the tests changes the look of names that
 * hold several of the words. The icon names produced here must be ones drawIcon knows.
 */
#include "Guess.h"

#include <cctype>

namespace art {

namespace {
bool has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

// A path without a slash works too, since npos + 1 is 0. The name is cut at its first dot.
std::string baseName(const std::string& path) {
    std::string b = path.substr(path.find_last_of('/') + 1);
    return b.substr(0, b.find('.'));
}

// Reads the number at the very end: "power_12" gives 12 and "power" gives -1, which keeps a
// missing number apart from a real 0.
int trailing(const std::string& s) {
    size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    return i < s.size() ? std::atoi(s.c_str() + i) : -1;
}
}  // namespace

std::string iconForName(const std::string& path) {
    std::string b = baseName(path);
    struct Word {
        const char* word;
        const char* icon;
    };
    // The first substring hit wins, so longer words stand before the ones they contain: "giftbag"
    // before "gift", "scroll_power" before "power".
    static const Word words[] = {
        {"scroll_tenLv", "scroll-ten"}, {"scroll_power", "scroll-power"}, {"scroll_passLv", "scroll-pass"},
        {"buff_addTime", "addtime"},    {"buff_addtime", "addtime"},      {"buff_ovix", "ovix"},
        {"buff_easy", "easy"},          {"giftbag", "giftbag"},           {"gift", "gift"},
        {"find", "find"},               {"fire", "fire"},                 {"refresh", "refresh"},
        {"bomb", "bomb"},               {"coin", "coin"},                 {"gems", "gem"},
        {"gem", "gem"},                 {"power", "power"},               {"star", "star"},
        {"lock", "lock"},               {"vip", "vip"},                   {"time", "addtime"},
        {"spin", "spin"},               {"video", "video"},               {"ovix", "ovix"},
    };
    for (const auto& w : words)
        if (has(b, w.word)) return w.icon;
    return "";
}

Entry guessImage(const std::string& path) {
    Entry e;
    e.kind = "image";
    e.path = path;
    std::string b = baseName(path);
    std::string icon = iconForName(path);
    int n = trailing(b);
    if (has(b, "game_bg") || has(path, ".jpg")) {
        static const char* themes[] = {"meadow", "beach", "forest", "candy", "snow", "desert", "night"};
        e.kv["style"] = "scene";
        // Numbers wrap after seven themes: 1 and 8 both give "meadow", as do 0 and a missing
        // number.
        e.kv["theme"] = has(path, "tenLv") ? "ten" : themes[(n > 0 ? n - 1 : 0) % 7];
        e.kv["variant"] = std::to_string(n);
        e.kv["size"] = "720x1280";
    } else if (has(b, "title")) {
        std::string word = b.substr(0, b.find('_'));
        for (auto& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        e.kv["style"] = "ribbon";
        e.kv["text"] = word;
        e.kv["size"] = "320x90";
    } else if (has(b, "line")) {
        e.kv["style"] = "line";
        e.kv["size"] = n == 1 ? "24x120" : "120x24";
        e.kv["color"] = n == 1 ? "yellow" : "white";
    } else if (has(b, "btn")) {
        e.kv["style"] = icon.empty() ? "button" : "square";
        e.kv["icon"] = icon;
        e.kv["size"] = "120x120";
        if (n == 1) e.kv["pressed"] = "1";
    } else if (!icon.empty()) {
        e.kv["style"] = "icon";
        e.kv["icon"] = icon;
        int s = has(b, "mini") ? 44 : has(b, "big") ? 130 : 90;
        // Shop packs grow with their number: a bigger pile for a bigger pack.
        if (has(path, "shop2/") && n > 0 && !has(b, "big") && !has(b, "mini")) {
            // Pack 3 comes out 118 pixels square.
            s = 100 + n * 6;
            if (icon == "coin") e.kv["icon"] = n > 1 ? "coinstack" : "coin";
            if (icon == "gem") e.kv["icon"] = n > 1 ? "gempile" : "gem";
        }
        // An explicit 0 is needed for grey; without a number n is -1.
        if (n == 0 && has(b, "giftbag")) e.kv["grey"] = "1";
        e.kv["size"] = std::to_string(s) + "x" + std::to_string(s);
    } else {
        e.kv["style"] = "plate";
        e.kv["text"] = b;
        e.kv["size"] = "160x50";
    }
    return e;
}

}  // namespace art
