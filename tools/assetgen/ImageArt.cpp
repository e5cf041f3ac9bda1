#include "ImageArt.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "DialogArt.h"
#include "TenLvArt.h"
#include "Icons.h"
#include "MapArt.h"
#include "ShopArt.h"
#include "TileArt.h"

namespace art {

namespace {

// Deterministic scatter for decoration, so every run draws the same pictures.
struct Scatter {
    uint32_t s;
    explicit Scatter(uint32_t seed) : s(seed * 2654435761u + 1) {}
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xFFFFFF) / double(0x1000000);
    }
};

void button(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    bool pressed = e.getInt("pressed") != 0;
    bool off = e.getInt("off") != 0;
    Rgb base = colorOf(e, "color", pal::green);
    if (off) base = pal::grey;
    if (pressed) base = darker(base, 0.12);
    double pad = 3, dy = pressed ? h * 0.04 : 0;
    c.glossyBody(pad, pad + dy, w - 2 * pad, h - 2 * pad - dy, (h - 2 * pad) * 0.42, base);
    std::string icon = e.get("icon");
    std::string text = e.get("text");
    double textCx = w / 2;
    double bodyCy = pad + dy + (h - 2 * pad - dy) * 0.46;
    // "texty" lifts icon and caption into the top of the body, leaving the bottom strip to what a
    // screen lays over the button (the start button's progress plate).
    double lift = e.getNum("texty", 0);
    if (lift > 0) bodyCy = pad + dy + (h - 2 * pad - dy) * lift;
    if (!icon.empty() && !text.empty()) {
        double is = lift > 0 ? h * 0.42 : h * 0.62;
        drawIcon(c, icon, pad + h * 0.46, bodyCy, is);
        textCx = (pad + h * 0.8 + w - pad) / 2;
        c.text(text, textCx, bodyCy, h * 0.36, pal::white, darker(base, 0.45), h * 0.045, w - h * 0.95 - 8);
    } else if (!icon.empty()) {
        drawIcon(c, icon, w / 2, bodyCy, h * 0.64);
    } else if (!text.empty()) {
        // "textfrom" keeps the caption right of x, leaving the left part to what a screen lays on
        // the button (the lucky spin's coin and price).
        double from = e.getNum("textfrom", 0);
        if (from > 0) textCx = (from + w - pad) / 2;
        double room = from > 0 ? w - pad - from - 8 : w - h * 0.5;
        c.text(text, textCx, bodyCy, h * 0.4, pal::white, darker(base, 0.45), h * 0.05, room);
    }
}

void roundButton(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb base = colorOf(e, "color", pal::orange);
    if (e.getInt("pressed")) base = darker(base, 0.12);
    double r = std::min(w, h) / 2 - 2;
    c.glossyCircle(w / 2, h / 2, r, base);
    // "icony" (a fraction of the radius, down) and "iconsize" move the icon off the middle: the
    // locked level button keeps its middle for the level number and wears its lock below it.
    std::string icon = e.get("icon");
    if (!icon.empty())
        drawIcon(c, icon, w / 2, h / 2 + r * e.getNum("icony", -0.06), r * e.getNum("iconsize", 1.15));
    std::string text = e.get("text");
    if (!text.empty()) c.text(text, w / 2, h / 2 + r * 0.55, r * 0.42, pal::white, darker(base, 0.45), r * 0.06, r * 1.8);
}

// The plate under a level button with the three empty star slots the button fills in as it is
// won; "slots" gives their offsets from the plate's centre as the screen places the stars
// (x,y with y up; ';' between them).
void starPlate(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    double s = e.getNum("star", 26);
    cairo_new_path(c.cr());
    c.roundRect(4, h * 0.2, w - 8, h * 0.62, h * 0.31);
    c.fill(hex(0x5A3A2A), 0.45);
    cairo_new_path(c.cr());
    std::stringstream ss(e.get("slots", "-34,7;0,-6;34,7"));
    std::string one;
    while (std::getline(ss, one, ';')) {
        double dx = 0, dy = 0;
        if (std::sscanf(one.c_str(), "%lf,%lf", &dx, &dy) == 2) drawIcon(c, "star-empty", w / 2 + dx, h / 2 - dy, s);
    }
}

void squareButton(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb base = colorOf(e, "color", pal::sky);
    if (e.getInt("pressed")) base = darker(base, 0.12);
    c.glossyBody(3, 3, w - 6, h - 6, std::min(w, h) * 0.26, base);
    std::string icon = e.get("icon");
    std::string text = e.get("text");
    double iconCy = text.empty() ? h * 0.46 : h * 0.4;
    if (!icon.empty()) drawIcon(c, icon, w / 2, iconCy, std::min(w, h) * (text.empty() ? 0.64 : 0.52));
    if (!text.empty())
        c.text(text, w / 2, h * 0.76, h * 0.2, pal::white, darker(base, 0.45), h * 0.03, w - 12);
}

