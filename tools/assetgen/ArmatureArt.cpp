/*
 * Builds a skeletal animation from one asset entry: a JSON document of bones and movements, plus a
 * PNG for each bone. makeArmature picks a rig function by the entry's style and calls it once per
 * movement name, with the same Rig and a fresh Movement. The first call finds the rig without
 * bones and adds them; later calls just fill in tracks, so the movements share one skeleton. After
 * that the bones are drawn and written and the keys become JSON. Tracks refer to bones by name, so
 * the two must match. Times are in frames, and y points up.
 */
#include "ArmatureArt.h"

#include <json/json.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "ImageArt.h"

namespace art {

namespace {

// One key frame of a bone. NAN marks a channel the key doesn't set, and -1 does the same for
// visible; makeArmature leaves such channels out of the JSON, so zero stays usable as a real
// value.
struct Key {
    int frame;
    double x = NAN, y = NAN, sx = NAN, sy = NAN, rot = NAN, op = NAN;
    std::string easing;
    std::string image;
    int visible = -1;
};

struct Bone {
    std::string name;
    std::string part;  // part image file stem; empty = no image
    Entry look;        // how the part is drawn
    double x = 0, y = 0, scale = 1, opacity = 255, rotation = 0;
    int z = 0;
    // Pivot as a fraction of the part, 0.5 being its middle. A rig moves it where a part has to
    // turn or grow about another point.
    double px = 0.5, py = 0.5;
    std::string parent;
};

struct Movement {
    std::string name;
    int duration = 30;
    bool loop = false;
    std::vector<std::pair<std::string, std::vector<Key>>> tracks;
    std::vector<std::pair<int, std::string>> events;
    // Finds the bone's keys or appends an empty track. Rigs assign a whole key list to the result,
    // so asking again for the same bone replaces its keys. The reference lasts until a later call
    // appends, since that can move the vector's storage.
    std::vector<Key>& track(const std::string& bone) {
        for (auto& t : tracks)
            if (t.first == bone) return t.second;
        tracks.push_back({bone, {}});
        return tracks.back().second;
    }
};

Entry look(const std::string& style, int w, int h, std::initializer_list<std::pair<const char*, std::string>> kv = {}) {
    Entry e;
    e.kind = "image";
    e.kv["style"] = style;
    e.kv["size"] = std::to_string(w) + "x" + std::to_string(h);
    for (const auto& p : kv) e.kv[p.first] = p.second;
    return e;
}

// Shorthand for a key frame with the common channels.
Key kf(int f, double x, double y, double s, double op, double rot = 0, const char* ease = "outQuad") {
    // Sets position, scale, opacity and rotation in one go, so a key that doesn't mention rotation
    // pins it to 0: a bone turned by one key turns back at the next that leaves it out.
    Key k;
    k.frame = f;
    k.x = x;
    k.y = y;
    k.sx = k.sy = s;
    k.op = op;
    k.rot = rot;
    k.easing = ease;
    return k;
}

struct Rig {
    std::vector<Bone> bones;
    std::vector<Movement> moves;
    int w = 200, h = 200;
    // The returned reference points into the vector, so it must be used before the next add, which
    // may move the bones. The part takes the bone's name, which later becomes a file name: two
    // bones of one name would write to the same PNG.
    Bone& add(const std::string& name, Entry lk, double x = 0, double y = 0, int z = 0) {
        Bone b;
        b.name = name;
        b.part = name;
        b.look = std::move(lk);
        b.x = x;
        b.y = y;
        b.z = z;
        bones.push_back(b);
        return bones.back();
    }
};

// Empty items are dropped, so "a,,b" gives a and b, and an empty string gives an empty list.
// Spaces stay part of an item.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

// ---- rigs -----------------------------------------------------------------------------------

void burst(Rig& r, const Entry& e, Movement& m) {
    std::string col = e.get("color", "yellow");
    int n = 6;
    if (r.bones.empty()) {
        r.add("flash", look("glow", 140, 140, {{"color", col}, {"rays", "10"}}), 0, 0, 0);
        r.add("ring", look("glow", 180, 180, {{"color", "white"}}), 0, 0, 1);
        for (int i = 0; i < n; ++i)
            r.add("spark" + std::to_string(i), look("icon", 34, 34, {{"icon", i % 2 ? "star" : "heart"}}), 0, 0, 2);
    }
    m.duration = 24;
    m.track("flash") = {kf(0, 0, 0, 0.2, 255), kf(10, 0, 0, 1.3, 200), kf(24, 0, 0, 1.6, 0)};
    m.track("ring") = {kf(0, 0, 0, 0.3, 230), kf(24, 0, 0, 1.4, 0)};
    for (int i = 0; i < n; ++i) {
        // The six sparks are 60 degrees apart, turned by 0.3 rad so that none flies straight
        // sideways. Spark 0 is at about (86, 27) on frame 16, then drifts out to radius 110, less
        // 10 in height, as it fades.
        double a = i * 2 * M_PI / n + 0.3;
        m.track("spark" + std::to_string(i)) = {kf(0, 0, 0, 0.3, 255, 0),
                                                kf(16, 90 * std::cos(a), 90 * std::sin(a), 1.0, 255, 120),
                                                kf(24, 110 * std::cos(a), 110 * std::sin(a) - 10, 0.6, 0, 180)};
    }
}

void meteor(Rig& r, const Entry&, Movement& m) {
    if (r.bones.empty()) {
        r.add("trail", look("glow", 120, 120, {{"color", "orange"}}), 0, 0, 0);
        r.add("rock", look("icon", 90, 90, {{"icon", "fire"}}), 0, 0, 1);
        r.add("blast", look("glow", 200, 200, {{"color", "orange"}, {"rays", "12"}}), 0, 0, 2);
    }
    m.duration = 42;
    // The rock comes in from the upper right and reaches the origin at frame 20, which is also the
    // frame of the "hit" event and of the blast's jump to full opacity. If one moves, the other
    // two have to follow.
    m.track("rock") = {kf(0, 260, 420, 0.8, 255, 225, "inQuad"), kf(20, 0, 0, 1.0, 255, 225), kf(24, 0, 0, 1.4, 0, 225)};
    m.track("trail") = {kf(0, 300, 480, 1.4, 180, 0, "inQuad"), kf(20, 30, 40, 1.0, 200), kf(24, 0, 0, 0.4, 0)};
    // The key at 19 repeats the one at 0 and holds the blast unseen; without it the blast would
    // fade in during the whole fall.
    m.track("blast") = {kf(0, 0, 0, 0.1, 0), kf(19, 0, 0, 0.1, 0), kf(20, 0, 0, 0.3, 255), kf(42, 0, 0, 1.7, 0)};
    m.events.push_back({20, "hit"});
}

void shovel(Rig& r, const Entry&, Movement& m) {
    if (r.bones.empty()) {
        Bone& b = r.add("shovel", look("icon", 110, 110, {{"icon", "shovel"}}), 40, 60, 1);
        // The pivot is set before the dirt is added, because that add can move the bones and leave
        // b dangling. Being off centre, it makes the shovel swing about a point near its lower
        // left.
        b.px = 0.3;
        b.py = 0.2;
        for (int i = 0; i < 5; ++i) r.add("dirt" + std::to_string(i), look("icon", 26, 26, {{"icon", "pebble"}}), 0, -20, 0);
    }
    m.duration = 30;
    m.track("shovel") = {kf(0, 60, 90, 1, 0, -50), kf(6, 60, 90, 1, 255, -50, "inQuad"), kf(16, 10, 10, 1, 255, 30),
                         kf(30, 20, 30, 1, 0, 20)};
    for (int i = 0; i < 5; ++i) {
        // Spreads the five clods to -52, -26, 0, 26 and 52. They stay unseen until frame 16, when
        // the shovel ends its swing, then rise to 40 or 56 by turns and fall back to 0.
        double dx = (i - 2) * 26;
        m.track("dirt" + std::to_string(i)) = {kf(0, 0, -10, 0.2, 0), kf(15, 0, -10, 0.4, 0), kf(16, 0, -10, 0.6, 255),
                                               kf(24, dx, 40 + (i % 2) * 16, 1.0, 255), kf(30, dx * 1.2, 0, 0.8, 0)};
    }
}

void iceBreak(Rig& r, const Entry&, Movement& m) {
    if (r.bones.empty()) {
        r.add("flash", look("glow", 120, 120, {{"color", "ice"}}), 0, 0, 0);
        for (int i = 0; i < 6; ++i) r.add("shard" + std::to_string(i), look("shard", 30, 38, {}), 0, 0, 1);
    }
    m.duration = 26;
    m.track("flash") = {kf(0, 0, 0, 0.4, 255), kf(26, 0, 0, 1.4, 0)};
    for (int i = 0; i < 6; ++i) {
        // The shards start 10 from the centre, 60 degrees apart, each turned 60 degrees further
        // than the one before. The last key takes 40 off the height, which reads as falling after
        // the outward burst.
        double a = i * M_PI / 3 + 0.5;
        m.track("shard" + std::to_string(i)) = {kf(0, 10 * std::cos(a), 10 * std::sin(a), 0.9, 255, i * 60),
                                                kf(14, 60 * std::cos(a), 60 * std::sin(a) + 10, 1.0, 255, i * 60 + 90),
                                                kf(26, 70 * std::cos(a), 60 * std::sin(a) - 40, 0.7, 0, i * 60 + 160)};
    }
}

void hitStar(Rig& r, const Entry&, Movement& m) {
    if (r.bones.empty()) {
        r.add("trail", look("glow", 100, 160, {{"color", "yellow"}}), 0, 0, 0);
        r.add("star", look("icon", 100, 100, {{"icon", "star"}}), 0, 0, 1);
        r.add("flash", look("glow", 220, 220, {{"color", "yellow"}, {"rays", "12"}}), 0, 228, 2);
    }
    // The star flies up into its empty slot, bounces once and stays there gold: the earned
    // stars must still read when the panel settles.
    m.duration = 36;
    // 228 is the height of the slot and occurs in the flash's bone and keys too, so they change
    // together. Frame 18, the arrival, is likewise shared with the flash and the event.
    m.track("star") = {kf(0, 0, 0, 2.2, 0, -90, "outQuad"), kf(4, 0, 40, 2.0, 255, -60, "inQuad"), kf(18, 0, 228, 1.0, 255, 0),
                       kf(22, 0, 228, 1.15, 255), kf(28, 0, 228, 1.0, 255), kf(36, 0, 228, 1.0, 255)};
    m.track("trail") = {kf(0, 0, 0, 1.0, 0), kf(4, 0, 40, 1.2, 160), kf(18, 0, 200, 0.8, 120), kf(22, 0, 220, 0.3, 0)};
    m.track("flash") = {kf(0, 0, 228, 0.1, 0), kf(17, 0, 228, 0.1, 0), kf(18, 0, 228, 0.4, 255), kf(36, 0, 228, 1.5, 0)};
    m.events.push_back({18, "hit"});
}

void words(Rig& r, const Entry& e, Movement& m) {
    std::vector<std::string> list = split(e.get("text", "READY,GO!"));
    if (r.bones.empty()) {
        int i = 0;
        for (const auto& wd : list) {
            // The width follows the byte count: READY gets 5 * 56 + 40 = 320 and GO! gets 208,
            // while a two-letter word would come to 152 and is raised to 200.
            int w = std::max(200, static_cast<int>(wd.size()) * 56 + 40);
            r.add("word" + std::to_string(i), look("text", w, 110, {{"text", wd}, {"color", i ? "yellow" : "white"},
                                                                     {"outline", i ? "red" : "blue"}}),
                  0, 0, i);
            ++i;
        }
        r.add("glow", look("glow", 300, 200, {{"color", "yellow"}}), 0, 0, -1);
    }
    // Each word has a turn of 55 frames. READY,GO! lasts 2 * 55 + 10 = 120 frames: GO! starts at
    // 55, as READY reaches opacity 0, and the glow has the last ten frames to fade after GO! is
    // gone.
    int per = 55;
    m.duration = per * static_cast<int>(list.size()) + 10;
    for (size_t i = 0; i < list.size(); ++i) {
        int t = static_cast<int>(i) * per;
        m.track("word" + std::to_string(i)) = {kf(0, 0, 0, 0, 0), kf(t, 0, 0, 2.6, 0, 0, "outQuad"), kf(t + 12, 0, 0, 0.9, 255),
                                               kf(t + 18, 0, 0, 1.0, 255), kf(t + per - 8, 0, 0, 1.05, 255),
                                               kf(t + per, 0, 0, 1.6, 0)};
        m.events.push_back({t, "word" + std::to_string(i)});
    }
    m.track("glow") = {kf(0, 0, 0, 0.5, 0), kf(10, 0, 0, 1.2, 200), kf(m.duration - 10, 0, 0, 1.3, 160), kf(m.duration, 0, 0, 1.6, 0)};
}

// The value of which is the movement's position in the entry's "moves" list: the first opens the
// lock and a later one is the inviting loop, whatever their names.
void lockRig(Rig& r, const Entry&, Movement& m, int which) {
    if (r.bones.empty()) {
        r.add("glow", look("glow", 180, 180, {{"color", "yellow"}}), 0, 0, 0);
        r.add("lock", look("icon", 110, 110, {{"icon", "lock"}}), 0, 0, 1);
        r.bones.back().look.kv["size"] = "110x110";
        r.add("open", look("icon", 110, 110, {{"icon", "unlock"}}), 0, 0, 2);
        r.bones.back().opacity = 0;
    }
    if (which == 0) {  // opening: shake, spring open, float up and fade
        m.duration = 48;
        // The closed and the open lock swap between frames 16 and 17. The keys at 16 hold the old
        // state until then, so the swap is a cut and not a slow cross-fade.
        m.track("lock") = {kf(0, 0, 0, 1, 255, 0, "linear"), kf(4, 0, 0, 1, 255, -12, "linear"), kf(8, 0, 0, 1, 255, 12, "linear"),
                           kf(12, 0, 0, 1, 255, -8, "linear"), kf(16, 0, 0, 1, 255, 0), kf(17, 0, 0, 1, 0)};
        m.track("open") = {kf(0, 0, 0, 1, 0), kf(16, 0, 0, 1, 0), kf(17, 0, 0, 1.15, 255), kf(34, 0, 30, 1.0, 255),
                           kf(48, 0, 70, 0.8, 0)};
        m.track("glow") = {kf(0, 0, 0, 0.6, 0), kf(16, 0, 0, 0.8, 255), kf(48, 0, 30, 1.8, 0)};
    } else {  // inviting: a gentle wobble and glow, for ever
        m.duration = 60;
        m.loop = true;
        m.track("lock") = {kf(0, 0, 0, 1, 255, 0, "inOutSine"), kf(15, 0, 4, 1.06, 255, -6, "inOutSine"),
                           kf(30, 0, 0, 1, 255, 0, "inOutSine"), kf(45, 0, 4, 1.06, 255, 6, "inOutSine"),
                           kf(60, 0, 0, 1, 255, 0)};
        m.track("glow") = {kf(0, 0, 0, 0.9, 120, 0, "inOutSine"), kf(30, 0, 0, 1.15, 230, 0, "inOutSine"),
                           kf(60, 0, 0, 0.9, 120)};
        // A single key of opacity 0 hides the open lock in this movement too, without relying on
        // what played before.
        m.track("open") = {kf(0, 0, 0, 1, 0)};
    }
}

void glowRig(Rig& r, const Entry& e, Movement& m) {
    std::string col = e.get("color", "yellow");
    if (r.bones.empty()) {
        int gw = r.w, gh = r.h;
        r.add("rays", look("glow", gw, gh, {{"color", col}, {"rays", "12"}}), 0, 0, 0);
        r.add("core", look("glow", gw * 3 / 4, gh * 3 / 4, {{"color", col}}), 0, 0, 1);
    }
    m.duration = 90;
    m.loop = true;
    // A turn of 120 degrees is four steps of the 30 degrees between twelve evenly set rays, so the
    // end of the loop looks like its start. A turn that isn't a multiple of 30 would show a jump.
    m.track("rays") = {kf(0, 0, 0, 1.0, 150, 0, "linear"), kf(90, 0, 0, 1.0, 150, 120)};
    m.track("core") = {kf(0, 0, 0, 0.9, 200, 0, "inOutSine"), kf(45, 0, 0, 1.1, 255, 0, "inOutSine"), kf(90, 0, 0, 0.9, 200)};
}

// A ring of lamps just outside a wheel, every other lamp lit in turn ("lamps", "radius").
void neonRig(Rig& r, const Entry& e, Movement& m) {
    const int n = e.getInt("lamps", 20);
    const double radius = e.getNum("radius", 200);
    if (r.bones.empty())
        for (int i = 0; i < n; ++i) {
            // Sine for x and cosine for y start the ring at the top and run clockwise: with 20
            // lamps and radius 200, lamp 0 is at (0, 200) and lamp 5 at (200, 0).
            const double a = i * 2 * M_PI / n;
            r.add("lamp" + std::to_string(i), look("glow", 34, 34, {{"color", i % 2 ? "white" : "yellow"}}),
                  radius * std::sin(a), radius * std::cos(a), 0);
        }
    m.duration = 30;
    m.loop = true;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * M_PI / n, x = radius * std::sin(a), y = radius * std::cos(a);
        // Even lamps are bright in frames 0 to 14 and odd ones in 15 to 29. An even count keeps
        // the pattern unbroken round the ring; with five, lamps 0 and 4 are neighbours and would
        // light together.
        const bool first = i % 2 == 0;
        m.track("lamp" + std::to_string(i)) = {kf(0, x, y, first ? 1.1 : 0.7, first ? 255 : 90, 0, "linear"),
                                               kf(14, x, y, first ? 1.1 : 0.7, first ? 255 : 90, 0, "linear"),
                                               kf(15, x, y, first ? 0.7 : 1.1, first ? 90 : 255, 0, "linear"),
                                               kf(29, x, y, first ? 0.7 : 1.1, first ? 90 : 255, 0, "linear")};
    }
}

void cloudRig(Rig& r, const Entry&, Movement& m) {
    if (r.bones.empty())
        for (int i = 0; i < 3; ++i)
            r.add("cloud" + std::to_string(i), look("cloud", 180 - i * 30, 90 - i * 12, {}), -100 + i * 100, i * 40 - 40, i);
    m.duration = 360;
    m.loop = true;
    for (int i = 0; i < 3; ++i) {
        // These repeat the resting places given to the bones, because the keys carry full
        // positions. The drift grows from 40 to 55 and 70, so the clouds don't move as one block.
        double x0 = -100 + i * 100, y0 = i * 40 - 40, d = 40 + i * 15;
        m.track("cloud" + std::to_string(i)) = {kf(0, x0, y0, 1, 230, 0, "inOutSine"), kf(180, x0 + d, y0 + 6, 1.04, 255, 0, "inOutSine"),
                                                kf(360, x0, y0, 1, 230)};
    }
}

// Fog over one board cell: a big puff and a small one drifting round each other, slowly, so a
// bank of them churns without ever showing a gap or an edge.
void fogRig(Rig& r, const Entry&, Movement& m) {
    if (r.bones.empty()) {
        r.add("puff", look("fogpuff", r.w, r.h, {}), 0, 0, 0);
        r.add("wisp", look("fogpuff", r.w * 3 / 4, r.h * 3 / 4, {}), r.w * 0.12, r.h * 0.1, 1);
    }
    m.duration = 300;
    m.loop = true;
    m.track("puff") = {kf(0, 0, 0, 1, 255, 0, "inOutSine"), kf(150, 5, -4, 1.04, 255, 0, "inOutSine"), kf(300, 0, 0, 1, 255)};
    const double wx = r.w * 0.12, wy = r.h * 0.1;
    // The wisp goes round the puff's centre: in a 200 by 200 rig it visits (24, 20), (-24, 10),
    // (-24, -20) and (24, -10). The last key equals the first, which keeps the loop from jumping.
    m.track("wisp") = {kf(0, wx, wy, 1, 230, 0, "inOutSine"), kf(75, -wx, wy * 0.5, 1.06, 255, 0, "inOutSine"),
                       kf(150, -wx, -wy, 1, 230, 0, "inOutSine"), kf(225, wx, -wy * 0.5, 0.96, 255, 0, "inOutSine"),
                       kf(300, wx, wy, 1, 230)};
}

void mascot(Rig& r, const Entry& e, Movement& m, int variant) {
    if (r.bones.empty()) {
        int bw = r.w * 3 / 4, bh = bw * 16 / 15;
        r.add("shadow", look("glow", bw * 4 / 5, bw / 4, {{"color", "ink"}}), 0, -62, 0);
        r.bones.back().opacity = 90;
        Bone& b = r.add("body", look("ovix", bw, bh, {{"mood", e.get("mood", "0")}}), 0, -70, 1);
        // The pivot is at the bottom edge, so the landing key's scale of 1.04 grows the body
        // upward from its feet. It is set before the prop is added, as that add may move the
        // bones.
        b.py = 0.0;
        std::string prop = e.get("icon");
        if (!prop.empty()) r.add("prop", look("icon", bw * 2 / 5, bw * 2 / 5, {{"icon", prop}}), bw * 0.5, bw * 0.35, 2);
    }
    // The variant is the movement's index, so later movements run longer and hop higher: the first
    // takes 60 frames and hops 18, the second takes 72 and hops 24, tilting the other way.
    m.duration = 60 + variant * 12;
    m.loop = true;
    int d = m.duration;
    double hop = 18 + variant * 6;
    m.track("body") = {kf(0, 0, -70, 1, 255, 0, "outQuad"), kf(d / 4, 0, -70 + hop, 1, 255, variant % 2 ? 6 : -6, "inQuad"),
                       kf(d / 2, 0, -70, 1, 255, 0, "outQuad"), kf(d / 2 + 6, 0, -70, 1.04, 255, 0, "inOutSine"),
                       kf(d, 0, -70, 1, 255)};
    // The shadow is smallest and palest at d / 4, the top of the hop, and restored at d / 2 when
    // the body lands. Both tracks derive their times from d to stay in step.
    m.track("shadow") = {kf(0, 0, -62, 1, 90, 0, "outQuad"), kf(d / 4, 0, -62, 0.7, 50, 0, "inQuad"), kf(d / 2, 0, -62, 1, 90),
                         kf(d, 0, -62, 1, 90)};
    // The prop exists just when the entry names an icon. Looking the bone up gives its resting
    // place on later calls too, when the block that adds bones is skipped.
    for (const auto& b : r.bones)
        if (b.name == "prop")
            m.track("prop") = {kf(0, b.x, b.y, 1, 255, -10, "inOutSine"), kf(d / 2, b.x + 6, b.y + 16, 1.1, 255, 10, "inOutSine"),
                               kf(d, b.x, b.y, 1, 255, -10)};
}

// A looping sparkle is a mark that stays until its owner removes it (the selected tile, the
// hinted pair): a glowing frame ("frame" W x H, the tile's size) that breathes, with stars
// twinkling at its corners. Otherwise it is a one-shot burst of a ring and four stars.
void markLoop(Rig& r, const Entry& e, Movement& m) {
    std::string col = e.get("color", "yellow");
    // Size used when "frame" holds no number. sscanf writes just the fields it matches, so "80"
    // alone changes the width and keeps the height of 100.
    int fw = 92, fh = 100;
    std::sscanf(e.get("frame").c_str(), "%dx%d", &fw, &fh);
    if (r.bones.empty()) {
        r.add("frame", look("glowframe", fw, fh, {{"color", col}}), 0, 0, 0);
        for (int i = 0; i < 4; ++i) r.add("s" + std::to_string(i), look("icon", 24, 24, {{"icon", "star"}}), 0, 0, 1);
    }
    m.duration = 60;
    m.track("frame") = {kf(0, 0, 0, 1.0, 255, 0, "inOutSine"), kf(30, 0, 0, 1.05, 170, 0, "inOutSine"),
                        kf(60, 0, 0, 1.0, 255)};
    // The stars sit 12 in from the frame's edges, half their own size of 24: the default frame
    // puts them 34 and 38 from the centre. The corners below run clockwise from the top left.
    const double hx = fw / 2.0 - 12, hy = fh / 2.0 - 12;
    const double cx[4] = {-hx, hx, hx, -hx}, cy[4] = {hy, hy, -hy, -hy};
    for (int i = 0; i < 4; ++i) {
        // The starts are 2, 14, 26 and 38, and the last star is gone at 38 + 20 = 58, just inside
        // the 60 frames. The 2 keeps the first star's second key off frame 0.
        const int t = 2 + i * 12;  // the corners take turns within the loop
        m.track("s" + std::to_string(i)) = {kf(0, cx[i], cy[i], 0.2, 0), kf(t, cx[i], cy[i], 0.2, 0, 0, "outQuad"),
                                            kf(t + 10, cx[i], cy[i], 1.0, 255, 60, "inQuad"),
                                            kf(t + 20, cx[i], cy[i], 0.2, 0, 120), kf(60, cx[i], cy[i], 0.2, 0)};
    }
}

void sparkle(Rig& r, const Entry& e, Movement& m) {
    // The flag has to be set before this call, as it picks the whole look. The two looks have
    // different bones and just the first call adds bones, so the movements of one entry need to be
    // of one kind.
    if (m.loop) {
        markLoop(r, e, m);
        return;
    }
    std::string col = e.get("color", "yellow");
    if (r.bones.empty()) {
        r.add("ring", look("ring", 120, 120, {{"color", col}}), 0, 0, 0);
        for (int i = 0; i < 4; ++i) r.add("s" + std::to_string(i), look("icon", 26, 26, {{"icon", "star"}}), 0, 0, 1);
    }
    m.duration = 22;
    m.track("ring") = {kf(0, 0, 0, 0.2, 255), kf(22, 0, 0, 1.2, 0)};
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2 + M_PI / 4;
        m.track("s" + std::to_string(i)) = {kf(0, 0, 0, 0.3, 255), kf(14, 50 * std::cos(a), 50 * std::sin(a), 1.0, 255, 90),
                                            kf(22, 60 * std::cos(a), 60 * std::sin(a), 0.5, 0, 180)};
    }
}

