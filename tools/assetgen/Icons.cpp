/*
 * Paints small pictograms from Cairo paths, chosen by a text name. drawIcon compares the name with
 * a chain of literals and calls a painter with a centre and a nominal size s. Painters measure in
 * fractions of s or on a 100-unit grid scaled by s / 100, so proportions hold at other sizes. They
 * share the canvas's current path: fills and strokes leave it in place, so one outline can be
 * filled and then stroked, and cairo_new_path separates the shapes. Later shapes cover earlier
 * ones, which makes the order of steps part of the picture.
 */
#include "Icons.h"

#include <cmath>

namespace art {

namespace {

// The first circle joins whatever path is current, so the caller must hand over an empty one. At s
// = 100 the radius is 44 and the dark disc sits 4.4 lower, which shows as a thick lower edge
// ending 48.4 below the centre, still inside the nominal box.
void coin(Canvas& c, double cx, double cy, double s) {
    double r = s * 0.44;
    cairo_t* cr = c.cr();
    c.circle(cx, cy + r * 0.1, r);
    c.fill(hex(0xD98A12));
    cairo_new_path(cr);
    c.circle(cx, cy, r);
    c.fillVertical(cy - r, cy + r, hex(0xFFE36B), hex(0xFFB020));
    c.stroke(hex(0xC77A0A), r * 0.1);
    cairo_new_path(cr);
    c.circle(cx, cy, r * 0.7);
    c.stroke(hex(0xFFF3B0), r * 0.08, 0.8);
    cairo_new_path(cr);
    c.star(cx, cy, r * 0.42, r * 0.2);
    c.fill(hex(0xF29A10));
    cairo_new_path(cr);
}

// The outline is a pentagon whose widest line lies at 32 percent of its height. The facet lines
// and the bright left triangle reuse the same fractions of w and h, so moving a corner means
// changing it in all three paths.
void gem(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    double w = s * 0.86, h = s * 0.74;
    double x0 = cx - w / 2, y0 = cy - h / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + w * 0.22, y0);
    cairo_line_to(cr, x0 + w * 0.78, y0);
    cairo_line_to(cr, x0 + w, y0 + h * 0.32);
    cairo_line_to(cr, cx, y0 + h);
    cairo_line_to(cr, x0, y0 + h * 0.32);
    cairo_close_path(cr);
    c.fillVertical(y0, y0 + h, hex(0x7FF0FF), hex(0x1E88E5));
    c.stroke(hex(0x155FA8), s * 0.05);
    cairo_new_path(cr);
    // An open path, stroked only: the line across the widest part, then one run from the top left
    // corner down to the tip and back up to the top right.
    cairo_move_to(cr, x0, y0 + h * 0.32);
    cairo_line_to(cr, x0 + w, y0 + h * 0.32);
    cairo_move_to(cr, x0 + w * 0.22, y0);
    cairo_line_to(cr, x0 + w * 0.36, y0 + h * 0.32);
    cairo_line_to(cr, cx, y0 + h);
    cairo_line_to(cr, x0 + w * 0.64, y0 + h * 0.32);
    cairo_line_to(cr, x0 + w * 0.78, y0);
    c.stroke({1, 1, 1}, s * 0.03, 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + w * 0.22, y0);
    cairo_line_to(cr, x0 + w * 0.36, y0 + h * 0.32);
    cairo_line_to(cr, x0, y0 + h * 0.32);
    cairo_close_path(cr);
    c.fill({1, 1, 1}, 0.45);
    cairo_new_path(cr);
}

// The zigzag is laid out on the 100-unit grid and reaches 46 units above and below the centre, the
// same range the gradient covers. Highlight and outline are derived from col, so another colour
// needs no further change.
void bolt(Canvas& c, double cx, double cy, double s, Rgb col = pal::yellow) {
    cairo_t* cr = c.cr();
    double k = s / 100.0;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 12 * k, cy - 46 * k);
    cairo_line_to(cr, cx - 30 * k, cy + 6 * k);
    cairo_line_to(cr, cx - 2 * k, cy + 6 * k);
    cairo_line_to(cr, cx - 14 * k, cy + 46 * k);
    cairo_line_to(cr, cx + 30 * k, cy - 8 * k);
    cairo_line_to(cr, cx + 2 * k, cy - 8 * k);
    cairo_close_path(cr);
    c.fillVertical(cy - 46 * k, cy + 46 * k, lighter(col, 0.4), col);
    c.stroke(darker(col, 0.4), 5 * k);
    cairo_new_path(cr);
}

// Like coin, this adds its first shape without clearing the path, so the path must be empty on
// entry. The filled star gets a gradient and a small pale star to the upper left as a shine; the
// empty one is a translucent brown that lets the background show through.
void starIcon(Canvas& c, double cx, double cy, double s, bool filled) {
    cairo_t* cr = c.cr();
    double r = s * 0.48;
    c.star(cx, cy + r * 0.08, r, r * 0.5);
    if (filled) {
        c.fillVertical(cy - r, cy + r, hex(0xFFF08A), hex(0xFFB300));
        c.stroke(hex(0xD98200), r * 0.1);
        cairo_new_path(cr);
        c.star(cx - r * 0.12, cy - r * 0.1, r * 0.42, r * 0.2);
        c.fill({1, 1, 1}, 0.45);
    } else {
        c.fill(hex(0x8C6A5E), 0.55);
        c.stroke(hex(0x6B4A40), r * 0.08, 0.8);
    }
    cairo_new_path(cr);
}

