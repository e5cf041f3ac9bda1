#include "DialogArt.h"

#include <cmath>
#include <cstdio>

#include "Icons.h"

namespace art {

namespace {

// The countdown clock, drawn as three stacked pictures of one size: the face under everything,
// the ring the game sweeps round as the second passes, and a gloss with the hour marks on top
// that leaves the middle clear for the seconds.
void dial(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 4;
    double band = r * 0.2;  // width of the ring the sweep fills
    std::string part = e.get("part", "face");
    Rgb col = colorOf(e, "color", pal::orange);
    cairo_t* cr = c.cr();
    if (part == "face") {
        cairo_new_path(cr);
        c.circle(cx, cy + 4, r);
        c.fill(darker(pal::sky, 0.45), 0.45);
        cairo_new_path(cr);
        c.circle(cx, cy, r);
        c.fillVertical(cy - r, cy + r, lighter(pal::sky, 0.2), darker(pal::blue, 0.05));
        c.stroke(darker(pal::navy, 0.1), 3);
        cairo_new_path(cr);
        // the empty track the ring fills, and the white face inside it
        c.circle(cx, cy, r - band * 0.5 - 3);
        c.stroke(darker(pal::navy, 0.15), band, 0.55);
        cairo_new_path(cr);
        c.circle(cx, cy, r - band - 5);
        c.fillRadial(cx, cy - r * 0.2, r, pal::white, hex(0xDDF2FF));
        c.stroke(darker(pal::sky, 0.3), 2);
        cairo_new_path(cr);
    } else if (part == "ring") {
        cairo_new_path(cr);
        c.circle(cx, cy, r - band * 0.5 - 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_width(cr, band);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
        Rgb a = lighter(pal::yellow, 0.2), b = col;
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
        cairo_set_source(cr, p);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
    } else {
        // hour marks on the face's rim, then the shine across the top
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            double r0 = r - band - 12, r1 = r - band - (i % 3 == 0 ? 24 : 18);
            cairo_new_path(cr);
            cairo_move_to(cr, cx + r0 * std::sin(a), cy - r0 * std::cos(a));
            cairo_line_to(cr, cx + r1 * std::sin(a), cy - r1 * std::cos(a));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            c.stroke(i % 3 == 0 ? darker(pal::sky, 0.35) : lighter(darker(pal::sky, 0.3), 0.4), i % 3 == 0 ? 5 : 3);
        }
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy - r * 0.55);
        cairo_scale(cr, r * 0.62, r * 0.28);
        c.circle(0, 0, 1);
        cairo_restore(cr);
        c.fill(pal::white, 0.35);
        cairo_new_path(cr);
        // the stopwatch's crown, so the dial reads as a clock at a glance
        c.roundRect(cx - r * 0.12, 1, r * 0.24, band * 0.9, 4);
        c.fillVertical(1, band, lighter(pal::orange, 0.3), pal::orange);
        c.stroke(darker(pal::orange, 0.35), 2);
        cairo_new_path(cr);
    }
}

// A tall button: its picture and caption fill the top, a darker strip along the bottom carries
// what the game writes there (an icon and a price).
void offerButton(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    bool pressed = e.getInt("pressed") != 0;
    Rgb base = colorOf(e, "color", pal::green);
    if (pressed) base = darker(base, 0.12);
    double pad = 3;
    c.glossyBody(pad, pad, w - 2 * pad, h - 2 * pad, h * 0.22, base);
    double strip = e.getNum("strip", 52);  // height of the price strip, from the bottom
    double lip = std::max(2.0, (h - 2 * pad) * 0.08);
    double sy = h - pad - lip - strip + 4;
    cairo_new_path(c.cr());
    c.roundRect(pad + 10, sy, w - 2 * pad - 20, strip - 10, (strip - 10) / 2);
    c.fill(darker(base, 0.4), 0.45);
    cairo_new_path(c.cr());
    double top = pad + 4, bottom = sy - 2;
    double cy = (top + bottom) / 2;
    std::string icon = e.get("icon"), text = e.get("text");
    double size = std::min(bottom - top, h * 0.5);
    double tw = c.textWidth(text, size * 0.72);
    double iconW = icon.empty() ? 0 : size * 0.95;
    double x0 = w / 2 - (iconW + tw + (iconW > 0 ? 6 : 0)) / 2;
    if (!icon.empty()) drawIcon(c, icon, x0 + iconW / 2, cy, size);
    c.text(text, x0 + iconW + (iconW > 0 ? 6 : 0) + tw / 2, cy, size * 0.72, pal::white, darker(base, 0.45),
           size * 0.08, w - iconW - 24);
}

// The plate an item stands on: a cream plate with a spotlight where the item sits ("spot" X,Y
// from the top left) and the mascot on the other side pointing it out ("mascot" X,Y).
void showcase(Canvas& c, const Entry& e) {
    double w = c.width(), h = c.height();
    Rgb col = colorOf(e, "color", pal::cream);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    c.roundRect(2, 2, w - 4, h - 4, 22);
    c.fillVertical(2, h - 2, lighter(col, 0.3), darker(col, 0.06));
    c.stroke(darker(pal::sand, 0.25), 2.5);
    cairo_new_path(cr);
    double sx = w * 0.66, sy = h * 0.5;
    std::sscanf(e.get("spot").c_str(), "%lf,%lf", &sx, &sy);
    cairo_save(cr);
    c.roundRect(2, 2, w - 4, h - 4, 22);
    cairo_clip(cr);
    cairo_new_path(cr);
    // rays behind the item
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_new_path(cr);
        cairo_move_to(cr, sx, sy);
        cairo_arc(cr, sx, sy, h * 0.9, a, a + M_PI / 12);
        cairo_close_path(cr);
        c.fillRadial(sx, sy, h * 0.9, pal::white, pal::yellow, 0.7, 0.0);
    }
    cairo_new_path(cr);
    c.circle(sx, sy, h * 0.42);
    c.fillRadial(sx, sy, h * 0.42, pal::white, lighter(pal::yellow, 0.5), 0.95, 0.0);
    cairo_new_path(cr);
    // the pedestal's top under the item
    cairo_save(cr);
    cairo_translate(cr, sx, h - 14);
    cairo_scale(cr, h * 0.5, 9);
    c.circle(0, 0, 1);
    cairo_restore(cr);
    c.fill(darker(pal::sand, 0.2), 0.6);
    cairo_restore(cr);
    cairo_new_path(cr);
    double mx = 0, my = 0;
    if (std::sscanf(e.get("mascot").c_str(), "%lf,%lf", &mx, &my) == 2) {
        drawOvix(c, mx, my, h * 0.62, 1);
        // a little sparkle between the mascot and the item
        c.star(mx + h * 0.42, my - h * 0.28, h * 0.08, h * 0.03, 4);
        c.fill(pal::yellow);
        c.stroke(darker(pal::orange, 0.2), 1.5);
        cairo_new_path(cr);
    }
}

}  // namespace

bool drawDialogArt(Canvas& c, const std::string& style, const Entry& e) {
    if (style == "dial") dial(c, e);
    else if (style == "offerbtn") offerButton(c, e);
    else if (style == "showcase") showcase(c, e);
    else return false;
    return true;
}

}  // namespace art
