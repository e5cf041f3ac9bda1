/*
 * Draws the pictures of a ten-level challenge: a gift sack, road marks, a crowned button, a day
 * clock and a closing-time pill. One dispatcher picks the drawing by style name, and the list
 * entry supplies colours, texts and state flags. Sizes are mostly fractions of the canvas, so the
 * shapes follow its width and height. The drawings share the canvas's cairo context: a fill leaves
 * the path in place for the outline stroke, so a new path has to be started before the next shape.
 * Later shapes cover earlier ones, which makes the drawing order part of the design.
 */
#include "TenLvArt.h"

#include <cmath>

#include "Icons.h"

namespace art {

namespace {

constexpr Rgb kGold = hex(0xFFC23A);
constexpr Rgb kLilac = hex(0xC9A7F0);

// A four-pointed twinkle.
void twinkle(Canvas& c, double x, double y, double r, double a = 1.0) {
    // Drops any outline the caller left behind, which would otherwise be filled together with the
    // star.
    cairo_new_path(c.cr());
    c.star(x, y, r, r * 0.28, 4);
    c.fill(pal::white, a);
    cairo_new_path(c.cr());
}

// A drawstring sack: gathered cloth above a rope tie, a round body, a star on its front. The
// won look is golden and open at the top, light pouring out; the waiting look is purple with a
// small padlock on its rope.
void sack(Canvas& c, const Entry& e) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2;
    const bool ready = e.getInt("ready") != 0;
    // A won sack is gold whatever colour the entry names; the entry's colour counts only while
    // waiting.
    const Rgb body = ready ? kGold : colorOf(e, "color", pal::purple);
    const Rgb rim = darker(body, 0.45);
    // Outlines grow with the picture but never drop below 2: a width of 80 gives 2, a width of 200
    // gives 5.
    const double neckY = h * 0.34, bottom = h * 0.95, lw = std::max(2.0, w * 0.025);

    if (ready) {  // light from the opening, behind everything
        cairo_save(cr);
        // Five wedges leaning from -0.64 to 0.64 radians, each 0.18 wide with gaps of 0.14. They
        // are as long as the picture is high, so they run off its top edge. The sack drawn later
        // hides their common starting point.
        for (int i = -2; i <= 2; ++i) {
            cairo_new_path(cr);
            const double a = i * 0.32;
            cairo_move_to(cr, cx, neckY * 0.8);
            cairo_line_to(cr, cx + std::sin(a - 0.09) * h, neckY * 0.8 - std::cos(a - 0.09) * h);
            cairo_line_to(cr, cx + std::sin(a + 0.09) * h, neckY * 0.8 - std::cos(a + 0.09) * h);
            cairo_close_path(cr);
            c.fill(hex(0xFFF4B0), 0.55);
        }
        cairo_restore(cr);
        cairo_new_path(cr);
    }
    // shadow on the ground
    cairo_save(cr);
    // The unit circle becomes an ellipse only while the path is built. Restoring the matrix before
    // the fill keeps the shape but returns the paint to normal coordinates; the highlight, bow and
    // bells use the same order.
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, w * 0.36, h * 0.04);
    c.circle(0, 0, 1);
    cairo_restore(cr);
    c.fill(pal::ink, 0.18);
    cairo_new_path(cr);

    // gathered cloth above the tie, scalloped at its mouth
    const double mouthY = h * (ready ? 0.10 : 0.13), mouthW = w * (ready ? 0.36 : 0.30);
    cairo_move_to(cr, cx - w * 0.13, neckY);
    // Up the left side, across the mouth from left to right, then down the right side as a mirror
    // image, so the outline closes along the neck.
    cairo_curve_to(cr, cx - w * 0.2, neckY - h * 0.08, cx - mouthW, mouthY + h * 0.06, cx - mouthW, mouthY);
    const int scallops = 5;
    for (int i = 0; i < scallops; ++i) {
        const double x0 = cx - mouthW + 2 * mouthW * i / scallops, x1 = cx - mouthW + 2 * mouthW * (i + 1) / scallops;
        // Each scallop spans a fifth of the mouth and starts where the last one ended. With w =
        // 100 and a ready sack the mouth runs from 14 to 86, so the first scallop covers 14 to
        // 28.4. The curve rises only three quarters of the way to its control points, about 0.0375
        // h.
        cairo_curve_to(cr, x0, mouthY - h * 0.05, x1, mouthY - h * 0.05, x1, mouthY);
    }
    cairo_curve_to(cr, cx + mouthW, mouthY + h * 0.06, cx + w * 0.2, neckY - h * 0.08, cx + w * 0.13, neckY);
    cairo_close_path(cr);
    c.fillVertical(mouthY, neckY, lighter(body, 0.3), body);
    c.stroke(rim, lw);
    cairo_new_path(cr);
    if (ready) {  // the open mouth glows
        cairo_save(cr);
        cairo_translate(cr, cx, mouthY + h * 0.01);
        cairo_scale(cr, mouthW * 0.85, h * 0.035);
        c.circle(0, 0, 1);
        cairo_restore(cr);
        c.fill(hex(0xFFF8D0));
        cairo_new_path(cr);
    }

