#pragma once

// One palette for every screen: bright, flat, rounded.
namespace art {

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

inline Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb lighter(Rgb c, double t = 0.35) { return mix(c, {1, 1, 1}, t); }
inline Rgb darker(Rgb c, double t = 0.3) { return mix(c, {0, 0, 0}, t); }

namespace pal {
constexpr Rgb sky = hex(0x5BC8F5);
constexpr Rgb blue = hex(0x2F86E0);
constexpr Rgb navy = hex(0x23408E);
constexpr Rgb green = hex(0x5CC95A);
constexpr Rgb leaf = hex(0x3FA34D);
constexpr Rgb yellow = hex(0xFFD23F);
constexpr Rgb orange = hex(0xFF9A2E);
constexpr Rgb red = hex(0xF0506E);
constexpr Rgb pink = hex(0xFF86B8);
constexpr Rgb purple = hex(0x9B6DE8);
constexpr Rgb teal = hex(0x2EC4B6);
constexpr Rgb cream = hex(0xFFF6E2);
constexpr Rgb sand = hex(0xF6DDB0);
constexpr Rgb brown = hex(0x6B4331);
constexpr Rgb ink = hex(0x4A2E29);
constexpr Rgb white = {1, 1, 1};
constexpr Rgb grey = hex(0xA7B1BF);
constexpr Rgb ice = hex(0xBFEFFF);
}  // namespace pal

// Named colours for the data file.
bool colorByName(const char* name, Rgb& out);

struct Entry;
// The colour named under `key` of a name-list entry, or `def` when it names none.
Rgb colorOf(const Entry& e, const char* key, Rgb def);

}  // namespace art