// Also the fallback for a style makeArmature doesn't know. Looping and one-shot movements use the
// same three bones here, so one entry can hold both.
void pop(Rig& r, const Entry& e, Movement& m) {
    if (r.bones.empty()) {
        r.add("rays", look("glow", 220, 220, {{"color", e.get("color", "yellow")}, {"rays", "12"}}), 0, 0, 0);
        std::string style = e.get("part", "icon");
        int s = e.getInt("partsize", 110);
        Entry lk = look(style, s, s, {{"icon", e.get("icon", "gift")}, {"text", e.get("text")}, {"color", e.get("partcolor", "green")}});
        int pw = 0, ph = 0;
        // A "partdim" replaces the square size just when both numbers parse; "120" alone or an
        // empty value leaves partsize by partsize.
        if (std::sscanf(e.get("partdim").c_str(), "%dx%d", &pw, &ph) == 2) lk.kv["size"] = e.get("partdim");
        r.add("item", lk, 0, 0, 1);
        r.add("twinkle", look("icon", 30, 30, {{"icon", "star"}}), 40, 40, 2);
    }
    bool loop = m.loop;
    m.duration = loop ? 80 : 50;
    if (loop) {
        m.track("item") = {kf(0, 0, 0, 1, 255, 0, "inOutSine"), kf(40, 0, 6, 1.06, 255, 0, "inOutSine"), kf(80, 0, 0, 1, 255)};
        m.track("rays") = {kf(0, 0, 0, 0.9, 160, 0, "linear"), kf(80, 0, 0, 0.9, 160, 90)};
        m.track("twinkle") = {kf(0, 40, 40, 0.2, 0), kf(20, 40, 40, 1, 255, 90), kf(40, 40, 40, 0.2, 0, 180), kf(80, 40, 40, 0.2, 0)};
    } else {
        m.track("item") = {kf(0, 0, 0, 0, 0), kf(12, 0, 0, 1.25, 255, 0, "inOutQuad"), kf(20, 0, 0, 1.0, 255), kf(42, 0, 0, 1.0, 255),
                           kf(50, 0, 20, 0.9, 0)};
        m.track("rays") = {kf(0, 0, 0, 0.2, 0), kf(12, 0, 0, 1.0, 220, 0, "linear"), kf(50, 0, 0, 1.2, 0, 90)};
        m.track("twinkle") = {kf(0, 40, 40, 0.2, 0), kf(16, 40, 40, 0.2, 0), kf(26, 46, 46, 1, 255, 90), kf(40, 50, 50, 0.3, 0, 180)};
    }
}