    // the round body
    cairo_move_to(cr, cx - w * 0.15, neckY);
    // The control points lie on the picture's side edges, but the curve stays inside them: halfway
    // along it is about 0.42 w from the centre, which leaves room for the outline.
    cairo_curve_to(cr, cx - w * 0.50, neckY + h * 0.12, cx - w * 0.50, bottom, cx - w * 0.18, bottom);
    cairo_line_to(cr, cx + w * 0.18, bottom);
    cairo_curve_to(cr, cx + w * 0.50, bottom, cx + w * 0.50, neckY + h * 0.12, cx + w * 0.15, neckY);
    cairo_close_path(cr);
    c.fillVertical(neckY, bottom, lighter(body, 0.22), darker(body, 0.12));
    c.stroke(rim, lw);
    cairo_new_path(cr);
    // a soft highlight on the upper left of the body
    cairo_save(cr);
    cairo_translate(cr, cx - w * 0.2, neckY + h * 0.2);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, w * 0.07, h * 0.13);
    c.circle(0, 0, 1);
    cairo_restore(cr);
    c.fill(pal::white, 0.35);
    cairo_new_path(cr);

    // the star on its front
    const double sy = neckY + (bottom - neckY) * 0.52, sr = w * 0.17;
    c.star(cx, sy, sr, sr * 0.45);
    if (ready) {
        c.fillVertical(sy - sr, sy + sr, pal::white, hex(0xFFE9A8));
        c.stroke(hex(0xE07A00), lw);
    } else {
        c.fill(pal::white, 0.92);
        c.stroke(darker(body, 0.25), lw * 0.8);
    }
    cairo_new_path(cr);

    // the rope tie and its bow
    const Rgb rope = ready ? pal::red : kGold;
    // Drawn after cloth and body because it hides their joint: they meet the neck 0.13 w and 0.15
    // w from the centre, and the rope reaches 0.19 w.
    c.roundRect(cx - w * 0.19, neckY - h * 0.035, w * 0.38, h * 0.07, h * 0.035);
    c.fillVertical(neckY - h * 0.035, neckY + h * 0.035, lighter(rope, 0.3), rope);
    c.stroke(darker(rope, 0.4), lw * 0.8);
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * w * 0.1, neckY - h * 0.045);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, w * 0.09, h * 0.05);
        c.circle(0, 0, 1);
        cairo_restore(cr);
        c.fill(lighter(rope, 0.15));
        c.stroke(darker(rope, 0.4), lw * 0.8);
        cairo_new_path(cr);
    }
    // The knot comes after both loops so that it covers their inner ends.
    c.circle(cx, neckY, w * 0.045);
    c.fill(rope);
    c.stroke(darker(rope, 0.4), lw * 0.8);
    cairo_new_path(cr);
    if (!ready) drawIcon(c, "lock", cx + w * 0.02, neckY + h * 0.1, w * 0.2);

    if (ready) {
        twinkle(c, cx - w * 0.36, h * 0.3, w * 0.08);
        twinkle(c, cx + w * 0.38, h * 0.22, w * 0.1);
        twinkle(c, cx + w * 0.33, h * 0.78, w * 0.06);
        twinkle(c, cx - w * 0.3, h * 0.86, w * 0.05, 0.8);
    }
}

