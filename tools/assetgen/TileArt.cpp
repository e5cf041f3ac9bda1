/*
 * Paints the separate layers a game tile is put together from, and holds the table of emoji that
 * serve as tile pictures. drawTilePart picks a layer by its part name and either hands the canvas
 * to a helper or paints the layer itself. Body, block and ice base are opaque grounds, while the
 * rim, ice, shell and bonus layers cover part of the tile or let what is beneath show through. The
 * face layers share kFace, so they line up when laid over one another. Cairo's current path
 * belongs to the context and outlives a helper, so the path is cleared between shapes to keep an
 * old outline out of the next fill.
 */
#include "TileArt.h"

#include <cmath>

#include "Icons.h"

namespace art {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. The ids run from 1 to 52 without gaps or repeats, and assetgen's main turns each into
// a file name, so changing an id changes which picture a level shows. The emoji are UTF-8 bytes;
// umbrella and snowflake carry the extra selector EF B8 8F, which asks for the colour form of a
// sign that also exists as plain text.
const std::vector<TilePicture>& tilePictures() {
    static const std::vector<TilePicture> list = {
        {1, "\xF0\x9F\x8D\x8E", "apple"},       {2, "\xF0\x9F\x8D\x8C", "banana"},
        {3, "\xF0\x9F\x8D\x87", "grapes"},      {4, "\xF0\x9F\x8D\x89", "watermelon"},
        {5, "\xF0\x9F\x8D\x93", "strawberry"},  {6, "\xF0\x9F\x8D\x92", "cherries"},
        {7, "\xF0\x9F\x8D\x8D", "pineapple"},   {8, "\xF0\x9F\xA5\x9D", "kiwi"},
        {9, "\xF0\x9F\xA5\x95", "carrot"},      {10, "\xF0\x9F\x8C\xBD", "corn"},
        {11, "\xF0\x9F\x8D\x84", "mushroom"},   {12, "\xF0\x9F\xA5\x91", "avocado"},
        {13, "\xF0\x9F\x8D\x8B", "lemon"},      {14, "\xF0\x9F\x8D\x91", "peach"},
        {15, "\xF0\x9F\x90\xB6", "dog"},        {16, "\xF0\x9F\x90\xB1", "cat"},
        {17, "\xF0\x9F\x90\xB0", "rabbit"},     {18, "\xF0\x9F\xA6\x8A", "fox"},
        {19, "\xF0\x9F\x90\xBC", "panda"},      {20, "\xF0\x9F\x90\xA8", "koala"},
        {21, "\xF0\x9F\xA6\x81", "lion"},       {22, "\xF0\x9F\x90\xB8", "frog"},
        {23, "\xF0\x9F\x90\xB5", "monkey"},     {24, "\xF0\x9F\x90\xA7", "penguin"},
        {25, "\xF0\x9F\x90\x99", "octopus"},    {26, "\xF0\x9F\xA6\x8B", "butterfly"},
        {27, "\xF0\x9F\x90\xA2", "turtle"},     {28, "\xF0\x9F\x90\xB3", "whale"},
        {29, "\xF0\x9F\xA6\x84", "unicorn"},    {30, "\xF0\x9F\x90\x9D", "bee"},
        {31, "\xE2\x9A\xBD", "football"},       {32, "\xF0\x9F\x8E\x88", "balloon"},
        {33, "\xF0\x9F\x8E\x81", "present"},    {34, "\xF0\x9F\x8E\xB8", "guitar"},
        {35, "\xF0\x9F\x9A\x97", "car"},        {36, "\xF0\x9F\x9A\x80", "rocket"},
        {37, "\xE2\x8F\xB0", "alarm clock"},    {38, "\xF0\x9F\x92\xA1", "bulb"},
        {39, "\xF0\x9F\x94\x94", "bell"},       {40, "\xE2\x98\x82\xEF\xB8\x8F", "umbrella"},
        {41, "\xF0\x9F\x8C\x99", "moon"},       {42, "\xF0\x9F\x8C\x88", "rainbow"},
        {43, "\xE2\x9D\x84\xEF\xB8\x8F", "snowflake"}, {44, "\xF0\x9F\x8D\xA9", "doughnut"},
        {45, "\xF0\x9F\xA7\x81", "cupcake"},    {46, "\xF0\x9F\x8D\xA6", "ice cream"},
        {47, "\xF0\x9F\x8C\xB5", "cactus"},     {48, "\xF0\x9F\x8C\xBB", "sunflower"},
        {49, "\xF0\x9F\x90\x9F", "fish"},       {50, "\xF0\x9F\xA6\x80", "crab"},
        {51, "\xF0\x9F\x8E\xA9", "top hat"},    {52, "\xE2\x9B\xB5", "sailboat"},
    };
    return list;
}

namespace {

// On a canvas of kTileH = 80 this leaves 6 pixels for the front edge. It is a fixed pixel height,
// so the layers built on it do not stretch with a taller canvas.
constexpr double kFace = 74;  // face height; the rest is the tile's front edge

// Two rounded boxes give the depth: the darker one reaches down to h - 1 and the face, painted
// second, ends at 1 + 72 = 73. With h = 80 the strip from 73 to 79 stays visible as the front
// edge. Swapping the order would hide the face.
void body(Canvas& c) {
    double w = c.width(), h = c.height();
    cairo_new_path(c.cr());
    c.roundRect(2, 6, w - 4, h - 7, 16);
    c.fill(hex(0xD9A46A));
    c.stroke(hex(0xA8743F), 2);
    cairo_new_path(c.cr());
    c.roundRect(2, 1, w - 4, kFace - 2, 16);
    c.fillVertical(1, kFace, hex(0xFFFDF7), hex(0xFFEBC8));
    c.stroke(hex(0xC99A60), 2);
    cairo_new_path(c.cr());
}

// Only a rim and a strip of gloss, with no ground of its own. The alpha scales both, so the gloss
// at 0.9 comes out at 0.55 * 0.9 = 0.495.
void base(Canvas& c, Rgb rim, double alpha) {
    double w = c.width();
    cairo_new_path(c.cr());
    c.roundRect(5, 4, w - 10, kFace - 8, 13);
    c.stroke(rim, 3, alpha);
    cairo_new_path(c.cr());
    c.roundRect(10, 7, w - 20, 14, 7);
    c.fill(pal::white, 0.55 * alpha);
    cairo_new_path(c.cr());
}

// Same two-box build as body, in stone colours and with slightly tighter corners.
void block(Canvas& c) {
    double w = c.width(), h = c.height();
    cairo_new_path(c.cr());
    c.roundRect(2, 6, w - 4, h - 7, 14);
    c.fill(hex(0x6E5A50));
    cairo_new_path(c.cr());
    c.roundRect(2, 1, w - 4, kFace - 2, 14);
    c.fillVertical(1, kFace, hex(0xB3A59C), hex(0x8C7B70));
    c.stroke(hex(0x5E4D44), 2.5);
    // stone cracks and bolts: reads as "fixed" without colour
    cairo_new_path(c.cr());
    // The three cracks are separate subpaths of one stroke, so the 0.8 opacity is applied once to
    // them together. Their coordinates are fixed pixels that suit a tile 72 wide, unlike the
    // bolts, which follow w.
    cairo_move_to(c.cr(), 14, 24);
    cairo_line_to(c.cr(), 30, 34);
    cairo_line_to(c.cr(), 26, 50);
    cairo_move_to(c.cr(), 56, 16);
    cairo_line_to(c.cr(), 50, 30);
    cairo_move_to(c.cr(), 60, 60);
    cairo_line_to(c.cr(), 48, 54);
    c.stroke(hex(0x5E4D44), 2.5, 0.8);
    // Two x values times two y values give the four corner bolts; at w = 72 their centres are x 12
    // and 60, y 11 and 61.
    for (double x : {12.0, w - 12}) {
        for (double y : {11.0, kFace - 13}) {
            cairo_new_path(c.cr());
            c.circle(x, y, 4);
            c.fill(hex(0xD8CFC8));
            c.stroke(hex(0x5E4D44), 1.5);
        }
    }
    cairo_new_path(c.cr());
}

// The ground for an ice tile, with the same geometry as body so that either one fits under the
// same overlays.
void iceBase(Canvas& c) {
    double w = c.width(), h = c.height();
    cairo_new_path(c.cr());
    c.roundRect(2, 6, w - 4, h - 7, 16);
    c.fill(hex(0x6FB6D9));
    cairo_new_path(c.cr());
    c.roundRect(2, 1, w - 4, kFace - 2, 16);
    c.fillVertical(1, kFace, hex(0xEAFBFF), hex(0xA8E3F7));
    c.stroke(hex(0x5AA6CC), 2);
    cairo_new_path(c.cr());
}

// Every opacity here is multiplied by alpha, so one drawing serves both the full cover and the
// half-formed one. At 0.55 the sheet drops from 0.62 to about 0.34 and the picture below shows
// more clearly.
void iceCover(Canvas& c, double alpha) {
    double w = c.width();
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    c.roundRect(3, 2, w - 6, kFace - 4, 15);
    c.fillVertical(2, kFace, hex(0xDFF8FF), hex(0x8ED6F2), 0.62 * alpha);
    c.stroke(pal::white, 3, 0.9 * alpha);
    // facets
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 20);
    cairo_line_to(cr, 34, 8);
    cairo_line_to(cr, 24, 36);
    cairo_close_path(cr);
    c.fill(pal::white, 0.55 * alpha);
    cairo_new_path(cr);
    cairo_move_to(cr, w - 12, kFace - 30);
    cairo_line_to(cr, w - 24, kFace - 10);
    cairo_line_to(cr, w - 10, kFace - 14);
    cairo_close_path(cr);
    c.fill(pal::white, 0.45 * alpha);
    cairo_new_path(cr);
    // The second move goes back to the point (0.56 w, 30) already on the first line, which makes
    // the crack fork there.
    cairo_move_to(cr, w * 0.5, 6);
    cairo_line_to(cr, w * 0.56, 30);
    cairo_line_to(cr, w * 0.72, 40);
    cairo_move_to(cr, w * 0.56, 30);
    cairo_line_to(cr, w * 0.44, 48);
    c.stroke(pal::white, 2, 0.8 * alpha);
    cairo_new_path(cr);
}

void shell(Canvas& c) {
    // A cracked egg shell over the picture: the first link breaks it.
    double w = c.width();
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 6, kFace * 0.52);
    // Nine points make the broken edge: even steps sit at 0.56 of the face height and odd ones at
    // 0.44, about 41 and 33 pixels. Dividing by 8.0 keeps fractions, so at w = 72 the steps are
    // 7.5 pixels wide and the last lands exactly on w - 6.
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, 6 + (w - 12) * i / 8.0, kFace * (i % 2 ? 0.44 : 0.56));
    cairo_line_to(cr, w - 6, kFace - 10);
    cairo_curve_to(cr, w - 8, kFace - 2, 8, kFace - 2, 6, kFace - 10);
    cairo_close_path(cr);
    c.fillVertical(kFace * 0.4, kFace, hex(0xFFF8EC), hex(0xF0D9B5), 0.95);
    c.stroke(hex(0xB08A5A), 2.5);
    cairo_new_path(cr);
    // Speckles stand 12 pixels apart from x = 16 to 64, with the odd ones 6 pixels lower. Clearing
    // the path after each keeps the next fill from painting the earlier circles again.
    for (int i = 0; i < 5; ++i) {
        c.circle(16 + i * 12, kFace * 0.75 + (i % 2) * 6, 3);
        c.fill(hex(0xE5B97A));
        cairo_new_path(cr);
    }
}