void panel(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb edge = colorOf(e, "color", pal::sky);
    double r = std::min(40.0, std::min(w, h) * 0.12);
    double m = std::min(14.0, std::min(w, h) * 0.05);
    c.softShadow(m, m, w - 2 * m, h - 2 * m, r, m * 0.8, 0.35);
    cairo_new_path(c.cr());
    c.roundRect(m, m, w - 2 * m, h - 2 * m, r);
    c.fillVertical(m, h - m, lighter(edge, 0.25), darker(edge, 0.1));
    c.stroke(darker(edge, 0.35), 3);
    cairo_new_path(c.cr());
    double b = std::min(16.0, std::min(w, h) * 0.06);
    c.roundRect(m + b, m + b, w - 2 * (m + b), h - 2 * (m + b), std::max(6.0, r - b));
    c.fillVertical(m + b, h - m - b, pal::cream, hex(0xFBE7C2));
    c.stroke(darker(edge, 0.15), 2, 0.6);
    // Faint polka dots in the panel's colour keep large dialogs from looking empty.
    cairo_save(c.cr());
    cairo_clip_preserve(c.cr());
    cairo_new_path(c.cr());
    for (double y = m + b + 18; y < h - m - b; y += 34)
        for (double x = m + b + 18 + (static_cast<int>(y / 34) % 2) * 17; x < w - m - b; x += 34) c.circle(x, y, 4);
    c.fill(edge, 0.08);
    cairo_restore(c.cr());
    // Dotted stitching along the rim: the panels look crafted rather than empty.
    cairo_new_path(c.cr());
    c.roundRect(m + b * 0.5, m + b * 0.5, w - 2 * m - b, h - 2 * m - b, r - b * 0.5);
    double dash[] = {2, 9};
    cairo_set_dash(c.cr(), dash, 2, 0);
    c.stroke(pal::white, 2.5, 0.6);
    cairo_set_dash(c.cr(), nullptr, 0, 0);
    cairo_new_path(c.cr());
    // "footer" W: a plate set into the bottom rim, for a line the dialog writes there (the quest
    // dialog's countdown), so the text sits on the plate instead of on the frame.
    double fw = e.getNum("footer", 0);
    if (fw > 0) {
        double fh = 34, fy = h - 4 - fh;
        c.softShadow((w - fw) / 2, fy, fw, fh, fh / 2, 3, 0.25);
        cairo_new_path(c.cr());
        c.roundRect((w - fw) / 2, fy, fw, fh, fh / 2);
        c.fillVertical(fy, fy + fh, pal::cream, hex(0xFBE7C2));
        c.stroke(darker(edge, 0.35), 3);
        cairo_new_path(c.cr());
    }
    // A caption printed on the panel beside a control the dialog places there (e.g. the sound switch).
    std::string label = e.get("label");
    double lx = 0, ly = 0;
    if (!label.empty() && std::sscanf(e.get("labelat").c_str(), "%lf,%lf", &lx, &ly) == 2)
        c.text(label, lx, ly, 30, darker(edge, 0.45), pal::white, 2, w * 0.5);
    std::string title = e.get("text");
    if (!title.empty()) {
        double tw = std::min(w * 0.7, c.textWidth(title, 34) + 80);
        double th = 56;
        double tx = (w - tw) / 2, ty = m - 4;
        c.glossyBody(tx, ty, tw, th, 24, colorOf(e, "header", pal::orange));
        c.text(title, w / 2, ty + th * 0.44, 30, pal::white, darker(colorOf(e, "header", pal::orange), 0.45), 3, tw - 30);
    }
}

void inner(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::sand);
    double r = std::min(24.0, std::min(w, h) * 0.25);
    cairo_new_path(c.cr());
    c.roundRect(2, 2, w - 4, h - 4, r);
    c.fillVertical(2, h - 2, darker(col, 0.08), lighter(col, 0.15));
    c.stroke(darker(col, 0.25), 2);
    cairo_new_path(c.cr());
    c.roundRect(4, 4, w - 8, std::min(10.0, h * 0.2), r);
    c.fill(darker(col, 0.18), 0.35);
    cairo_new_path(c.cr());
    // "iconat" X,Y (from the top left) and "iconsize" move the icon off the centre, "mark" prints
    // a sign at "markat": the time plate keeps its clock above and its colon between the digits
    // the dialog writes on it.
    double ix = w / 2, iy = h / 2, isz = std::min(w, h) * 0.7;
    if (std::sscanf(e.get("iconat").c_str(), "%lf,%lf", &ix, &iy) != 2) {
        ix = w / 2;
        iy = h / 2;
    }
    isz = e.getNum("iconsize", isz);
    std::string icon = e.get("icon");
    if (!icon.empty()) drawIcon(c, icon, ix, iy, isz);
    double mx = 0, my = 0;
    std::string mark = e.get("mark");
    if (!mark.empty() && std::sscanf(e.get("markat").c_str(), "%lf,%lf", &mx, &my) == 2)
        c.text(mark, mx, my, 40, pal::white, darker(colorOf(e, "markcolor", pal::sky), 0.3), 3, w);
    std::string text = e.get("text");
    if (!text.empty()) c.text(text, w / 2, h / 2, std::min(h * 0.42, 34.0), colorOf(e, "ink", pal::ink), pal::white, 2, w - 16);
}