// A mark on the road between two challenge levels: a pale dotted ring before, a golden star
// coin once the level behind it is won.
void pathMark(Canvas& c, const Entry& e) {
    // The 3 units taken off the radius leave room for the outline. A 64 by 64 picture gives r = 29
    // and a ring about 4 wide, of which 2 lie outside the radius.
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
    if (e.getInt("lit")) {
        c.glossyCircle(cx, cy, r, kGold);
        c.star(cx, cy - r * 0.04, r * 0.62, r * 0.27);
        c.fill(pal::white);
        c.stroke(hex(0xE08A00), std::max(1.5, r * 0.08));
        cairo_new_path(c.cr());
        return;
    }
    c.circle(cx, cy, r);
    c.fill(pal::white, 0.7);
    // Dash and gap together are 0.57 r against a circumference of 6.28 r, so about eleven dashes
    // go round at any size.
    double dash[] = {r * 0.35, r * 0.22};
    cairo_set_dash(c.cr(), dash, 2, 0);
    c.stroke(kLilac, std::max(2.0, r * 0.14));
    // The dash pattern lives in the cairo context, not in the path, so it must be cleared or later
    // strokes would be dashed too.
    cairo_set_dash(c.cr(), nullptr, 0, 0);
    cairo_new_path(c.cr());
    c.star(cx, cy - r * 0.04, r * 0.5, r * 0.22);
    c.fill(kLilac, 0.9);
    cairo_new_path(c.cr());
}

// Centres a crown of width s and height 0.62 s on the given point. The side tips sit a fifth of
// the height below the middle one, and the balls on the tips reach slightly beyond that box.
void crownShape(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    const double w = s, h = s * 0.62, x0 = cx - w / 2, y0 = cy - h / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + w * 0.08, y0 + h);
    cairo_line_to(cr, x0, y0 + h * 0.2);
    cairo_line_to(cr, x0 + w * 0.3, y0 + h * 0.55);
    cairo_line_to(cr, cx, y0);
    cairo_line_to(cr, x0 + w * 0.7, y0 + h * 0.55);
    cairo_line_to(cr, x0 + w, y0 + h * 0.2);
    cairo_line_to(cr, x0 + w * 0.92, y0 + h);
    cairo_close_path(cr);
    c.fillVertical(y0, y0 + h, hex(0xFFF08A), hex(0xFFB300));
    c.stroke(hex(0xB86E00), std::max(1.5, s * 0.05));
    cairo_new_path(cr);
    for (double fx : {0.0, 0.5, 1.0}) {
        // Maps 0, 0.5 and 1 to 4, 50 and 96 percent of the width. Comparing with 0.5 is exact
        // because the value has an exact binary form.
        c.circle(x0 + w * (0.04 + fx * 0.92), y0 + (fx == 0.5 ? 0.0 : h * 0.2), s * 0.07);
        c.fill(fx == 0.5 ? pal::red : pal::sky);
        cairo_new_path(cr);
    }
}

// The last level's button: a golden button wearing a crown.
void crownButton(Canvas& c, const Entry& e) {
    const double w = c.width(), h = c.height();
    // The button rests 2 above the bottom edge and leaves the top to the crown. At 100 by 120, r
    // is 48 and the centre is at 70, so the button starts at 22 and the crown, drawn second,
    // overlaps it down to about 30.
    const double r = std::min(w, h * 0.86) / 2 - 2, cy = h - r - 2;
    c.glossyCircle(w / 2, cy, r, colorOf(e, "color", kGold));
    crownShape(c, w / 2, h * 0.13, w * 0.46);
}