// The shackle is stroked first so that the body covers the inner part of its ends. Angles from pi
// to 2 pi give the upper half circle, because y grows downwards.
void lock(Canvas& c, double cx, double cy, double s, bool open) {
    cairo_t* cr = c.cr();
    double w = s * 0.66, h = s * 0.5;
    cairo_new_path(cr);
    // At s = 100 an open shackle moves 18.5 to the right. Its right end then stands at 38.3, clear
    // of the body edge at 33, while its left end stays over the body.
    double sx = open ? cx + w * 0.28 : cx;
    cairo_arc(cr, sx, cy - h * 0.15, w * 0.3, M_PI, 2 * M_PI);
    c.stroke(hex(0x9AA5B8), s * 0.1);
    cairo_new_path(cr);
    c.roundRect(cx - w / 2, cy - h * 0.15, w, h, s * 0.1);
    c.fillVertical(cy - h * 0.15, cy + h, hex(0xFFD45A), hex(0xF39C12));
    c.stroke(hex(0xB86E00), s * 0.04);
    cairo_new_path(cr);
    c.circle(cx, cy + h * 0.25, s * 0.07);
    c.fill(hex(0x7A4A00));
    cairo_new_path(cr);
}

// The handle goes first and starts about 28.3 from the lens centre at s = 100, practically on the
// lens radius of 28. The rim, stroked later, hides that joint.
void magnifier(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.12, cy + s * 0.12);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
    c.stroke(hex(0x8B5A2B), s * 0.14);
    cairo_new_path(cr);
    c.circle(cx - s * 0.08, cy - s * 0.08, s * 0.28);
    // The gradient's centre lies up and left of the lens centre, so the glass looks lit from
    // there.
    c.fillRadial(cx - s * 0.16, cy - s * 0.16, s * 0.3, hex(0xE8FBFF), hex(0x8FDDF5));
    c.stroke(hex(0x3C78C8), s * 0.08);
    cairo_new_path(cr);
}

void flame(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    // Builds and fills one teardrop at sc times the icon size and leaves its path current, which
    // is what lets the stroke after the first call outline the outer flame.
    auto drop = [&](double sc, Rgb a, Rgb b) {
        double k = s * sc / 100.0;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - 48 * k);
        cairo_curve_to(cr, cx + 20 * k, cy - 20 * k, cx + 40 * k, cy, cx + 34 * k, cy + 22 * k);
        cairo_curve_to(cr, cx + 28 * k, cy + 46 * k, cx - 28 * k, cy + 46 * k, cx - 34 * k, cy + 22 * k);
        cairo_curve_to(cr, cx - 40 * k, cy, cx - 12 * k, cy - 16 * k, cx, cy - 48 * k);
        cairo_close_path(cr);
        c.fillVertical(cy - 48 * k, cy + 40 * k, a, b);
    };
    drop(1.0, hex(0xFFB23F), hex(0xF0441E));
    c.stroke(hex(0xB8300F), s * 0.04);
    cairo_save(cr);
    // Moves the smaller drop towards the base. At s = 100 the inner flame runs from 14.4 above the
    // centre to 34 below it, inside the outer one's 48 above and 40 below.
    cairo_translate(cr, 0, s * 0.12);
    drop(0.55, hex(0xFFF6A0), hex(0xFFC233));
    cairo_restore(cr);
    cairo_new_path(cr);
}

// Two arcs of 135 degrees start half a turn apart, which leaves a 45 degree gap after each one for
// its arrowhead.
void shuffle(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    double r = s * 0.3;
    for (int i = 0; i < 2; ++i) {
        double a0 = i ? M_PI * 0.15 : M_PI * 1.15;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a0 + M_PI * 0.75);
        c.stroke(pal::green, s * 0.12);
        double ae = a0 + M_PI * 0.75;
        double ex = cx + r * std::cos(ae), ey = cy + r * std::sin(ae);
        // (tx, ty) is the direction of travel at the arc's end and (nx, ny) points outwards from
        // the centre. The head's tip lies 0.16 s ahead along the first, and its base spans 0.13 s
        // to either side along the second.
        double tx = -std::sin(ae), ty = std::cos(ae);
        double nx = std::cos(ae), ny = std::sin(ae);
        cairo_new_path(cr);
        cairo_move_to(cr, ex + tx * s * 0.16, ey + ty * s * 0.16);
        cairo_line_to(cr, ex + nx * s * 0.13, ey + ny * s * 0.13);
        cairo_line_to(cr, ex - nx * s * 0.13, ey - ny * s * 0.13);
        cairo_close_path(cr);
        c.fill(pal::green);
        c.stroke(darker(pal::green), s * 0.03);
    }
    cairo_new_path(cr);
}