void bar(Canvas& c, const Entry& e, bool fillBar) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", fillBar ? pal::green : pal::navy);
    double r = h / 2 - 1;
    cairo_new_path(c.cr());
    c.roundRect(1, 1, w - 2, h - 2, r);
    if (fillBar) {
        c.fillVertical(1, h - 1, lighter(col, 0.35), darker(col, 0.1));
        c.stroke(darker(col, 0.3), 1.5);
        cairo_new_path(c.cr());
        c.roundRect(r * 0.5, h * 0.16, w - r, h * 0.28, h * 0.14);
        c.fill(pal::white, 0.45);
        // diagonal candy stripes
        cairo_save(c.cr());
        cairo_new_path(c.cr());
        c.roundRect(1, 1, w - 2, h - 2, r);
        cairo_clip(c.cr());
        for (double x = -h; x < w + h; x += h * 1.2) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), x, h);
            cairo_line_to(c.cr(), x + h * 0.5, h);
            cairo_line_to(c.cr(), x + h * 1.0, 0);
            cairo_line_to(c.cr(), x + h * 0.5, 0);
            cairo_close_path(c.cr());
            c.fill(pal::white, 0.14);
        }
        cairo_restore(c.cr());
    } else {
        c.fill(darker(col, 0.1), 0.85);
        c.stroke(pal::white, 2.5, 0.9);
        cairo_new_path(c.cr());
        c.roundRect(4, 4, w - 8, h * 0.35, r);
        c.fill({0, 0, 0}, 0.2);
    }
    cairo_new_path(c.cr());
}

void plate(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::navy);
    double alpha = e.getNum("alpha", 0.75);
    // "bodyy" lowers the plate's body inside its picture, for a screen that writes its text
    // below the picture's centre (the power countdown under the currency bar).
    double by = e.getNum("bodyy", 2), bh = h - 2 - by;
    cairo_new_path(c.cr());
    c.roundRect(2, by, w - 4, bh, std::min(bh, w) * 0.45);
    c.fill(col, alpha);
    if (alpha > 0.1) c.stroke(pal::white, 2.5, 0.85);
    cairo_new_path(c.cr());
    std::string icon = e.get("icon");
    if (!icon.empty()) drawIcon(c, icon, h * 0.5, h / 2, h * 0.95);
    // "textat" X and "textwidth" move a caption off the centre, leaving the middle to a label the
    // screen writes there (the start button's spin progress).
    std::string text = e.get("text");
    double tx = e.getNum("textat", w / 2), tw = e.getNum("textwidth", w - 10);
    if (!text.empty()) c.text(text, tx, h / 2, h * e.getNum("textsize", 0.42), pal::white, darker(col, 0.3), 2, tw);
}

void iconImage(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    double s = std::min(w, h);
    std::string badge = e.get("badge");
    if (!badge.empty()) {
        c.glossyCircle(w / 2, h / 2, s / 2 - 2, colorOf(e, "color", pal::sky));
        drawIcon(c, e.get("icon"), w / 2, h / 2, s * 0.66);
    } else {
        drawIcon(c, e.get("icon"), w / 2, h / 2, s * 0.96);
    }
    std::string text = e.get("text");
    if (!text.empty()) c.text(text, w * 0.72, h * 0.8, s * 0.3, pal::white, pal::ink, s * 0.04, w * 0.6);
    if (e.getInt("grey")) {
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_HSL_SATURATION);
        cairo_set_source_rgba(c.cr(), 0.5, 0.5, 0.5, 1);
        cairo_mask_surface(c.cr(), c.surface(), 0, 0);
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    }
}

void ribbon(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::red);
    cairo_t* cr = c.cr();
    double tail = h * 0.45;
    for (int side = -1; side <= 1; side += 2) {
        double x0 = side < 0 ? 2 : w - 2, x1 = side < 0 ? tail * 1.4 : w - tail * 1.4;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, h * 0.3);
        cairo_line_to(cr, x1, h * 0.3);
        cairo_line_to(cr, x1, h - 4);
        cairo_line_to(cr, x0, h - 4);
        cairo_line_to(cr, x0 - side * tail * 0.5, h * 0.3 + (h * 0.7 - 4) / 2);  // the notch points inward
        cairo_close_path(cr);
        c.fill(darker(col, 0.3));
    }
    cairo_new_path(cr);
    c.roundRect(tail, 4, w - 2 * tail, h * 0.78, h * 0.2);
    c.fillVertical(4, h * 0.8, lighter(col, 0.25), col);
    c.stroke(darker(col, 0.35), 2.5);
    cairo_new_path(cr);
    c.text(e.get("text"), w / 2, 4 + h * 0.38, h * 0.42, pal::white, darker(col, 0.45), h * 0.05, w - 2 * tail - 20);
}

void textImage(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::yellow);
    Rgb ol = colorOf(e, "outline", pal::ink);
    std::string text = e.get("text");
    auto nl = text.find('|');
    if (nl == std::string::npos) {
        c.text(text, w / 2, h / 2, h * e.getNum("scale", 0.62), col, ol, h * 0.06, w - 8);
    } else {
        c.text(text.substr(0, nl), w / 2, h * 0.3, h * 0.3, col, ol, h * 0.035, w - 8);
        c.text(text.substr(nl + 1), w / 2, h * 0.72, h * 0.3, col, ol, h * 0.035, w - 8);
    }
}