void spinner(Rig& r, const Entry&, Movement& m) {
    if (r.bones.empty()) {
        for (int i = 0; i < 3; ++i) r.add("dot" + std::to_string(i), look("dot", 26, 26, {{"text", " "}, {"color", i == 0 ? "orange" : i == 1 ? "green" : "sky"}}), -40 + i * 40, 0, i);
        r.add("ovix", look("ovix", 90, 96, {}), 0, 50, 3);
    }
    m.duration = 60;
    m.loop = true;
    for (int i = 0; i < 3; ++i) {
        double x = -40 + i * 40;
        // The dots hop 10 frames apart. The + 1 keeps dot 0's second key off frame 0, and dot 2
        // lands at 20 + 24 = 44, which leaves the three at rest until 60.
        int t = i * 10;
        m.track("dot" + std::to_string(i)) = {kf(0, x, 0, 1, 255, 0, "outQuad"), kf(t + 1, x, 0, 1, 255, 0, "outQuad"),
                                              kf(t + 12, x, 22, 1.2, 255, 0, "inQuad"), kf(t + 24, x, 0, 1, 255), kf(60, x, 0, 1, 255)};
    }
    m.track("ovix") = {kf(0, 0, 50, 1, 255, -6, "inOutSine"), kf(30, 0, 56, 1, 255, 6, "inOutSine"), kf(60, 0, 50, 1, 255, -6)};
}

