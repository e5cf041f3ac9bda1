#include "MapArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "Icons.h"

namespace art {

namespace {

struct Land {
    Rgb top, bottom, ground, groundDark, path;
    const char* deco;
};

const Land& land(int index) {
    static const Land lands[] = {
        {hex(0xBDF0FF), hex(0x9BE48A), hex(0x7ED36B), hex(0x4FAE4B), hex(0xFFE6A8), "\xF0\x9F\x8C\xB3"},
        {hex(0x7DDCFF), hex(0xFFE8B0), hex(0xFFDC8C), hex(0xE8B560), hex(0xFFF6DE), "\xF0\x9F\x8C\xB4"},
        {hex(0xA6EBD0), hex(0x6CCB8A), hex(0x4DB46E), hex(0x2F8C55), hex(0xF3D9A4), "\xF0\x9F\x8C\xB2"},
        {hex(0xFFD3EC), hex(0xFFB3D9), hex(0xFF9BC8), hex(0xD978C8), hex(0xFFF0F8), "\xF0\x9F\x8D\xAD"},
        {hex(0xDDF3FF), hex(0xBFE4F7), hex(0xFFFFFF), hex(0xB5D8EE), hex(0xE3F1FA), "\xE2\x9B\x84"},
        {hex(0xFFE2B0), hex(0xF7C77E), hex(0xF4B860), hex(0xD0904A), hex(0xFFF0D0), "\xF0\x9F\x8C\xB5"},
        {hex(0x3B3C8E), hex(0x7E62C9), hex(0x6D5FC0), hex(0x45409A), hex(0xFFE9A0), "\xE2\x9C\xA8"},
        // the ten-level challenge: a sweet dream land of its own
        {hex(0xE7B8FF), hex(0xFFC2E2), hex(0xD99BF0), hex(0xA86BD6), hex(0xFFF3FB), "\xF0\x9F\x8D\xAC"},
    };
    if (index < 1) index = 1;
    return index >= 8 ? lands[7] : lands[index - 1];
}

struct Pt {
    double x, y;
};

uint32_t hashStep(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// The pictures of one map stand on top of each other (the regular chapters 1..7, the two
// challenge pictures 8..9). Where two meet, both draw the same sky colour and the same band of
// clouds straddling the edge, so the chapters run into each other without a straight seam.
bool sameMap(int a, int b) { return a >= 1 && b >= 1 && (a <= 7) == (b <= 7) && b <= 9; }

// The sky colour at the edge between picture `below` and the one above it.
Rgb seamColour(int below) {
    if (!sameMap(below, below + 1)) return land(below).top;
    return mix(land(below).top, land(below + 1).bottom, 0.5);
}

// The cloud band on the edge above picture `below`, drawn with its centre line at `edgeY`.
void seamClouds(Canvas& c, int below, double edgeY) {
    cairo_t* cr = c.cr();
    uint32_t seed = 0x85EBCA6Bu * static_cast<uint32_t>(below + 11);
    auto rnd = [&]() { return (hashStep(seed) & 0xFFFF) / 65536.0; };
    struct Puff {
        double x, y, r;
    };
    std::vector<Puff> puffs;
    for (double x = -30; x < c.width() + 50; x += 44 + rnd() * 10)
        puffs.push_back({x, edgeY + (rnd() - 0.5) * 30, 40 + rnd() * 24});
    // a soft shade under the band, then the band itself, lit from above
    cairo_new_path(cr);
    for (const auto& p : puffs) c.circle(p.x, p.y + 10, p.r);
    c.fill(darker(seamColour(below), 0.25), 0.25);
    cairo_new_path(cr);
    for (const auto& p : puffs) c.circle(p.x, p.y, p.r);
    c.fillVertical(edgeY - 70, edgeY + 70, pal::white, hex(0xDCEFFB));
    cairo_new_path(cr);
    for (const auto& p : puffs) c.circle(p.x - p.r * 0.2, p.y - p.r * 0.35, p.r * 0.45);
    c.fill(pal::white, 0.55);
    cairo_new_path(cr);
}

}  // namespace

std::unique_ptr<Canvas> drawMapPicture(int index, int w, int h, const std::string& positions, bool roadEnds) {
    auto c = std::make_unique<Canvas>(w, h);
    cairo_t* cr = c->cr();
    const Land& L = land(index);
    uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(index + 3);
    auto rnd = [&]() { return (hashStep(seed) & 0xFFFF) / 65536.0; };

    cairo_rectangle(cr, 0, 0, w, h);
    c->fillVertical(0, h, seamColour(index), sameMap(index - 1, index) ? seamColour(index - 1) : L.bottom);
    cairo_new_path(cr);

    // Path points in picture space (y down, as the layout gives them). Without a layout, a
    // gentle zig-zag from the bottom to the top.
    std::vector<Pt> pts;
    std::stringstream ss(positions);
    std::string item;
    while (std::getline(ss, item, ';')) {
        double x, y;
        if (std::sscanf(item.c_str(), "%lf,%lf", &x, &y) == 2) pts.push_back({x, y});
    }
    if (pts.size() < 2) {
        pts.clear();
        int n = 10;
        for (int i = 0; i < n; ++i)
            pts.push_back({w * (0.5 + 0.28 * std::sin(i * 1.3 + index)), h * (1.0 - (i + 0.5) / n)});
    }

    // Islands of ground under the path, with a darker rim.
    for (size_t i = 0; i < pts.size(); i += 1) {
        double cx = pts[i].x + (rnd() - 0.5) * 40, cy = pts[i].y + 20;
        double rx = w * (0.24 + rnd() * 0.08), ry = h / pts.size() * 0.55 + 30;
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, cx, cy + (pass == 0 ? 14 : 0));
            cairo_scale(cr, rx, ry);
            c->circle(0, 0, 1);
            cairo_restore(cr);
            if (pass == 0) c->fill(L.groundDark);
            else c->fillVertical(cy - ry, cy + ry, lighter(L.ground, 0.15), L.ground);
        }
    }
    cairo_new_path(cr);