void glow(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::yellow);
    cairo_new_path(c.cr());
    cairo_save(c.cr());
    cairo_translate(c.cr(), w / 2, h / 2);
    cairo_scale(c.cr(), w / 2, h / 2);
    c.circle(0, 0, 1);
    c.fillRadial(0, 0, 1, lighter(col, 0.6), col, 0.95, 0.0);
    cairo_restore(c.cr());
    cairo_new_path(c.cr());
    if (e.getInt("rays")) {
        int n = e.getInt("rays");
        for (int i = 0; i < n; ++i) {
            double a = i * 2 * M_PI / n;
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), w / 2, h / 2);
            cairo_arc(c.cr(), w / 2, h / 2, std::min(w, h) / 2, a, a + M_PI / n * 0.6);
            cairo_close_path(c.cr());
            c.fillRadial(w / 2, h / 2, std::min(w, h) / 2, pal::white, col, 0.6, 0.0);
        }
        cairo_new_path(c.cr());
    }
}

void dot(Canvas& c, const Entry& e) {
    double s = std::min(c.width(), c.height());
    // A wide dot becomes a pill, so a count such as "99+" stays on its badge.
    if (c.width() > c.height() + 2) c.glossyBody(1, 1, c.width() - 2, c.height() - 2, s / 2 - 1, colorOf(e, "color", pal::red));
    else c.glossyCircle(c.width() / 2.0, c.height() / 2.0, s / 2 - 1, colorOf(e, "color", pal::red));
    std::string text = e.get("text", "!");
    c.text(text, c.width() / 2.0, c.height() / 2.0 - s * 0.04, s * 0.55, pal::white, darker(pal::red), 1, s * 0.8);
}

void dashLine(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::white);
    cairo_new_path(c.cr());
    if (w >= h) {
        cairo_move_to(c.cr(), h / 2, h / 2);
        cairo_line_to(c.cr(), w - h / 2, h / 2);
    } else {
        cairo_move_to(c.cr(), w / 2, w / 2);
        cairo_line_to(c.cr(), w / 2, h - w / 2);
    }
    // "solid" draws one unbroken stroke: a path piece that can be stretched, or a dot when the
    // picture is square.
    const bool solid = e.getInt("solid") != 0;
    double d[] = {std::min(w, h) * 0.9, std::min(w, h) * 0.8};
    if (!solid) cairo_set_dash(c.cr(), d, 2, 0);
    c.stroke(darker(col, 0.3), std::min(w, h) * 0.8);
    c.stroke(col, std::min(w, h) * 0.55);
    cairo_set_dash(c.cr(), nullptr, 0, 0);
    cairo_new_path(c.cr());
}

void logo(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    std::string a = e.get("text", "Pair"), b = e.get("text2", "Burst");
    cairo_new_path(c.cr());
    cairo_save(c.cr());
    cairo_translate(c.cr(), w / 2, h / 2);
    cairo_scale(c.cr(), w * 0.5, h * 0.5);
    c.circle(0, 0, 1);
    c.fillRadial(0, 0, 1, pal::white, pal::white, 0.55, 0.0);
    cairo_restore(c.cr());
    cairo_new_path(c.cr());
    const Rgb cols[] = {pal::red, pal::orange, pal::yellow, pal::green, pal::sky, pal::purple, pal::pink};
    // Each letter its own colour, like candy pieces.
    auto word = [&](const std::string& s, double cy, double size) {
        double total = c.textWidth(s, size);
        double x = w / 2 - total / 2;
        for (size_t i = 0; i < s.size(); ++i) {
            std::string ch(1, s[i]);
            double cw = c.textWidth(ch, size);
            Rgb col = cols[(i + (cy > h / 2 ? 3 : 0)) % 7];
            c.text(ch, x + cw / 2, cy + ((i % 2) ? -size * 0.04 : size * 0.04), size, lighter(col, 0.1), pal::white, size * 0.09);
            x += cw;
        }
    };
    word(a, h * 0.3, h * 0.42);
    word(b, h * 0.72, h * 0.46);
    drawIcon(c, "star", w * 0.88, h * 0.18, h * 0.22);
    drawIcon(c, "star", w * 0.1, h * 0.8, h * 0.16);
}

void lightStreak(Canvas& c, const Entry& e) {
    // Soft sun rays from the top-left corner; two frames alternate the ray set.
    double w = c.width(), h = c.height();
    int phase = e.getInt("phase");
    for (int i = 0; i < 7; ++i) {
        double a = 0.15 + i * 0.2 + phase * 0.1;
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 0, 0);
        cairo_line_to(c.cr(), w * 1.4 * std::cos(a), h * 1.4 * std::sin(a));
        cairo_line_to(c.cr(), w * 1.4 * std::cos(a + 0.07), h * 1.4 * std::sin(a + 0.07));
        cairo_close_path(c.cr());
        c.fillRadial(0, 0, std::max(w, h), pal::white, pal::yellow, 0.45, 0.0);
    }
    cairo_new_path(c.cr());
}