// Painted from back to front: fuse, spark, cap, body. The cap hides the lower end of the fuse and
// the body hides the lower part of the cap.
void bomb(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    double r = s * 0.34;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r * 0.5, cy - r * 0.8);
    cairo_curve_to(cr, cx + r * 0.8, cy - r * 1.4, cx + r * 1.2, cy - r * 1.1, cx + r * 1.1, cy - r * 1.45);
    c.stroke(hex(0x8B5A2B), s * 0.05);
    cairo_new_path(cr);
    // The spark is centred on the point where the fuse curve ends, so the two must move together.
    // At s = 100 that point is 49.3 above the centre, so the spark needs room beyond s / 2.
    c.star(cx + r * 1.1, cy - r * 1.45, s * 0.12, s * 0.05, 6);
    c.fill(pal::yellow);
    cairo_new_path(cr);
    c.roundRect(cx + r * 0.25, cy - r * 1.02, r * 0.5, r * 0.4, r * 0.1);
    c.fill(hex(0x59606E));
    cairo_new_path(cr);
    c.circle(cx, cy + r * 0.15, r);
    c.fillRadial(cx - r * 0.35, cy - r * 0.2, r * 1.3, hex(0x6C7A96), hex(0x1E2433));
    cairo_new_path(cr);
    c.circle(cx - r * 0.38, cy - r * 0.2, r * 0.2);
    c.fill({1, 1, 1}, 0.5);
    cairo_new_path(cr);
}

// The sheet is painted first, then the rolls over its ends, then the ribbon, seal and mark. At s =
// 100 the sheet ends 34 from the centre and each roll covers 33 to 47, so no gap shows between
// them. The mark is set at 0.16 s inside a seal of radius 0.14 s, which leaves room for a very
// short text.
void scroll(Canvas& c, double cx, double cy, double s, Rgb ribbon, const char* mark) {
    cairo_t* cr = c.cr();
    double w = s * 0.8, h = s * 0.56;
    cairo_new_path(cr);
    c.roundRect(cx - w / 2 + s * 0.06, cy - h / 2, w - s * 0.12, h, s * 0.05);
    c.fillVertical(cy - h / 2, cy + h / 2, hex(0xFFF3D1), hex(0xF2D59B));
    c.stroke(hex(0xB98A4A), s * 0.03);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        c.roundRect(cx + side * w / 2 - s * 0.07, cy - h / 2 - s * 0.06, s * 0.14, h + s * 0.12, s * 0.07);
        c.fillVertical(cy - h / 2, cy + h / 2, hex(0xE0A562), hex(0xA8672B));
        c.stroke(hex(0x7A4518), s * 0.025);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - s * 0.06, cy - h / 2, s * 0.12, h);
    c.fill(ribbon);
    cairo_new_path(cr);
    c.circle(cx, cy, s * 0.14);
    c.fill(ribbon);
    c.stroke(darker(ribbon), s * 0.025);
    c.text(mark, cx, cy, s * 0.16, pal::white, darker(ribbon), s * 0.01);
}

// Both hands are one line bent at the centre, so they need a single stroke. At s = 100 the green
// badge is centred 32 right and 32 up with radius 17, which takes it to 49 and keeps it just
// inside the nominal box.
void clockIcon(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    double r = s * 0.4;
    cairo_new_path(cr);
    c.circle(cx, cy, r);
    c.fillVertical(cy - r, cy + r, pal::white, hex(0xDDEBFF));
    c.stroke(pal::blue, s * 0.08);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r * 0.6);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.2);
    c.stroke(pal::ink, s * 0.07);
    cairo_new_path(cr);
    c.circle(cx + r * 0.8, cy - r * 0.8, s * 0.17);
    c.fill(pal::green);
    c.stroke(darker(pal::green), s * 0.02);
    c.text("+", cx + r * 0.8, cy - r * 0.82, s * 0.26, pal::white, darker(pal::green), 0);
}

// The stick ends inside the big star, which is painted afterwards and hides its tip.
void wand(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.32, cy + s * 0.32);
    cairo_line_to(cr, cx + s * 0.1, cy - s * 0.1);
    c.stroke(hex(0x5A3F9E), s * 0.1);
    cairo_new_path(cr);
    c.star(cx + s * 0.16, cy - s * 0.16, s * 0.26, s * 0.11);
    c.fillVertical(cy - s * 0.42, cy + s * 0.1, hex(0xFFF6A0), hex(0xFFC233));
    c.stroke(hex(0xD98200), s * 0.03);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // i % 2 drops the middle sparkle by half the size: at s = 100 the three sit at (-20, -36),
        // (2, 14) and (24, -36) from the centre.
        c.star(cx - s * 0.2 + i * s * 0.22, cy - s * 0.36 + (i % 2) * s * 0.5, s * 0.06, s * 0.025, 4);
        c.fill(pal::pink);
    }
    cairo_new_path(cr);
}

// Body, lid, ribbon and bow are painted in that order, so the ribbon runs over the lid's edge. The
// shades come from box, which lets the same drawing serve as the red gift and the purple gift bag.
void gift(Canvas& c, double cx, double cy, double s, Rgb box = pal::red) {
    cairo_t* cr = c.cr();
    double w = s * 0.7, h = s * 0.5;
    cairo_new_path(cr);
    c.roundRect(cx - w / 2, cy - h * 0.2, w, h * 0.9 + s * 0.06, s * 0.05);
    c.fillVertical(cy - h * 0.2, cy + h, lighter(box, 0.2), box);
    c.stroke(darker(box), s * 0.03);
    cairo_new_path(cr);
    c.roundRect(cx - w * 0.56, cy - h * 0.45, w * 1.12, h * 0.3, s * 0.04);
    c.fillVertical(cy - h * 0.45, cy - h * 0.15, lighter(box, 0.35), box);
    c.stroke(darker(box), s * 0.03);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - s * 0.06, cy - h * 0.45, s * 0.12, h * 1.3 + s * 0.04);
    c.fill(pal::yellow);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx + side * s * 0.12, cy - h * 0.55);
        // A unit circle under an uneven scale becomes an ellipse. The scale is undone before the
        // stroke because the path keeps its shape while the pen would be stretched too, giving a
        // line of uneven width.
        cairo_scale(cr, s * 0.13, s * 0.08);
        c.circle(0, 0, 1);
        cairo_restore(cr);
        c.fill(pal::yellow);
        c.stroke(darker(pal::yellow, 0.3), s * 0.025);
    }
    cairo_new_path(cr);
}