void buttonRig(Rig& r, const Entry& e, Movement& m) {
    if (r.bones.empty()) {
        int bw = e.getInt("bw", 300), bh = e.getInt("bh", 110);
        r.add("glow", look("glow", bw + 80, bh + 60, {{"color", "yellow"}}), 0, 0, 0);
        r.add("button", look("button", bw, bh, {{"text", e.get("text", "START")}, {"color", e.get("partcolor", "green")}}), 0, 0, 1);
        r.add("shine", look("glow", 60, bh, {{"color", "white"}}), -bw / 2, 0, 2);
    }
    m.duration = 90;
    m.loop = true;
    // Read again because later calls skip the block above but still need the width for the shine;
    // the two defaults have to agree.
    int bw = e.getInt("bw", 300);
    m.track("button") = {kf(0, 0, 0, 1, 255, 0, "inOutSine"), kf(45, 0, 0, 1.06, 255, 0, "inOutSine"), kf(90, 0, 0, 1, 255)};
    m.track("glow") = {kf(0, 0, 0, 0.9, 100, 0, "inOutSine"), kf(45, 0, 0, 1.05, 220, 0, "inOutSine"), kf(90, 0, 0, 0.9, 100)};
    // The shine is 60 wide, so stopping 30 short of each end keeps it on the button: with a width
    // of 300 it runs from -120 to 120. From frame 56 it is unseen, which spaces out the sweeps.
    m.track("shine") = {kf(0, -bw / 2.0 + 30, 0, 1, 0, 0, "linear"), kf(20, -bw / 2.0 + 30, 0, 1, 180, 0, "linear"),
                        kf(50, bw / 2.0 - 30, 0, 1, 180), kf(56, bw / 2.0 - 30, 0, 1, 0), kf(90, bw / 2.0 - 30, 0, 1, 0)};
}