void spinWheel(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    double r = std::min(w, h) / 2 - 4;
    cairo_t* cr = c.cr();
    const Rgb cols[] = {pal::red, pal::yellow, pal::sky, pal::green, pal::purple, pal::orange, pal::pink, pal::teal};
    int n = e.getInt("slices", 8);
    cairo_new_path(cr);
    c.circle(w / 2, h / 2, r);
    c.fill(hex(0xC0392B));
    for (int i = 0; i < n; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2, h / 2);
        double a0 = -M_PI / 2 - M_PI / n + i * 2 * M_PI / n;
        cairo_arc(cr, w / 2, h / 2, r * 0.88, a0, a0 + 2 * M_PI / n);
        cairo_close_path(cr);
        c.fillRadial(w / 2, h / 2, r, lighter(cols[i % 8], 0.5), cols[i % 8]);
        c.stroke(pal::white, 3);
    }
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        cairo_new_path(cr);
        c.circle(w / 2 + r * 0.94 * std::cos(a), h / 2 + r * 0.94 * std::sin(a), r * 0.035);
        c.fill(i % 2 ? pal::yellow : pal::white);
    }
    cairo_new_path(cr);
}

// The wheel's hand: a hub at the picture's centre (placed on the wheel's centre) with its tip
// pointing up at the winning segment; the lower part of the picture stays empty.
void pointer(Canvas& c, const Entry&) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    double r = w * 0.38;
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2, 3);
    cairo_line_to(cr, w / 2 + r * 0.72, h / 2 - r * 0.7);
    cairo_arc(cr, w / 2, h / 2, r, -M_PI / 4, M_PI + M_PI / 4);
    cairo_line_to(cr, w / 2 - r * 0.72, h / 2 - r * 0.7);
    cairo_close_path(cr);
    c.fillVertical(0, h / 2 + r, hex(0xFFF08A), hex(0xFFB300));
    c.stroke(hex(0xB86E00), 3);
    cairo_new_path(cr);
    c.circle(w / 2, h / 2, r * 0.45);
    c.fill(pal::red);
    cairo_new_path(cr);
    c.circle(w / 2 - r * 0.14, h / 2 - r * 0.14, r * 0.14);
    c.fill(pal::white);
    cairo_new_path(cr);
}

// The stamp's box may be smaller than its picture and off its centre ("box" W x H, "at" X,Y from
// the top left): a screen that lands the picture next to a label keeps the ink off the label.
void stamp(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    double bw = w, bh = h, cx = w / 2, cy = h / 2;
    int iw = 0, ih = 0;
    if (std::sscanf(e.get("box").c_str(), "%dx%d", &iw, &ih) == 2 && iw > 0 && ih > 0) {
        bw = iw;
        bh = ih;
    }
    double ax = 0, ay = 0;
    if (std::sscanf(e.get("at").c_str(), "%lf,%lf", &ax, &ay) == 2) {
        cx = ax;
        cy = ay;
    }
    Rgb col = colorOf(e, "color", pal::red);
    cairo_save(c.cr());
    cairo_translate(c.cr(), cx, cy);
    cairo_rotate(c.cr(), -0.25);
    cairo_new_path(c.cr());
    c.roundRect(-bw * 0.46, -bh * 0.4, bw * 0.92, bh * 0.8, bh * 0.14);
    c.fill(pal::white, 0.55);
    cairo_new_path(c.cr());
    c.roundRect(-bw * 0.46, -bh * 0.4, bw * 0.92, bh * 0.8, bh * 0.14);
    c.stroke(col, bh * 0.07);
    cairo_new_path(c.cr());
    c.roundRect(-bw * 0.4, -bh * 0.3, bw * 0.8, bh * 0.6, bh * 0.09);
    c.stroke(col, bh * 0.025);
    c.text(e.get("text", "DONE"), 0, 0, bh * 0.3, col, pal::white, 0, bw * 0.74);
    cairo_restore(c.cr());
}

void calendar(Canvas& c, const Entry&) {
    double w = c.width(), h = c.height();
    cairo_new_path(c.cr());
    c.roundRect(2, 2, w - 4, h - 4, 18);
    c.fill(hex(0xFBE7C2));
    c.stroke(hex(0xE0B878), 2);
    int cols = 4, rows = 2;
    double cw = (w - 20) / cols, ch = (h - 20) / rows;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k) {
            cairo_new_path(c.cr());
            c.roundRect(10 + k * cw + 4, 10 + r * ch + 4, cw - 8, ch - 8, 12);
            c.fillVertical(10 + r * ch, 10 + (r + 1) * ch, pal::white, hex(0xFFF3DA));
            c.stroke(hex(0xE6C48E), 2);
        }
    cairo_new_path(c.cr());
}

void shard(Canvas& c) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.5, 2);
    cairo_line_to(cr, w - 2, h * 0.6);
    cairo_line_to(cr, w * 0.4, h - 2);
    cairo_line_to(cr, 2, h * 0.35);
    cairo_close_path(cr);
    c.fillVertical(0, h, pal::white, hex(0x8ED6F2), 0.95);
    c.stroke(hex(0x5AA6CC), 1.5);
    cairo_new_path(cr);
}