// The middle spike starts 0.1 h above y0 and the outer ones end 0.1 h below it, so the middle one
// stands 10 higher at s = 100. The valleys stop at half height, which leaves the band underneath
// free for the lettering at 0.72 h.
void crown(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    double w = s * 0.8, h = s * 0.5;
    double x0 = cx - w / 2, y0 = cy - h / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0 + h);
    cairo_line_to(cr, x0, y0 + h * 0.1);
    cairo_line_to(cr, x0 + w * 0.25, y0 + h * 0.5);
    cairo_line_to(cr, cx, y0 - h * 0.1);
    cairo_line_to(cr, x0 + w * 0.75, y0 + h * 0.5);
    cairo_line_to(cr, x0 + w, y0 + h * 0.1);
    cairo_line_to(cr, x0 + w, y0 + h);
    cairo_close_path(cr);
    c.fillVertical(y0, y0 + h, hex(0xFFF08A), hex(0xFFB300));
    c.stroke(hex(0xC07800), s * 0.04);
    c.text("VIP", cx, y0 + h * 0.72, s * 0.22, pal::red, pal::white, s * 0.02);
}

// The arrow is laid out around the origin pointing right and turned by dir radians. With y growing
// downwards a positive angle turns clockwise, so pi / 2 points down. The path keeps its turned
// shape after the restore, and the fill and stroke then work in plain canvas coordinates.
void arrowIcon(Canvas& c, double cx, double cy, double s, double dir) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, dir);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.3, -s * 0.12);
    cairo_line_to(cr, s * 0.05, -s * 0.12);
    cairo_line_to(cr, s * 0.05, -s * 0.3);
    cairo_line_to(cr, s * 0.38, 0);
    cairo_line_to(cr, s * 0.05, s * 0.3);
    cairo_line_to(cr, s * 0.05, s * 0.12);
    cairo_line_to(cr, -s * 0.3, s * 0.12);
    cairo_close_path(cr);
    cairo_restore(cr);
    c.fill(pal::white);
    c.stroke(darker(pal::orange), s * 0.05);
    cairo_new_path(cr);
}

// One path is stroked twice, wide and dark, then narrow and bright. At s = 100 the widths are 20
// and 12, which leaves a dark border of 4 on each side; swapping the strokes would hide the bright
// one.
void check(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.3, cy);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.24);
    c.stroke(darker(pal::leaf, 0.3), s * 0.2);
    c.stroke(pal::green, s * 0.12);
    cairo_new_path(cr);
}

// The second move_to starts a new line within the same path, so both diagonals are drawn by one
// stroke.
void cross(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.22, cy - s * 0.22);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.22);
    cairo_move_to(cr, cx + s * 0.22, cy - s * 0.22);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.22);
    c.stroke(pal::white, s * 0.14);
    cairo_new_path(cr);
}

// At s = 100 the bars cover -22 to -7 and 7 to 22, so the pair is symmetric about cx with a gap of
// 14.
void pauseIcon(Canvas& c, double cx, double cy, double s) {
    cairo_new_path(c.cr());
    c.roundRect(cx - s * 0.22, cy - s * 0.26, s * 0.15, s * 0.52, s * 0.05);
    c.roundRect(cx + s * 0.07, cy - s * 0.26, s * 0.15, s * 0.52, s * 0.05);
    c.fill(pal::white);
    cairo_new_path(c.cr());
}

// The triangle reaches further right than left, 30 against 18 at s = 100. That puts its centre of
// mass 2 left of cx, so it looks centred although its box is not. The stroke in the same white
// adds 3 around the edge.
void playIcon(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.18, cy - s * 0.28);
    cairo_line_to(cr, cx + s * 0.3, cy);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.28);
    cairo_close_path(cr);
    c.fill(pal::white);
    c.stroke(pal::white, s * 0.06);
    cairo_new_path(cr);
}

// The roof is an open line and the walls start slightly above its ends, so the two white shapes
// merge. The door is painted on in orange, not cut out, and reaches down to the bottom of the
// walls.
void home(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.36, cy - s * 0.02);
    cairo_line_to(cr, cx, cy - s * 0.34);
    cairo_line_to(cr, cx + s * 0.36, cy - s * 0.02);
    c.stroke(pal::white, s * 0.1);
    cairo_new_path(cr);
    c.roundRect(cx - s * 0.24, cy - s * 0.08, s * 0.48, s * 0.36, s * 0.04);
    c.fill(pal::white);
    cairo_new_path(cr);
    c.roundRect(cx - s * 0.07, cy + s * 0.08, s * 0.14, s * 0.2, s * 0.03);
    c.fill(pal::orange);
    cairo_new_path(cr);
}