// Reads "X,Y" into x and y; leaves them as they are when the value is missing or malformed.
void pointOf(const Entry& e, const char* key, double& x, double& y) {
    // Parsed into locals first, so that "10" alone doesn't change x and leave y.
    double a = 0, b = 0;
    if (std::sscanf(e.get(key).c_str(), "%lf,%lf", &a, &b) == 2) {
        x = a;
        y = b;
    }
}

// A title ribbon with rays, an optional row of stars and an optional mascot. Where each part
// sits is data ("ribbon", "stars", "ovix" as X,Y from the animation's origin) because every
// result panel places the animation among its own labels.
void banner(Rig& r, const Entry& e, Movement& m) {
    double rx = 0, ry = 0, sx = 0, sy = 80, ox = 0, oy = -130;
    pointOf(e, "ribbon", rx, ry);
    pointOf(e, "stars", sx, sy);
    pointOf(e, "ovix", ox, oy);
    // The word "none" isn't a point, so the parse above leaves sx and sy at their defaults, and
    // this flag is what turns the row off.
    bool stars = e.get("stars") != "none";
    int rw = e.getInt("ribbonw", 440), rh = e.getInt("ribbonh", 120);
    int raysW = e.getInt("raysw", 420), raysH = e.getInt("raysh", 420);
    int ovixW = e.getInt("ovixw", 150);
    if (r.bones.empty()) {
        r.add("rays", look("glow", raysW, raysH, {{"color", e.get("color", "yellow")}, {"rays", "16"}}), rx, ry + 20, 0);
        r.add("ribbon", look("ribbon", rw, rh, {{"text", e.get("text", "WELL DONE!")}, {"color", e.get("partcolor", "red")}}), rx, ry, 2);
        if (stars)
            for (int i = 0; i < 3; ++i)
                r.add("star" + std::to_string(i), look("icon", 70, 70, {{"icon", e.get("icon", "star")}}), sx - 90 + i * 90, sy, 1);
        if (!e.get("mascot").empty())
            r.add("ovix", look("ovix", ovixW, ovixW * 16 / 15, {{"mood", e.get("mascot")}}), ox, oy, 3);
    }
    m.duration = 80;
    m.track("ribbon") = {kf(0, rx, ry, 0.0, 0), kf(14, rx, ry, 1.15, 255, 0, "inOutQuad"), kf(22, rx, ry, 1.0, 255), kf(80, rx, ry, 1.0, 255)};
    m.track("rays") = {kf(0, rx, ry + 20, 0.3, 0, 0, "linear"), kf(16, rx, ry + 20, 1.0, 200, 20, "linear"), kf(80, rx, ry + 20, 1.1, 0, 90)};
    if (stars)
        for (int i = 0; i < 3; ++i) {
            int t = 14 + i * 8;
            // The middle star arcs away from the ribbon, whichever side of it the row sits on.
            double lift = sy < ry ? -20 : 20;
            double x = sx - 90 + i * 90, y = i == 1 ? sy + lift : sy;
            m.track("star" + std::to_string(i)) = {kf(0, x, sy, 0, 0), kf(t, x, sy, 0, 0), kf(t + 10, x, y, 1.2, 255, 0),
                                                   kf(t + 16, x, y, 1.0, 255), kf(80, x, y, 1.0, 255)};
        }
    // The mascot is optional, so its track is added just if its bone is there. It slides up 130
    // into place, from -260 to -130 with the defaults.
    for (const auto& b : r.bones)
        if (b.name == "ovix")
            m.track("ovix") = {kf(0, ox, oy - 130, 1, 0), kf(20, ox, oy, 1, 255, 0, "outQuad"), kf(40, ox, oy + 10, 1, 255),
                               kf(80, ox, oy, 1, 255)};
}