void cloud(Canvas& c) {
    double w = c.width(), h = c.height();
    cairo_new_path(c.cr());
    c.circle(w * 0.3, h * 0.62, h * 0.3);
    c.circle(w * 0.5, h * 0.45, h * 0.38);
    c.circle(w * 0.72, h * 0.6, h * 0.3);
    c.roundRect(w * 0.12, h * 0.55, w * 0.76, h * 0.38, h * 0.19);
    c.fillVertical(0, h, pal::white, hex(0xE3F4FF));
    cairo_new_path(c.cr());
}

// One puff of fog: overlapping round blobs, each opaque in its middle and fading out at its
// rim, so puffs laid cell by cell merge into one soft bank with no straight edge anywhere.
void fogPuff(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::white);
    Rgb shade = hex(0xE4EEF6);
    // Blobs over the middle 70 % of the picture: their opaque cores join into one body that
    // covers a whole board cell once the board scales the puff to 1.3 cells, and their soft rims
    // make the bumpy border.
    const double blobs[][3] = {{0.5, 0.5, 0.32},   {0.32, 0.32, 0.26}, {0.68, 0.32, 0.26}, {0.32, 0.68, 0.26},
                               {0.68, 0.68, 0.26}, {0.5, 0.24, 0.22},  {0.5, 0.76, 0.22},  {0.24, 0.5, 0.22},
                               {0.76, 0.5, 0.22}};
    cairo_t* cr = c.cr();
    for (const auto& b : blobs) {
        double cx = w * b[0], cy = h * b[1], r = std::min(w, h) * b[2];
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        Rgb mid = mix(col, shade, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.7, mid.r, mid.g, mid.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, shade.r, shade.g, shade.b, 0);
        cairo_new_path(cr);
        c.circle(cx, cy, r);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    cairo_new_path(cr);
}

void ring(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::yellow);
    cairo_new_path(c.cr());
    c.circle(w / 2, h / 2, std::min(w, h) / 2 - 6);
    c.stroke(col, 8, 0.5);
    c.stroke(pal::white, 3, 0.9);
    cairo_new_path(c.cr());
}

// The time bar's frame: a clock badge on the left (the time label sits on it) and a rim around
// the bar's window, which stays clear so the fill shows through.
void barFrame(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::blue);
    double badge = e.getNum("badge", h - 2);
    // "window" X, "windowy" Y (from the top) and "windowh": the clear window, which the screen
    // lines up with its fill bar; the badge may hang below the bar.
    double wx = e.getNum("window", badge * 1.3), wy = e.getNum("windowy", h * 0.22), wh = e.getNum("windowh", h * 0.56);
    double rim = std::min(4.0, wy);
    cairo_new_path(c.cr());
    c.roundRect(wx - rim, wy - rim, w - wx - 6 + 2 * rim, wh + 2 * rim, (wh + 2 * rim) / 2);
    c.roundRect(wx, wy, w - wx - 6, wh, wh / 2);
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.fill(pal::white);
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    cairo_new_path(c.cr());
    c.roundRect(wx - rim, wy - rim, w - wx - 6 + 2 * rim, wh + 2 * rim, (wh + 2 * rim) / 2);
    c.stroke(darker(col, 0.2), 2);
    // "badgex": the badge's centre, where the screen writes the time on its white disc.
    double bx = e.getNum("badgex", badge / 2 + 1), by = e.getNum("badgey", h / 2);
    cairo_new_path(c.cr());
    c.glossyCircle(bx, by, badge / 2, col);
    cairo_new_path(c.cr());
    c.circle(bx, by - 1, badge * e.getNum("disc", 0.34));
    c.fill(pal::white, 0.95);
    c.stroke(darker(col, 0.2), 2);
    cairo_new_path(c.cr());
}

// Laid over a round button that is not open yet: a see-through grey dome (the button's own
// picture shows faintly beneath) with a padlock on it, so the slot reads as locked.
void lockCover(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    double r = std::min(w, h) / 2 - 2;
    Rgb col = colorOf(e, "color", hex(0x7D8597));
    cairo_new_path(c.cr());
    c.circle(w / 2, h / 2, r);
    c.fillVertical(h / 2 - r, h / 2 + r, lighter(col, 0.25), darker(col, 0.1), e.getNum("alpha", 0.78));
    c.stroke(darker(col, 0.3), std::max(2.0, r * 0.07));
    cairo_new_path(c.cr());
    cairo_save(c.cr());
    cairo_translate(c.cr(), w / 2, h / 2 - r * 0.45);
    cairo_scale(c.cr(), r * 0.6, r * 0.3);
    c.circle(0, 0, 1);
    cairo_restore(c.cr());
    c.fill(pal::white, 0.3);
    cairo_new_path(c.cr());
    drawIcon(c, "lock", w / 2, h / 2, r * 1.3);
}

// A glowing rounded frame drawn around a tile: the selection and hint marks.
void glowFrame(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::yellow);
    double m = 10, r = std::min(w, h) * 0.2;
    const double widths[] = {18, 12, 8};
    const double alphas[] = {0.25, 0.4, 0.7};
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(c.cr());
        c.roundRect(m, m, w - 2 * m, h - 2 * m, r);
        c.stroke(col, widths[i], alphas[i]);
    }
    cairo_new_path(c.cr());
    c.roundRect(m, m, w - 2 * m, h - 2 * m, r);
    c.stroke(col, 5);
    c.stroke(pal::white, 1.5, 0.9);
    cairo_new_path(c.cr());
}