// The arc covers 306 degrees and leaves a gap of 54 degrees at the top. The arrowhead sits at the
// arc's starting angle.
void restart(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    double r = s * 0.26;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, -M_PI * 0.3, M_PI * 1.4);
    c.stroke(pal::white, s * 0.1);
    // This repeats the arc's start angle and must change with it. The head's corners are fixed
    // offsets that do not turn with the angle, so they would need adjusting as well.
    double ae = -M_PI * 0.3;
    double ex = cx + r * std::cos(ae), ey = cy + r * std::sin(ae);
    cairo_new_path(cr);
    cairo_move_to(cr, ex + s * 0.16, ey - s * 0.02);
    cairo_line_to(cr, ex - s * 0.05, ey - s * 0.16);
    cairo_line_to(cr, ex - s * 0.02, ey + s * 0.12);
    cairo_close_path(cr);
    c.fill(pal::white);
    cairo_new_path(cr);
}

// The cone is the same in both states. The sound waves or the red cross then fill the space to its
// right, 22 to 34 and 14 to 36 from the centre at s = 100, so switching the state does not shift
// the picture.
void speaker(Canvas& c, double cx, double cy, double s, bool on) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.1);
    cairo_line_to(cr, cx - s * 0.14, cy - s * 0.1);
    cairo_line_to(cr, cx + s * 0.06, cy - s * 0.28);
    cairo_line_to(cr, cx + s * 0.06, cy + s * 0.28);
    cairo_line_to(cr, cx - s * 0.14, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.1);
    cairo_close_path(cr);
    c.fill(pal::white);
    cairo_new_path(cr);
    if (on) {
        cairo_arc(cr, cx + s * 0.06, cy, s * 0.16, -M_PI / 4, M_PI / 4);
        c.stroke(pal::white, s * 0.06);
        // Without clearing the path here, cairo_arc would join the end of the first wave to the
        // start of the second with a straight line.
        cairo_new_path(cr);
        cairo_arc(cr, cx + s * 0.06, cy, s * 0.28, -M_PI / 4, M_PI / 4);
        c.stroke(pal::white, s * 0.06);
    } else {
        cairo_move_to(cr, cx + s * 0.14, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.36, cy + s * 0.12);
        cairo_move_to(cr, cx + s * 0.36, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.14, cy + s * 0.12);
        c.stroke(pal::red, s * 0.07);
    }
    cairo_new_path(cr);
}

// An eight-pointed star stroked in its own fill colour gets thicker, blunter points that read as
// teeth. The hub is painted blue, not cut out, so it stays blue on a background of another colour.
void gear(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    c.star(cx, cy, s * 0.38, s * 0.28, 8);
    c.fill(pal::white);
    c.stroke(pal::white, s * 0.08);
    cairo_new_path(cr);
    c.circle(cx, cy, s * 0.12);
    c.fill(pal::blue);
    cairo_new_path(cr);
}

void share(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    // The left node stands in the middle of the array so that one line through the three points in
    // order draws both links. The dots come afterwards and cover the line's ends and its bend.
    double p[3][2] = {{cx + s * 0.2, cy - s * 0.22}, {cx - s * 0.2, cy}, {cx + s * 0.2, cy + s * 0.22}};
    cairo_new_path(cr);
    cairo_move_to(cr, p[0][0], p[0][1]);
    cairo_line_to(cr, p[1][0], p[1][1]);
    cairo_line_to(cr, p[2][0], p[2][1]);
    c.stroke(pal::white, s * 0.07);
    for (auto& q : p) {
        cairo_new_path(cr);
        c.circle(q[0], q[1], s * 0.1);
        c.fill(pal::white);
    }
    cairo_new_path(cr);
}

// Two mirrored curves run from the bottom tip at 34 units to the notch at -18 and back. The
// control points at 50 units only pull the curve outwards: at s = 100 each side reaches about 32
// from the centre. The gauge layers and the power icon depend on this shape, so a change here
// shows in each of them.
void heart(Canvas& c, double cx, double cy, double s, Rgb col) {
    cairo_t* cr = c.cr();
    double k = s / 100;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + 34 * k);
    cairo_curve_to(cr, cx - 50 * k, cy, cx - 36 * k, cy - 40 * k, cx, cy - 18 * k);
    cairo_curve_to(cr, cx + 36 * k, cy - 40 * k, cx + 50 * k, cy, cx, cy + 34 * k);
    cairo_close_path(cr);
    c.fillVertical(cy - 40 * k, cy + 34 * k, lighter(col, 0.3), col);
    c.stroke(darker(col), 4 * k);
    cairo_new_path(cr);
}

void trophy(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_arc(cr, cx - s * 0.22, cy - s * 0.14, s * 0.1, M_PI / 2, 3 * M_PI / 2);
    // Starts the right handle as a separate piece; otherwise cairo_arc would connect it to the
    // left one with a line across the cup.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + s * 0.22, cy - s * 0.14, s * 0.1, -M_PI / 2, M_PI / 2);
    c.stroke(pal::yellow, s * 0.06);
    cairo_new_path(cr);
    // The cup's rim corners coincide with the x positions of the handle centres, so the filled cup
    // covers the inner ends of both handles.
    cairo_move_to(cr, cx - s * 0.22, cy - s * 0.28);
    cairo_line_to(cr, cx + s * 0.22, cy - s * 0.28);
    cairo_curve_to(cr, cx + s * 0.22, cy + s * 0.02, cx + s * 0.1, cy + s * 0.08, cx, cy + s * 0.08);
    cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.08, cx - s * 0.22, cy + s * 0.02, cx - s * 0.22, cy - s * 0.28);
    c.fillVertical(cy - s * 0.28, cy + s * 0.1, hex(0xFFF08A), hex(0xFFB300));
    cairo_new_path(cr);
    // The foot starts 0.02 s above the stem's lower end, so the two overlap and fill as one piece.
    // The stem's corner radius is a fixed 2 and does not grow with s.
    c.roundRect(cx - s * 0.05, cy + s * 0.06, s * 0.1, s * 0.14, 2);
    c.roundRect(cx - s * 0.18, cy + s * 0.18, s * 0.36, s * 0.1, s * 0.03);
    c.fill(hex(0xFFB300));
    cairo_new_path(cr);
}