// A frame round the face and a badge in the top right corner. The badge reaches from w - 29 to w -
// 3, so its 2.5 pixel outline still fits on the canvas.
void bonus(Canvas& c) {
    double w = c.width();
    cairo_new_path(c.cr());
    c.roundRect(4, 3, w - 8, kFace - 6, 14);
    c.stroke(pal::yellow, 5, 0.95);
    cairo_new_path(c.cr());
    c.circle(w - 16, 16, 13);
    c.fill(pal::green);
    c.stroke(pal::white, 2.5);
    drawIcon(c, "star", w - 16, 16, 18);
}

// Works from the full width and height instead of kFace: this is a round token centred on its
// canvas, not a layer for the tile face.
void merged(Canvas& c) {
    double w = c.width(), h = c.height();
    cairo_new_path(c.cr());
    c.circle(w / 2, h / 2, w * 0.42);
    c.fillRadial(w / 2, h / 2, w * 0.42, hex(0xFFFFFF), hex(0xC9A8FF));
    c.stroke(pal::purple, 3);
    cairo_new_path(c.cr());
    drawIcon(c, "easy", w / 2, h / 2, w * 0.7);
}

}  // namespace

// The emoji text matters only to the "picture" part. A name that matches no branch leaves the
// canvas as it was, without any report.
void drawTilePart(Canvas& c, const std::string& part, const std::string& emoji) {
    if (part == "body") body(c);
    else if (part == "base") base(c, hex(0xE8C48E), 0.9);
    else if (part == "block") block(c);
    else if (part == "icebase") iceBase(c);
    else if (part == "shell") shell(c);
    else if (part == "ice") iceCover(c, 1.0);
    else if (part == "bonus") bonus(c);
    else if (part == "hidden") {
        // A face-down card: hides the picture until touched.
        double w = c.width();
        cairo_new_path(c.cr());
        c.roundRect(3, 2, w - 6, kFace - 4, 14);
        c.fillVertical(2, kFace, hex(0xB48CF0), hex(0x7C55D0));
        c.stroke(hex(0x5A3AA8), 2.5);
        cairo_new_path(c.cr());
        c.roundRect(9, 8, w - 18, kFace - 16, 10);
        // Three pixels drawn, five skipped. The dash pattern stays in the cairo context after the
        // stroke, so it is reset to solid before the question mark with its outline is drawn.
        double dash[] = {3, 5};
        cairo_set_dash(c.cr(), dash, 2, 0);
        c.stroke(pal::white, 2, 0.7);
        cairo_set_dash(c.cr(), nullptr, 0, 0);
        c.text("?", w / 2, kFace / 2, 40, pal::white, hex(0x5A3AA8), 3);
    } else if (part == "crate") {
        double w = c.width(), h = c.height();
        cairo_new_path(c.cr());
        // Sizes are fractions of the canvas, so the crate scales with it. The planks run from 0.14
        // to 0.86, just inside the box edges at 0.12 and 0.88.
        c.roundRect(w * 0.12, h * 0.12, w * 0.76, h * 0.76, 6);
        c.fillVertical(h * 0.12, h * 0.88, hex(0xE0A562), hex(0xB0743A));
        c.stroke(hex(0x7A4518), 3);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), w * 0.14, h * 0.14);
        cairo_line_to(c.cr(), w * 0.86, h * 0.86);
        cairo_move_to(c.cr(), w * 0.86, h * 0.14);
        cairo_line_to(c.cr(), w * 0.14, h * 0.86);
        c.stroke(hex(0x7A4518), 4, 0.8);
        cairo_new_path(c.cr());
    } else if (part == "freezing") iceCover(c, 0.55);
    else if (part == "frozen") {
        iceCover(c, 1.0);
        // The lock is drawn after the full ice so that the ice does not veil it; this mark sets
        // "frozen" apart from plain "ice".
        drawIcon(c, "lock", c.width() - 16, kFace - 18, 22);
    } else if (part == "merged") merged(c);
    else if (part == "picture") {
        double s = std::min(c.width(), c.height());
        // A faint ground shadow keeps light emoji readable on the cream face.
        cairo_new_path(c.cr());
        // A unit circle under a scaled transform becomes a flat ellipse; at 60 by 60 it is 20.4
        // pixels to each side and 4.2 up and down. Cairo stores path points already transformed,
        // so restoring before the fill keeps the shape. The shadow must come before the emoji to
        // lie beneath it.
        cairo_save(c.cr());
        cairo_translate(c.cr(), c.width() / 2.0, c.height() * 0.86);
        cairo_scale(c.cr(), s * 0.34, s * 0.07);
        c.circle(0, 0, 1);
        cairo_restore(c.cr());
        c.fill({0.3, 0.2, 0.1}, 0.15);
        c.emoji(emoji, c.width() / 2.0, c.height() / 2.0, s * 0.78);
    }
}

}  // namespace art