// A toast's plate: a slim cream pill with a coloured rim; the rim and shadow stay within the
// padding the toast keeps around its text, so a stretched plate still frames its text.
void toast(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb rim = colorOf(e, "color", pal::orange);
    double m = 4, r = (h - 2 * m) / 2;
    c.softShadow(m, m + 2, w - 2 * m, h - 2 * m, r, 3, 0.3);
    cairo_new_path(c.cr());
    c.roundRect(m, m, w - 2 * m, h - 2 * m, r);
    c.fillVertical(m, h - m, pal::cream, hex(0xFBE7C2));
    c.stroke(rim, 4);
    cairo_new_path(c.cr());
    c.roundRect(m + 6, m + 5, w - 2 * m - 12, (h - 2 * m) * 0.32, r * 0.5);
    c.fill(pal::white, 0.45);
    cairo_new_path(c.cr());
}

// The currency bar across the top of the map: a band flush with the screen's top edge, rounded
// below, with a recessed slot behind each icon-count-plus group ("slots" X0-X1,… and "row", the
// groups' centre line measured up from the bar's bottom edge as the screen places them).
void topBar(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::navy);
    double r = h * 0.3;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h - r);
    cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
    cairo_line_to(cr, r, h);
    cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
    cairo_close_path(cr);
    c.fillVertical(0, h, lighter(col, 0.12), darker(col, 0.12));
    c.stroke(pal::white, 3, 0.85);
    cairo_new_path(cr);
    double rowY = h - e.getNum("row", h / 2), sh = e.getNum("slotheight", h * 0.42);
    std::string slots = e.get("slots");
    size_t at = 0;
    while (at < slots.size()) {
        size_t end = slots.find(',', at);
        std::string one = slots.substr(at, end == std::string::npos ? std::string::npos : end - at);
        double x0 = 0, x1 = 0;
        if (std::sscanf(one.c_str(), "%lf-%lf", &x0, &x1) == 2 && x1 > x0) {
            cairo_new_path(cr);
            c.roundRect(x0, rowY - sh / 2, x1 - x0, sh, sh / 2);
            c.fill(darker(col, 0.45), 0.75);
            c.stroke(pal::white, 1.5, 0.3);
            cairo_new_path(cr);
            c.roundRect(x0 + 3, rowY - sh / 2 + 2, x1 - x0 - 6, sh * 0.3, sh * 0.15);
            c.fill({0, 0, 0}, 0.22);
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    cairo_new_path(cr);
}

// Full-screen warning: red glow along the edges, clear in the middle.
void vignette(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::red);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.35, w / 2, h / 2, std::hypot(w, h) / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0.75);
    cairo_set_source(c.cr(), p);
    cairo_paint(c.cr());
    cairo_pattern_destroy(p);
    std::string text = e.get("text");
    if (!text.empty()) c.text(text, w / 2, h * 0.12, h * 0.06, pal::yellow, pal::red, h * 0.006, w * 0.8);
}

}  // namespace

std::unique_ptr<Canvas> drawImage(const Entry& e) {
    int w = 64, h = 64;
    e.size(w, h);
    std::string style = e.get("style", "icon");
    if (style == "map") {
        int mw = w, mh = h;
        return drawMapPicture(e.getInt("index", 1), mw, mh, e.get("positions"), e.getInt("roadends") != 0);
    }
    auto c = std::make_unique<Canvas>(w, h);
    if (drawDialogArt(*c, style, e)) return c;
    if (drawTenLvArt(*c, style, e)) return c;
    if (drawShopImage(*c, style, e)) return c;
    if (style == "button") button(*c, e);
    else if (style == "round") roundButton(*c, e);
    else if (style == "square") squareButton(*c, e);
    else if (style == "panel") panel(*c, e);
    else if (style == "inner") inner(*c, e);
    else if (style == "track") bar(*c, e, false);
    else if (style == "fill") bar(*c, e, true);
    else if (style == "plate") plate(*c, e);
    else if (style == "icon") iconImage(*c, e);
    else if (style == "ribbon") ribbon(*c, e);
    else if (style == "text") textImage(*c, e);
    else if (style == "glow") glow(*c, e);
    else if (style == "dot") dot(*c, e);
    else if (style == "line") dashLine(*c, e);
    else if (style == "logo") logo(*c, e);
    else if (style == "light") lightStreak(*c, e);
    else if (style == "wheel") spinWheel(*c, e);
    else if (style == "pointer") pointer(*c, e);
    else if (style == "stamp") stamp(*c, e);
    else if (style == "calendar") calendar(*c, e);
    else if (style == "ovix") drawOvix(*c, w / 2.0, h * 0.55, std::min(w, h) * 0.95, e.getInt("mood"));
    else if (style == "scene") drawScenery(*c, e.get("theme", "meadow"), e.getInt("variant"));
    else if (style == "barframe") barFrame(*c, e);
    else if (style == "topbar") topBar(*c, e);
    else if (style == "toast") toast(*c, e);
    else if (style == "glowframe") glowFrame(*c, e);
    else if (style == "lockcover") lockCover(*c, e);
    else if (style == "starplate") starPlate(*c, e);
    else if (style == "vignette") vignette(*c, e);
    else if (style == "shard") shard(*c);
    else if (style == "cloud") cloud(*c);
    else if (style == "fogpuff") fogPuff(*c, e);
    else if (style == "ring") ring(*c, e);
    else if (style == "emoji") c->emoji(e.get("emoji"), w / 2.0, h / 2.0, std::min(w, h) * 0.8);
    else if (style == "tile") drawTilePart(*c, e.get("part"), e.get("emoji"));
    else iconImage(*c, e);
    return c;
}