void wheel(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    double r = s * 0.4;
    // The slice loop indexes this array directly, so the number of colours, the loop bound of 6
    // and the pi / 3 step have to change together.
    const Rgb cols[] = {pal::red, pal::yellow, pal::green, pal::sky, pal::purple, pal::orange};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, i * M_PI / 3, (i + 1) * M_PI / 3);
        cairo_close_path(cr);
        c.fill(cols[i]);
    }
    // The white rim and hub come after the slices and cover their outer edges and the point where
    // they meet.
    cairo_new_path(cr);
    c.circle(cx, cy, r);
    c.stroke(pal::white, s * 0.06);
    cairo_new_path(cr);
    c.circle(cx, cy, r * 0.18);
    c.fill(pal::white);
    cairo_new_path(cr);
}

// The clip is painted over the sheet's top edge, reaching 6 above and 6 below it at s = 100. The
// three text lines are 14 apart, at -12, 2 and 16 from the centre.
void clipboard(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    c.roundRect(cx - s * 0.26, cy - s * 0.3, s * 0.52, s * 0.62, s * 0.06);
    c.fill(pal::white);
    cairo_new_path(cr);
    c.roundRect(cx - s * 0.12, cy - s * 0.36, s * 0.24, s * 0.12, s * 0.04);
    c.fill(pal::orange);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.14, cy - s * 0.12 + i * s * 0.14);
        cairo_line_to(cr, cx + s * 0.16, cy - s * 0.12 + i * s * 0.14);
        c.stroke(pal::blue, s * 0.05);
    }
    cairo_new_path(cr);
}

// The triangle reaches from -8 to 14 at s = 100, further right than left for the same balance as
// in playIcon.
void tv(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    c.roundRect(cx - s * 0.34, cy - s * 0.24, s * 0.68, s * 0.48, s * 0.08);
    c.fill(pal::white);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.08, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.14, cy);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.12);
    cairo_close_path(cr);
    c.fill(pal::red);
    cairo_new_path(cr);
}

// The hand is drawn in local coordinates on the 100-unit grid, tilted about 20 degrees to the
// left. When pressed it moves 6 units down, and three rays appear around the fingertip. The finger
// and palm boxes share one path, so they are filled and outlined together.
void finger(Canvas& c, double cx, double cy, double s, bool pressed) {
    cairo_t* cr = c.cr();
    double k = s / 100;
    cairo_save(cr);
    cairo_translate(cr, cx, cy + (pressed ? 6 * k : 0));
    cairo_rotate(cr, -0.35);
    cairo_new_path(cr);
    c.roundRect(-10 * k, -44 * k, 20 * k, 52 * k, 10 * k);
    c.roundRect(-24 * k, -4 * k, 48 * k, 44 * k, 14 * k);
    c.fill(hex(0xFFE0C4));
    c.stroke(hex(0xB9775A), 3.5 * k);
    cairo_new_path(cr);
    c.roundRect(-22 * k, 34 * k, 44 * k, 14 * k, 4 * k);
    c.fill(pal::blue);
    cairo_restore(cr);
    cairo_new_path(cr);
    if (pressed) {
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            // The rays are drawn after the restore, so they use untilted coordinates. Tilting the
            // fingertip at (0, -44) by -0.35 gives about (-15, -41), which is why they are centred
            // near (-14, -40). They fan out at 0.8 radians to either side of straight up and end
            // 46 units away, so a pressed finger needs room up to 86 units above cy.
            double a = -M_PI / 2 - 0.8 + i * 0.8;
            cairo_move_to(cr, cx - 14 * k + 34 * k * std::cos(a), cy - 40 * k + 34 * k * std::sin(a));
            cairo_line_to(cr, cx - 14 * k + 46 * k * std::cos(a), cy - 40 * k + 46 * k * std::sin(a));
            c.stroke(pal::yellow, 5 * k);
        }
        cairo_new_path(cr);
    }
}

// The sizes 1.05 and 0.42 and the bolt's small lift are repeated in the power-back, power-fill and
// power-front cases of drawIcon. They must stay equal, or the layered gauge no longer lines up
// with this icon.
void power(Canvas& c, double cx, double cy, double s) {
    // A heart with a bolt: the energy a level costs.
    heart(c, cx, cy, s * 1.05, pal::red);
    bolt(c, cx, cy - s * 0.02, s * 0.42, pal::yellow);
}

// The sign is centred 0.03 s above the disc's centre: at s = 100 its upright runs from -23 to 17
// and its bar lies at -3, which makes the four arms equally long.
void plus(Canvas& c, double cx, double cy, double s) {
    cairo_new_path(c.cr());
    c.glossyCircle(cx, cy, s * 0.45, pal::green);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.2, cy - s * 0.03);
    cairo_line_to(cr, cx + s * 0.2, cy - s * 0.03);
    cairo_move_to(cr, cx, cy - s * 0.23);
    cairo_line_to(cr, cx, cy + s * 0.17);
    c.stroke(pal::white, s * 0.12);
    cairo_new_path(cr);
}