// The fever look stands on both screen edges, centred on the edge, so only its inner half shows:
// a tall warm glow with flames rising on either side of its centre line, looping for as long
// as the fever lasts.
void edgeFire(Rig& r, const Entry& e, Movement& m) {
    const int flames = 6, cycle = 120;
    double half = r.h / 2.0;
    if (r.bones.empty()) {
        r.add("glow", look("glow", r.w, r.h, {{"color", e.get("color", "orange")}}), 0, 0, 0);
        r.add("core", look("glow", r.w / 2, r.h * 3 / 4, {{"color", "yellow"}}), 0, 0, 1);
        for (int i = 0; i < flames; ++i)
            r.add("flame" + std::to_string(i), look("icon", 56, 56, {{"icon", "fire"}}), 0, 0, 2);
    }
    m.duration = cycle;
    m.loop = true;
    m.track("glow") = {kf(0, 0, 0, 1.0, 170, 0, "inOutSine"), kf(cycle / 2, 0, 0, 1.08, 240, 0, "inOutSine"),
                       kf(cycle, 0, 0, 1.0, 170)};
    m.track("core") = {kf(0, 0, 0, 1.0, 200, 0, "inOutSine"), kf(cycle / 4, 0, 0, 0.9, 140, 0, "inOutSine"),
                       kf(cycle / 2, 0, 0, 1.0, 200, 0, "inOutSine"), kf(cycle * 3 / 4, 0, 0, 0.9, 140, 0, "inOutSine"),
                       kf(cycle, 0, 0, 1.0, 200)};
    for (int i = 0; i < flames; ++i) {
        double x = (i % 2 ? -1 : 1) * (26 + (i % 3) * 12);
        double phase = static_cast<double>(i) / flames;
        // Gives this flame's key at a frame of the loop. u is the progress from bottom to top, 0
        // to 1, starting at the flame's own phase. Opacity follows a half sine, 0 at both ends and
        // full in the middle, and the three sways also end at 0, so the wrap from 1 to 0 doesn't
        // show.
        auto at = [&](int f) {
            double u = std::fmod(phase + static_cast<double>(f) / cycle, 1.0);
            double sway = 8 * std::sin(u * 6 * M_PI);
            return kf(f, x + sway, -half * 0.9 + u * half * 1.8, 0.7 + 0.5 * std::sin(u * M_PI), 255 * std::sin(u * M_PI), 0, "linear");
        };
        std::vector<Key> keys;
        // The frame at which u passes 1: flame 1 starts at 1/6 and wraps at 100, while flame 0
        // wraps at 120, the end of the loop.
        int wrap = static_cast<int>(std::lround((1.0 - phase) * cycle));
        for (int f = 0; f <= cycle; f += 10) {
            // Without the extra key at wrap - 1 the flame would slide down visibly between two
            // regular keys. Flame 1 gets keys at 90, 99, 100 and 110. A wrap that falls on a
            // regular step is left to the push below, so that frame isn't stored twice.
            if (f > 0 && wrap > f - 10 && wrap <= f) {  // jump back to the bottom while unseen
                keys.push_back(at(wrap - 1));
                if (wrap < f) keys.push_back(at(wrap));
            }
            keys.push_back(at(f));
        }
        m.track("flame" + std::to_string(i)) = keys;
    }
}

// A light sweep over a button the screen draws itself: a soft streak crosses the button now and
// then and two twinkles blink at its corners. Nothing here covers the button's caption for long.
void shineRig(Rig& r, const Entry&, Movement& m) {
    double hw = r.w / 2.0, hh = r.h / 2.0;
    if (r.bones.empty()) {
        r.add("streak", look("glow", 56, r.h, {{"color", "white"}}), -hw, 0, 1);
        r.add("twinkle0", look("icon", 30, 30, {{"icon", "star"}}), hw - 20, hh - 12, 2);
        r.add("twinkle1", look("icon", 24, 24, {{"icon", "star"}}), -hw + 24, -hh + 14, 2);
    }
    m.duration = 120;
    m.loop = true;
    // The sweep takes 48 of the 120 frames. The streak fades in and out while standing still, 25
    // from either end, and spends the rest of the loop unseen.
    m.track("streak") = {kf(0, -hw + 25, 0, 1, 0, 0, "linear"), kf(8, -hw + 25, 0, 1, 170, 0, "linear"),
                         kf(40, hw - 25, 0, 1, 170, 0, "linear"), kf(48, hw - 25, 0, 1, 0, 0, "linear"), kf(120, hw - 25, 0, 1, 0)};
    // This twinkle starts at 40, as the streak arrives on its side, and ends at 64; the other runs
    // from 70 to 94, so they don't overlap.
    m.track("twinkle0") = {kf(0, hw - 20, hh - 12, 0.2, 0), kf(40, hw - 20, hh - 12, 0.2, 0), kf(52, hw - 20, hh - 12, 1.0, 255, 90),
                           kf(64, hw - 20, hh - 12, 0.2, 0, 180), kf(120, hw - 20, hh - 12, 0.2, 0)};
    m.track("twinkle1") = {kf(0, -hw + 24, -hh + 14, 0.2, 0), kf(70, -hw + 24, -hh + 14, 0.2, 0),
                           kf(82, -hw + 24, -hh + 14, 1.0, 255, 90), kf(94, -hw + 24, -hh + 14, 0.2, 0, 180),
                           kf(120, -hw + 24, -hh + 14, 0.2, 0)};
}