    // Water or sky gaps get small wavy lines / sparkles.
    for (int i = 0; i < 26; ++i) {
        double x = rnd() * w, y = rnd() * h;
        cairo_new_path(cr);
        if (index == 7) {
            c->star(x, y, 3 + rnd() * 5, 1.5, 4);
            c->fill(pal::white, 0.7);
        } else {
            cairo_move_to(cr, x - 10, y);
            cairo_curve_to(cr, x - 5, y - 5, x, y - 5, x + 5, y);
            c->stroke(pal::white, 2.5, 0.5);
        }
    }
    cairo_new_path(cr);

    // The road: a soft wide band with stepping-stone dots. It enters at the middle of the edge
    // nearest the first level and leaves at the middle of the other, where the next picture's
    // road (and the chapter lock) takes it over.
    double enterY = pts.front().y > h / 2.0 ? h + 40 : -40;
    double leaveY = enterY > 0 ? -40 : h + 40;
    cairo_new_path(cr);
    Pt prev{w / 2.0, enterY};
    cairo_move_to(cr, prev.x, prev.y);
    auto bend = [&](Pt a, Pt b) { cairo_curve_to(cr, a.x, (a.y + b.y) / 2, b.x, (a.y + b.y) / 2, b.x, b.y); };
    for (const auto& p : pts) {
        bend(prev, p);
        prev = p;
    }
    if (!roadEnds) bend(prev, {w / 2.0, leaveY});
    c->stroke(darker(L.path, 0.2), 38, 0.6);
    c->stroke(L.path, 30);
    double dash[] = {1, 22};
    cairo_set_dash(cr, dash, 2, 0);
    c->stroke(pal::white, 8, 0.9);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    // A soft pad under every level button.
    for (const auto& p : pts) {
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y + 22);
        cairo_scale(cr, 46, 16);
        c->circle(0, 0, 1);
        cairo_restore(cr);
        c->fill({0, 0, 0}, 0.14);
        cairo_new_path(cr);
    }

    // How far a point stays from the level buttons and the road between them.
    auto clearance = [&](double x, double y) {
        double best = 1e9;
        for (const auto& p : pts) best = std::min(best, std::hypot(p.x - x, p.y - y) - 20);
        for (size_t k = 1; k < pts.size(); ++k) {
            double dx = pts[k].x - pts[k - 1].x, dy = pts[k].y - pts[k - 1].y;
            double len2 = dx * dx + dy * dy;
            double t = len2 > 0 ? std::clamp(((x - pts[k - 1].x) * dx + (y - pts[k - 1].y) * dy) / len2, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(pts[k - 1].x + t * dx - x, pts[k - 1].y + t * dy - y));
        }
        return best;
    };
    // The chapter's signpost stands near its first level, in the middle of the picture: the side
    // menus cover the strips along the left and right edges.
    const bool fromBottom = pts.front().y > h / 2.0;
    Pt sign{w * 0.3, fromBottom ? h - 170.0 : 170.0};
    double signRoom = -1;
    for (double y = 140; y <= 260; y += 10)
        for (double x = 170; x <= w - 170; x += 10) {
            double room = clearance(x, fromBottom ? h - y : y);
            if (room > signRoom + 0.5) {
                signRoom = room;
                sign = {x, fromBottom ? h - y : y};
            }
        }

    // Trees and props beside the road, kept clear of the level buttons, the signpost and the
    // cloud bands along the edges.
    for (int i = 0; i < 40; ++i) {
        double x = rnd() * w, y = rnd() * h;
        bool clear = clearance(x, y) >= 70 && std::hypot(x - sign.x, y - sign.y) > 70 && y > 80 && y < h - 80;
        if (!clear) continue;
        double s = 44 + rnd() * 30;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y + s * 0.42);
        cairo_scale(cr, s * 0.4, s * 0.1);
        c->circle(0, 0, 1);
        cairo_restore(cr);
        c->fill({0, 0, 0}, 0.12);
        c->emoji(L.deco, x, y, s);
    }
    seamClouds(*c, index, 0);
    if (sameMap(index - 1, index)) seamClouds(*c, index - 1, h);
    char label[16];
    std::snprintf(label, sizeof label, "%d", index >= 8 ? 10 : index);
    double sx = sign.x, sy = sign.y;
    cairo_new_path(cr);
    cairo_rectangle(cr, sx - 4, sy, 8, 56);
    c->fill(hex(0x8B5A2B));
    cairo_new_path(cr);
    c->roundRect(sx - 34, sy - 30, 68, 40, 10);
    c->fillVertical(sy - 30, sy + 10, hex(0xE0A562), hex(0xA8672B));
    c->stroke(hex(0x7A4518), 2.5);
    c->text(label, sx, sy - 10, 26, pal::white, hex(0x7A4518), 2.5);
    return c;
}

}  // namespace art