void drawScenery(Canvas& c, const std::string& theme, int variant) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    Scatter rnd(static_cast<uint32_t>(variant * 31 + theme.size()));
    struct Theme {
        const char* name;
        Rgb skyTop, skyBottom, hillA, hillB;
    };
    static const Theme themes[] = {
        {"meadow", hex(0x6FD3FF), hex(0xD8F6FF), hex(0x8EE07A), hex(0x5CC95A)},
        {"beach", hex(0x54C6F0), hex(0xFFF1C9), hex(0xFFE09A), hex(0xF5C56B)},
        {"forest", hex(0x7FD8C8), hex(0xE6FFF4), hex(0x56B870), hex(0x2F8C55)},
        {"candy", hex(0xFFB3D9), hex(0xFFF0F8), hex(0xFF9BC8), hex(0xD978C8)},
        {"snow", hex(0x9FD4F7), hex(0xF4FBFF), hex(0xFFFFFF), hex(0xCFE6F5)},
        {"desert", hex(0xFFC27A), hex(0xFFF2D6), hex(0xF4B860), hex(0xE09A48)},
        {"night", hex(0x2C2F7A), hex(0x7E62C9), hex(0x4E4BA8), hex(0x38348A)},
        {"ten", hex(0x8E5BE8), hex(0xFFB3E0), hex(0xC77DE8), hex(0x9A58D0)},
    };
    const Theme* t = &themes[0];
    for (const auto& th : themes)
        if (theme == th.name) t = &th;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    c.fillVertical(0, h, t->skyTop, t->skyBottom);
    cairo_new_path(cr);
    // sun or moon
    bool night = theme == "night";
    c.circle(w * 0.8, h * 0.12, w * 0.09);
    c.fillRadial(w * 0.8, h * 0.12, w * 0.09, night ? pal::white : hex(0xFFF7B0), night ? hex(0xDDE4FF) : pal::yellow);
    cairo_new_path(cr);
    if (night)
        for (int i = 0; i < 40; ++i) {
            c.star(rnd.next() * w, rnd.next() * h * 0.6, 3 + rnd.next() * 4, 1.5, 4);
            c.fill(pal::white, 0.5 + rnd.next() * 0.5);
            cairo_new_path(cr);
        }
    // clouds
    for (int i = 0; i < 5; ++i) {
        double cx = rnd.next() * w, cy = h * (0.08 + rnd.next() * 0.35), s = w * (0.08 + rnd.next() * 0.06);
        for (int k = 0; k < 4; ++k) c.circle(cx + (k - 1.5) * s * 0.7, cy + (k % 2 ? -s * 0.25 : 0), s * (k % 2 ? 0.6 : 0.45));
        c.fill(pal::white, night ? 0.15 : 0.85);
        cairo_new_path(cr);
    }
    // rolling hills, back to front
    for (int layer = 0; layer < 3; ++layer) {
        double base = h * (0.62 + layer * 0.12);
        Rgb col = mix(t->hillA, t->hillB, layer / 2.0);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, 0, base);
        double phase = rnd.next() * 6;
        for (int x = 0; x <= 20; ++x) {
            double px = w * x / 20.0;
            cairo_line_to(cr, px, base - std::sin(px / w * 5 + phase + layer) * h * 0.03 - h * 0.02);
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        c.fillVertical(base - h * 0.05, h, lighter(col, 0.15), col);
        // a few round trees / shapes on the hill
        for (int k = 0; k < 4; ++k) {
            double tx = rnd.next() * w, ty = base + h * 0.01 + rnd.next() * h * 0.03, ts = w * (0.03 + rnd.next() * 0.025);
            cairo_new_path(cr);
            cairo_rectangle(cr, tx - ts * 0.15, ty - ts * 0.2, ts * 0.3, ts);
            c.fill(hex(0x8B5A2B));
            cairo_new_path(cr);
            c.circle(tx, ty - ts * 0.5, ts);
            c.fill(theme == "snow" ? hex(0x7FB8A0) : darker(col, 0.15));
            cairo_new_path(cr);
            c.circle(tx - ts * 0.3, ty - ts * 0.8, ts * 0.35);
            c.fill(pal::white, 0.2);
        }
    }
    cairo_new_path(cr);
    // scattered sparkles
    for (int i = 0; i < 12; ++i) {
        c.star(rnd.next() * w, rnd.next() * h, 4 + rnd.next() * 6, 2, 4);
        c.fill(pal::white, 0.5);
        cairo_new_path(cr);
    }
}

}  // namespace art