// Handle, grip and blade are laid out upright around the origin and turned by 0.6 radians, about
// 34 degrees clockwise. The painting happens before the restore because the gradient range of the
// blade is given in these local coordinates. The handle ends 0.02 s below the blade's top edge, so
// the blade covers the joint.
void shovel(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 0.6);
    cairo_new_path(cr);
    c.roundRect(-s * 0.05, -s * 0.48, s * 0.1, s * 0.5, s * 0.04);
    c.fill(hex(0xC98B4B));
    c.stroke(hex(0x7A4518), s * 0.02);
    cairo_new_path(cr);
    c.roundRect(-s * 0.14, -s * 0.5, s * 0.28, s * 0.08, s * 0.04);
    c.fill(hex(0xC98B4B));
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.2, 0);
    cairo_line_to(cr, s * 0.2, 0);
    cairo_line_to(cr, s * 0.18, s * 0.26);
    cairo_curve_to(cr, s * 0.1, s * 0.44, -s * 0.1, s * 0.44, -s * 0.18, s * 0.26);
    cairo_close_path(cr);
    c.fillVertical(0, s * 0.44, hex(0xE6ECF5), hex(0x9AA5B8));
    c.stroke(hex(0x5A6478), s * 0.03);
    cairo_restore(cr);
    cairo_new_path(cr);
}

// The gradient is centred up and left of the pebble. The far edge lies about 0.54 s from that
// centre and the gradient ends at 0.5 s, so the lower right rim gets the full dark tone.
void pebble(Canvas& c, double cx, double cy, double s) {
    cairo_new_path(c.cr());
    c.circle(cx, cy, s * 0.4);
    c.fillRadial(cx - s * 0.1, cy - s * 0.1, s * 0.5, hex(0xC89A6A), hex(0x7A4E2A));
    cairo_new_path(c.cr());
}

}  // namespace

// The mascot is built from back to front: sprout and feet first so the body covers their inner
// ends, then belly, eyes, cheeks and mouth. A mood of 1 winks with the eye on the picture's right,
// 2 opens the mouth to a round dot, and other values give the plain smile. The body's radius is
// 0.4 s, but the leaves sit 1.32 r up, or 52.8 at s = 100, so the figure needs room above s / 2.
void drawOvix(Canvas& c, double cx, double cy, double s, int mood) {
    cairo_t* cr = c.cr();
    double r = s * 0.4;
    // sprout
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r * 0.95);
    cairo_curve_to(cr, cx, cy - r * 1.15, cx + r * 0.05, cy - r * 1.25, cx + r * 0.1, cy - r * 1.3);
    c.stroke(pal::leaf, s * 0.04);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_save(cr);
        // The extra r * 0.1 matches the sideways bend of the stem, so the two leaves spread evenly
        // from its upper end.
        cairo_translate(cr, cx + side * r * 0.22 + r * 0.1, cy - r * 1.32);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, r * 0.24, r * 0.12);
        c.circle(0, 0, 1);
        cairo_restore(cr);
        c.fill(pal::green);
        c.stroke(pal::leaf, s * 0.015);
    }
    // feet
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx + side * r * 0.45, cy + r * 0.95);
        cairo_scale(cr, r * 0.3, r * 0.16);
        c.circle(0, 0, 1);
        cairo_restore(cr);
        c.fill(hex(0xE0781E));
    }
    // body
    cairo_new_path(cr);
    cairo_save(cr);
    // The body is slightly flatter than a circle. As with the gift's bow, the scale is undone
    // before painting so the outline keeps an even width.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r, r * 0.96);
    c.circle(0, 0, 1);
    cairo_restore(cr);
    c.fillRadial(cx - r * 0.3, cy - r * 0.4, r * 1.5, hex(0xFFE27A), hex(0xFF9A2E));
    c.stroke(hex(0xD0701A), s * 0.025);
    // belly
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.42);
    cairo_scale(cr, r * 0.55, r * 0.4);
    c.circle(0, 0, 1);
    cairo_restore(cr);
    c.fill(hex(0xFFF1C9), 0.9);
    // eyes
    for (int side = -1; side <= 1; side += 2) {
        double ex = cx + side * r * 0.34, ey = cy - r * 0.18;
        cairo_new_path(cr);
        if (mood == 1 && side == 1) {
            // The arc runs over the top of its circle and so curves upwards like a closed, smiling
            // eye. The continue then skips the eyeball, pupil and glint for this side.
            cairo_arc(cr, ex, ey + r * 0.05, r * 0.14, M_PI * 1.1, M_PI * 1.9);
            c.stroke(pal::ink, s * 0.035);
            continue;
        }
        cairo_save(cr);
        cairo_translate(cr, ex, ey);
        cairo_scale(cr, r * 0.2, r * 0.25);
        c.circle(0, 0, 1);
        cairo_restore(cr);
        c.fill(pal::white);
        c.stroke(pal::ink, s * 0.015);
        cairo_new_path(cr);
        // Pupil and glint are shifted the same way in both eyes, not mirrored by side, so the eyes
        // look in one direction.
        c.circle(ex + r * 0.04, ey + r * 0.04, r * 0.12);
        c.fill(pal::ink);
        cairo_new_path(cr);
        c.circle(ex + r * 0.08, ey - r * 0.02, r * 0.045);
        c.fill(pal::white);
    }
    // cheeks
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        c.circle(cx + side * r * 0.62, cy + r * 0.1, r * 0.12);
        c.fill(pal::pink, 0.7);
    }
    // mouth
    cairo_new_path(cr);
    if (mood == 2) {
        c.circle(cx, cy + r * 0.15, r * 0.1);
        c.fill(hex(0x8A2E2E));
    } else {
        // With y growing downwards these angles give the lower part of the circle, so the corners
        // of the mouth point up.
        cairo_arc(cr, cx, cy + r * 0.05, r * 0.18, M_PI * 0.15, M_PI * 0.85);
        c.stroke(pal::ink, s * 0.03);
    }
    cairo_new_path(cr);
}