void butterfly(Rig& r, const Entry& e, Movement& m) {
    if (r.bones.empty()) {
        r.add("critter", look("emoji", 60, 60, {{"emoji", e.get("emoji", "\xF0\x9F\xA6\x8B")}}), 0, 0, 1);
    }
    m.duration = 240;
    m.loop = true;
    m.track("critter") = {kf(0, -40, 0, 1, 255, -8, "inOutSine"), kf(60, 0, 24, 1, 255, 6, "inOutSine"),
                          kf(120, 40, 0, 1, 255, -8, "inOutSine"), kf(180, 0, -16, 1, 255, 6, "inOutSine"),
                          kf(240, -40, 0, 1, 255, -8)};
}


// ---- the ten-level challenge --------------------------------------------------------------

// The entry dialog's headline: the "10 LEVELS" ribbon over turning rays, the mascot hopping with
// a challenge scroll, and the day clock ringing now and then. The animation's origin sits left of
// the panel's middle, so ribbon and clock are shifted right of it.
void tenLvIntro(Rig& r, const Entry& e, Movement& m) {
    const double rx = 75, ry = 88;
    if (r.bones.empty()) {
        r.add("rays", look("glow", 380, 250, {{"color", e.get("color", "pink")}, {"rays", "14"}}), rx, 20, 0);
        r.add("ribbon", look("ribbon", 330, 92, {{"text", e.get("text", "10 LEVELS")}, {"color", "purple"}}), rx, ry, 4);
        r.add("ovix", look("ovix", 128, 136, {{"mood", "1"}}), -40, -62, 2);
        r.add("prop", look("icon", 74, 74, {{"icon", "scroll-ten"}}), 14, -86, 3);
        r.add("clock", look("clock24", 118, 118, {{"color", "purple"}}), 190, -58, 2);
        r.add("tw0", look("icon", 30, 30, {{"icon", "star"}}), -120, 60, 5);
        r.add("tw1", look("icon", 24, 24, {{"icon", "star"}}), 250, 40, 5);
    }
    m.duration = 120;
    m.loop = true;
    m.track("rays") = {kf(0, rx, 20, 1.0, 150, 0, "linear"), kf(120, rx, 20, 1.0, 150, 60)};
    m.track("ribbon") = {kf(0, rx, ry, 1.0, 255, 0, "inOutSine"), kf(60, rx, ry, 1.04, 255, 0, "inOutSine"),
                         kf(120, rx, ry, 1.0, 255)};
    // Two hops, 16 and then 10 high with the tilt reversed, then rest from 60 to 120, which is
    // when the clock rings. The mascot and its scroll share this so they leave and land on the
    // same frames. The x and y passed must be the bones' resting places.
    auto hop = [&](const char* bone, double x, double y, double tilt) {
        m.track(bone) = {kf(0, x, y, 1, 255, 0, "outQuad"), kf(15, x, y + 16, 1, 255, tilt, "inQuad"),
                         kf(30, x, y, 1, 255, 0, "outQuad"), kf(45, x, y + 10, 1, 255, -tilt, "inQuad"),
                         kf(60, x, y, 1, 255, 0), kf(120, x, y, 1, 255, 0)};
    };
    hop("ovix", -40, -62, 4);
    hop("prop", 14, -86, -10);
    m.track("clock") = {kf(0, 190, -58, 1, 255, 0, "linear"), kf(70, 190, -58, 1, 255, 0, "linear"),
                        kf(74, 190, -58, 1.04, 255, -8, "linear"), kf(78, 190, -58, 1.04, 255, 8, "linear"),
                        kf(82, 190, -58, 1.04, 255, -8, "linear"), kf(86, 190, -58, 1.04, 255, 8, "linear"),
                        kf(90, 190, -58, 1, 255, 0), kf(120, 190, -58, 1, 255, 0)};
    m.track("tw0") = {kf(0, -120, 60, 0.2, 0), kf(20, -120, 60, 1, 255, 90), kf(40, -120, 60, 0.2, 0, 180),
                      kf(120, -120, 60, 0.2, 0)};
    m.track("tw1") = {kf(0, 250, 40, 0.2, 0), kf(60, 250, 40, 0.2, 0), kf(80, 250, 40, 1, 255, 90),
                      kf(100, 250, 40, 0.2, 0, 180), kf(120, 250, 40, 0.2, 0)};
}

// The gift sack opening: it pops up and shakes, bursts in a flash, and its treasure flies out
// over turning golden rays. It plays once and ends empty, for the reward reveal to take over.
void bagOpen(Rig& r, const Entry&, Movement& m) {
    struct Loot {
        const char* icon;
        int size;
        double x, y;
    };
    static const Loot loot[] = {{"coinstack", 84, -120, 70}, {"gempile", 84, 122, 84}, {"scroll-ten", 88, 0, 140},
                                {"star", 60, -150, -60}, {"coin", 56, 150, -50}};
    if (r.bones.empty()) {
        r.add("rays", look("glow", r.w, r.h, {{"color", "yellow"}, {"rays", "16"}}), 0, 0, 0);
        r.add("sack", look("sack", 170, 182, {{"ready", "1"}}), 0, 0, 2);
        r.add("flash", look("glow", 280, 280, {{"color", "white"}}), 0, 10, 3);
        int i = 0;
        for (const Loot& l : loot) r.add("loot" + std::to_string(i++), look("icon", l.size, l.size, {{"icon", l.icon}}), 0, 0, 4);
    }
    m.duration = 110;
    // The movement plays once by itself, but an entry that lists it under "loop" still turns
    // looping back on in makeArmature after this call.
    m.loop = false;
    // The sack swells to its largest at 40 and is gone at 50. The flash is brightest at 44, which
    // covers the change to the loot that starts to leave at 40.
    m.track("sack") = {kf(0, 0, -20, 0.5, 0, 0, "outQuad"), kf(12, 0, 0, 1.0, 255, 0, "linear"),
                       kf(18, 0, 0, 1.0, 255, -7, "linear"), kf(24, 0, 0, 1.0, 255, 7, "linear"),
                       kf(30, 0, 0, 1.02, 255, -9, "linear"), kf(36, 0, 0, 1.04, 255, 9, "linear"),
                       kf(40, 0, 0, 1.15, 255, 0, "outQuad"), kf(50, 0, 10, 0.85, 0, 0)};
    m.track("flash") = {kf(0, 0, 10, 0.4, 0), kf(38, 0, 10, 0.4, 0, 0, "outQuad"), kf(44, 0, 10, 1.2, 255, 0, "outQuad"),
                        kf(70, 0, 10, 1.8, 0)};
    m.track("rays") = {kf(0, 0, 0, 0.4, 0, 0, "outQuad"), kf(40, 0, 0, 0.6, 120, 20, "outQuad"),
                       kf(56, 0, 0, 1.1, 235, 40, "linear"), kf(96, 0, 0, 1.15, 200, 90, "linear"),
                       kf(110, 0, 0, 1.2, 0, 105)};
    int i = 0;
    for (const Loot& l : loot) {
        // The pieces leave 3 frames apart, from 40 to 52, and the last lands at 74. If rows are
        // added, t + 22 has to stay below 98, where the shared fade starts. A piece first swings
        // 40 above its place: the coinstack passes (-84, 110) on its way to (-120, 70).
        const int t = 40 + i * 3;
        m.track("loot" + std::to_string(i)) = {kf(0, 0, 0, 0.2, 0), kf(t, 0, 0, 0.2, 0, 0, "outQuad"),
                                               kf(t + 12, l.x * 0.7, l.y + 40, 1.15, 255, 0, "inOutQuad"),
                                               kf(t + 22, l.x, l.y, 1.0, 255, 0, "inOutSine"),
                                               kf(98, l.x, l.y + 8, 1.0, 255), kf(110, l.x, l.y + 20, 0.9, 0)};
        ++i;
    }
}
}  // namespace