// The entry dialog's day clock: an alarm clock whose face says how long a challenge lasts.
void clock24(Canvas& c, const Entry& e) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h * 0.56, r = std::min(w, h) * 0.38;
    const Rgb rim = colorOf(e, "color", pal::purple);
    for (int side = -1; side <= 1; side += 2) {  // the bells
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx + side * r * 0.72, cy - r * 0.86);
        cairo_rotate(cr, side * 0.6);
        cairo_scale(cr, r * 0.34, r * 0.22);
        c.circle(0, 0, 1);
        cairo_restore(cr);
        c.fillVertical(cy - r * 1.1, cy - r * 0.7, lighter(kGold, 0.3), kGold);
        c.stroke(darker(kGold, 0.45), 2.5);
    }
    for (int side = -1; side <= 1; side += 2) {  // the feet
        cairo_new_path(cr);
        // The legs start inside the rim, about 0.93 r from the centre, and the body painted next
        // covers those ends.
        cairo_move_to(cr, cx + side * r * 0.55, cy + r * 0.75);
        cairo_line_to(cr, cx + side * r * 0.8, cy + r * 1.12);
        c.stroke(darker(rim, 0.3), r * 0.14);
    }
    cairo_new_path(cr);
    c.circle(cx, cy, r);
    c.fillVertical(cy - r, cy + r, lighter(rim, 0.2), darker(rim, 0.15));
    c.stroke(darker(rim, 0.45), 3);
    cairo_new_path(cr);
    c.circle(cx, cy, r * 0.8);
    c.fillVertical(cy - r, cy + r, pal::white, hex(0xF1E6FF));
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Sine for x and minus cosine for y put mark 0 at the top and run clockwise, as y points
        // down. Marks 0, 3, 6 and 9 are larger.
        c.circle(cx + std::sin(a) * r * 0.68, cy - std::cos(a) * r * 0.68, i % 3 == 0 ? r * 0.05 : r * 0.03);
    }
    c.fill(darker(rim, 0.3));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.5);
    cairo_move_to(cr, cx, cy);
    // The short hand points about 66 degrees clockwise from the top, close to two o'clock.
    cairo_line_to(cr, cx + r * 0.36, cy - r * 0.16);
    c.stroke(pal::ink, r * 0.08);
    cairo_new_path(cr);
    c.text("24h", cx, cy + r * 0.36, r * 0.36, pal::red, pal::white, r * 0.04);
    twinkle(c, cx + r * 1.1, cy - r * 0.3, r * 0.2);
}

// "CLOSES IN" on a soft pill with a small clock, for the challenge page's corner.
void closesIn(Canvas& c, const Entry& e) {
    const double w = c.width(), h = c.height();
    const Rgb col = colorOf(e, "color", pal::purple);
    cairo_new_path(c.cr());
    c.roundRect(2, 2, w - 4, h - 4, (h - 4) / 2);
    c.fillVertical(2, h - 2, lighter(col, 0.1), darker(col, 0.15), 0.92);
    c.stroke(pal::white, 2.5, 0.9);
    cairo_new_path(c.cr());
    // rows=2: the caption on the top row beside the clock, the bottom row left for the digits
    // the game writes there.
    const bool twoRows = e.get("rows", "1") == "2";
    // The two-row clock sits further left, which gives the caption more width.
    const double kx = twoRows ? h * 0.42 : h * 0.55, ky = h / 2, kr = h * 0.3;  // a plain clock face
    c.circle(kx, ky, kr);
    c.fill(pal::white);
    c.stroke(darker(col, 0.35), h * 0.07);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), kx, ky - kr * 0.62);
    cairo_line_to(c.cr(), kx, ky);
    cairo_line_to(c.cr(), kx + kr * 0.48, ky + kr * 0.2);
    c.stroke(pal::ink, h * 0.06);
    cairo_new_path(c.cr());
    if (twoRows) {
        // The caption is centred between the clock's right side plus 6 and a right margin of 10.
        // At 200 by 50, left is 42, the centre is 116 and the width passed is 146.
        const double left = kx + kr + 6;
        c.text(e.get("text", "CLOSES IN"), (left + w - 10) / 2, h * 0.3, h * 0.28, pal::white, darker(col, 0.4), 2,
               w - left - 12);
        return;
    }
    // The same idea for one row: the space from 1.05 h to w - 8 holds the text. At 240 by 48 the
    // centre is 141.2 and the width passed is 177.6, leaving 2 free at each end.
    c.text(e.get("text", "CLOSES IN"), (h * 1.05 + w - 8) / 2, h / 2, h * 0.44, pal::white, darker(col, 0.4), 2.5,
           w - h * 1.05 - 12);
}

}  // namespace

bool drawTenLvArt(Canvas& c, const std::string& style, const Entry& e) {
    // Names must match exactly, including case. An unknown style returns false with the canvas
    // untouched; true means only that the style was recognised.
    if (style == "sack") sack(c, e);
    else if (style == "pathmark") pathMark(c, e);
    else if (style == "crownbtn") crownButton(c, e);
    else if (style == "clock24") clock24(c, e);
    else if (style == "closesin") closesIn(c, e);
    else return false;
    return true;
}

}  // namespace art