// Names are compared exactly, with case. An unknown or empty name draws nothing and returns false.
// Some cases are variants of one painter that differ in colour, flag or angle, so a change to that
// painter reaches each of its names.
bool drawIcon(Canvas& c, const std::string& i, double cx, double cy, double s) {
    if (i == "coin" || i == "coins") coin(c, cx, cy, s);
    else if (i == "coinstack") {
        // The coins are 0.7 of the full size and the upper one is painted last, so it lies in
        // front. At s = 100 the outer coins reach 16 + 30.8 = 46.8 sideways and stay within the
        // box.
        coin(c, cx - s * 0.16, cy + s * 0.1, s * 0.7);
        coin(c, cx + s * 0.16, cy + s * 0.06, s * 0.7);
        coin(c, cx, cy - s * 0.12, s * 0.7);
    } else if (i == "gem" || i == "gems") gem(c, cx, cy, s);
    else if (i == "gempile") {
        // The two lower gems are smaller than the front one; at s = 100 they reach about 44.7 to
        // either side.
        gem(c, cx - s * 0.18, cy + s * 0.1, s * 0.62);
        gem(c, cx + s * 0.18, cy + s * 0.1, s * 0.62);
        gem(c, cx, cy - s * 0.1, s * 0.7);
    } else if (i == "power") power(c, cx, cy, s);
    // The bar's refill gauge in three layers of one size: an empty heart, the red heart that
    // fills from the bottom, and the bolt on top.
    else if (i == "power-back") heart(c, cx, cy, s * 1.05, hex(0x6B6F8A));
    else if (i == "power-fill") heart(c, cx, cy, s * 1.05, pal::red);
    else if (i == "power-front") bolt(c, cx, cy - s * 0.02, s * 0.42, pal::yellow);
    else if (i == "bolt") bolt(c, cx, cy, s);
    else if (i == "star") starIcon(c, cx, cy, s, true);
    else if (i == "star-empty") starIcon(c, cx, cy, s, false);
    else if (i == "lock") lock(c, cx, cy, s, false);
    else if (i == "unlock") lock(c, cx, cy, s, true);
    else if (i == "find") magnifier(c, cx, cy, s);
    else if (i == "fire") flame(c, cx, cy, s);
    else if (i == "refresh") shuffle(c, cx, cy, s);
    else if (i == "bomb") bomb(c, cx, cy, s);
    else if (i == "scroll-pass") scroll(c, cx, cy, s, pal::green, "1");
    else if (i == "scroll-ten") scroll(c, cx, cy, s, pal::purple, "10");
    else if (i == "scroll-power") scroll(c, cx, cy, s, pal::red, "\xE2\x88\x9E");
    else if (i == "addtime") clockIcon(c, cx, cy, s);
    else if (i == "ovix") drawOvix(c, cx, cy, s);
    else if (i == "easy") wand(c, cx, cy, s);
    else if (i == "gift") gift(c, cx, cy, s);
    else if (i == "giftbag") gift(c, cx, cy, s, pal::purple);
    else if (i == "vip") crown(c, cx, cy, s);
    else if (i == "arrow-right") arrowIcon(c, cx, cy, s, 0);
    else if (i == "arrow-left") arrowIcon(c, cx, cy, s, M_PI);
    else if (i == "arrow-down") arrowIcon(c, cx, cy, s, M_PI / 2);
    else if (i == "arrow-up") arrowIcon(c, cx, cy, s, -M_PI / 2);
    else if (i == "check") check(c, cx, cy, s);
    else if (i == "close") cross(c, cx, cy, s);
    else if (i == "pause") pauseIcon(c, cx, cy, s);
    else if (i == "play") playIcon(c, cx, cy, s);
    else if (i == "home") home(c, cx, cy, s);
    else if (i == "restart") restart(c, cx, cy, s);
    else if (i == "sound-on") speaker(c, cx, cy, s, true);
    else if (i == "sound-off") speaker(c, cx, cy, s, false);
    else if (i == "settings") gear(c, cx, cy, s);
    else if (i == "share") share(c, cx, cy, s);
    else if (i == "like") heart(c, cx, cy, s * 0.9, pal::pink);
    else if (i == "trophy") trophy(c, cx, cy, s);
    else if (i == "spin") wheel(c, cx, cy, s);
    else if (i == "mission") clipboard(c, cx, cy, s);
    else if (i == "video") tv(c, cx, cy, s);
    else if (i == "finger") finger(c, cx, cy, s, false);
    else if (i == "finger-press") finger(c, cx, cy, s, true);
    else if (i == "plus") plus(c, cx, cy, s);
    else if (i == "heart") heart(c, cx, cy, s, pal::red);
    else if (i == "shovel") shovel(c, cx, cy, s);
    else if (i == "pebble") pebble(c, cx, cy, s);
    else return false;
    return true;
}

}  // namespace art