// Returns false if a write reports failure, but still attempts the remaining files.
bool makeArmature(Output& out, const Entry& e) {
    std::string path = e.path;
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    // Takes the file name without its last 11 characters. With no slash in the path, npos + 1
    // wraps to 0, so the name starts at the beginning and the count still comes out as size - 11.
    std::string stem = path.substr(slash + 1, path.size() - slash - 1 - 11);
    Rig rig;
    e.size(rig.w, rig.h);
    std::string style = e.get("style", "pop");
    // The order matters: lock and mascot choose their motion by a name's position in this list.
    std::vector<std::string> moves = split(e.get("moves", stem + "_0"));
    std::vector<std::string> loops = split(e.get("loop"));
    std::set<std::string> loopSet(loops.begin(), loops.end());
    std::vector<std::string> once = split(e.get("once"));
    std::set<std::string> noLoop(once.begin(), once.end());
    int index = 0;
    for (const auto& name : moves) {
        Movement m;
        m.name = name;
        // sparkle and pop read this flag to choose their tracks, so it has to be set before the
        // call.
        m.loop = loopSet.count(name) > 0;
        if (style == "burst") burst(rig, e, m);
        else if (style == "meteor") meteor(rig, e, m);
        else if (style == "shovel") shovel(rig, e, m);
        else if (style == "icebreak") iceBreak(rig, e, m);
        else if (style == "hitstar") hitStar(rig, e, m);
        else if (style == "words") words(rig, e, m);
        else if (style == "lock") lockRig(rig, e, m, index);
        else if (style == "glow") glowRig(rig, e, m);
        else if (style == "neon") neonRig(rig, e, m);
        else if (style == "cloud") cloudRig(rig, e, m);
        else if (style == "fog") fogRig(rig, e, m);
        else if (style == "mascot") mascot(rig, e, m, index);
        else if (style == "sparkle") sparkle(rig, e, m);
        else if (style == "spinner") spinner(rig, e, m);
        else if (style == "button") buttonRig(rig, e, m);
        else if (style == "banner") banner(rig, e, m);
        else if (style == "critter") butterfly(rig, e, m);
        else if (style == "edgefire") edgeFire(rig, e, m);
        else if (style == "shine") shineRig(rig, e, m);
        else if (style == "tenlvintro") tenLvIntro(rig, e, m);
        else if (style == "bagopen") bagOpen(rig, e, m);
        else pop(rig, e, m);
        // Applied again because a rig may have overwritten the flag. "once" comes last and wins,
        // so it can stop a style that loops by itself, such as glow, and a name in both lists
        // doesn't loop.
        if (loopSet.count(name)) m.loop = true;
        if (noLoop.count(name)) m.loop = false;
        rig.moves.push_back(std::move(m));
        ++index;
    }

    Json::Value doc;
    doc["name"] = e.get("name", stem);  // the armature a screen creates may differ from the file
    doc["size"].append(rig.w);
    doc["size"].append(rig.h);
    std::vector<std::string> sheets = split(e.get("sheets"));
    doc["sheets"] = Json::arrayValue;
    for (const auto& s : sheets) doc["sheets"].append(s);
    bool ok = true;
    for (const auto& b : rig.bones) {
        Json::Value jb;
        jb["name"] = b.name;
        if (!b.parent.empty()) jb["parent"] = b.parent;
        if (!b.part.empty()) {
            // The JSON names the picture relative to its own folder, while the write needs the
            // folder in front. Bone "rays" of stem "win" becomes "win/rays.png".
            std::string rel = stem + "/" + b.part + ".png";
            jb["image"] = rel;
            Entry lk = b.look;
            lk.path = folder + rel;
            auto c = drawImage(lk);
            // The write stands left of the && so that it runs even after an earlier failure;
            // swapped round, one bad image would skip the rest.
            ok = out.writeImage(lk.path, *c) && ok;
        }
        jb["pivot"].append(b.px);
        jb["pivot"].append(b.py);
        jb["x"] = b.x;
        jb["y"] = b.y;
        jb["z"] = b.z;
        if (b.opacity != 255) jb["opacity"] = b.opacity;
        doc["bones"].append(jb);
    }
    for (const auto& m : rig.moves) {
        Json::Value jm;
        jm["name"] = m.name;
        jm["duration"] = m.duration;
        jm["loop"] = m.loop;
        jm["bones"] = Json::objectValue;
        for (const auto& t : m.tracks) {
            Json::Value keys(Json::arrayValue);
            for (const auto& k : t.second) {
                Json::Value jk;
                jk["frame"] = k.frame;
                // Skips unset channels and rounds to two decimals, so a height of 26.5968 is
                // stored as 26.6.
                auto put = [&](const char* n, double v) {
                    if (!std::isnan(v)) jk[n] = std::round(v * 100) / 100;
                };
                put("x", k.x);
                put("y", k.y);
                put("scaleX", k.sx);
                put("scaleY", k.sy);
                put("rotation", k.rot);
                put("opacity", k.op);
                // Linear and unset both leave the key without an easing, while kf's default
                // outQuad is written out.
                if (!k.easing.empty() && k.easing != "linear") jk["easing"] = k.easing;
                if (!k.image.empty()) jk["image"] = k.image;
                if (k.visible >= 0) jk["visible"] = k.visible == 1;
                keys.append(jk);
            }
            jm["bones"][t.first] = keys;
        }
        jm["events"] = Json::arrayValue;
        for (const auto& ev : m.events) {
            // Events at or past the duration are dropped: in a 120 frame movement, 119 passes and
            // 120 doesn't.
            if (ev.first >= m.duration) continue;
            Json::Value je;
            je["frame"] = ev.first;
            je["name"] = ev.second;
            jm["events"].append(je);
        }
        doc["movements"].append(jm);
    }
    Json::StreamWriterBuilder wb;
    wb["indentation"] = " ";
    // The document is written even if an image failed; the result is still false then.
    return out.writePlain(path, Json::writeString(wb, doc)) && ok;
}

}  // namespace art
