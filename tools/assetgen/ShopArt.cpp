#include "ShopArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "Icons.h"

namespace art {

namespace {

// A soft light behind a pile, with optional rays for the biggest packs.
void halo(Canvas& c, double cx, double cy, double r, int rays) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    c.circle(cx, cy, r);
    c.fillRadial(cx, cy, r, lighter(pal::yellow, 0.5), pal::yellow, 0.85, 0.0);
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * M_PI / rays;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a, a + M_PI / rays * 0.55);
        cairo_close_path(cr);
        c.fillRadial(cx, cy, r, pal::white, pal::yellow, 0.55, 0.0);
    }
    cairo_new_path(cr);
}

// An offer picture: one coin, gem or heart for the smallest pack, a growing heap for the bigger
// ones, with a glow from the fourth size up. Positions are fractions of the picture, back first.
void pack(Canvas& c, const Entry& e) {
    const double w = c.width(), h = c.height(), s = std::min(w, h);
    const std::string icon = e.get("icon", "gem");
    const int level = std::clamp(e.getInt("level", 1), 1, 5);
    struct Spot {
        double x, y, size;
    };
    // Every piece stays inside the picture: centre +- half its size within 0 .. 1.
    static const std::vector<Spot> kPiles[5] = {
        {{0.5, 0.52, 0.86}},
        {{0.5, 0.34, 0.56}, {0.3, 0.64, 0.54}, {0.7, 0.64, 0.54}},
        {{0.5, 0.24, 0.44}, {0.34, 0.44, 0.44}, {0.66, 0.44, 0.44}, {0.22, 0.72, 0.42}, {0.5, 0.74, 0.44},
         {0.78, 0.72, 0.42}},
        {{0.5, 0.2, 0.38}, {0.32, 0.36, 0.38}, {0.68, 0.36, 0.38}, {0.5, 0.5, 0.4}, {0.2, 0.66, 0.38},
         {0.4, 0.76, 0.4}, {0.62, 0.76, 0.4}, {0.8, 0.66, 0.38}},
        {{0.5, 0.19, 0.36}, {0.3, 0.3, 0.36}, {0.7, 0.3, 0.36}, {0.5, 0.42, 0.38}, {0.19, 0.54, 0.36},
         {0.81, 0.54, 0.36}, {0.36, 0.62, 0.38}, {0.64, 0.62, 0.38}, {0.22, 0.8, 0.36}, {0.5, 0.8, 0.38},
         {0.78, 0.8, 0.36}},
    };
    if (level >= 4) halo(c, w / 2, h / 2, s * 0.5, level == 5 ? 12 : 0);
    for (const Spot& p : kPiles[level - 1]) drawIcon(c, icon, w * p.x, h * p.y, s * p.size);
}

// Four-pointed twinkle.
void twinkle(Canvas& c, double x, double y, double r, double alpha) {
    cairo_new_path(c.cr());
    c.circle(x, y, r * 1.6);
    c.fillRadial(x, y, r * 1.6, pal::white, pal::yellow, 0.55 * alpha, 0.0);
    cairo_new_path(c.cr());
    c.star(x, y, r, r * 0.22, 4);
    c.fill(pal::white, alpha);
    cairo_new_path(c.cr());
}

// A row of small pictures with counts ("icon:text,icon:text"), centred on cx.
void contents(Canvas& c, const std::string& list, double cx, double cy, double iconSize, double maxWidth) {
    struct Part {
        std::string icon, text;
    };
    std::vector<Part> parts;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto colon = item.find(':');
        parts.push_back({item.substr(0, colon), colon == std::string::npos ? "" : item.substr(colon + 1)});
    }
    if (parts.empty()) return;
    const double textSize = iconSize * 0.72, gap = iconSize * 0.35;
    double total = 0;
    for (const Part& p : parts) total += iconSize + (p.text.empty() ? 0 : c.textWidth(p.text, textSize) + 2) + gap;
    total -= gap;
    const double scale = total > maxWidth ? maxWidth / total : 1.0;
    double x = cx - total * scale / 2;
    for (const Part& p : parts) {
        drawIcon(c, p.icon, x + iconSize * scale / 2, cy, iconSize * scale);
        x += iconSize * scale;
        if (!p.text.empty()) {
            const double tw = c.textWidth(p.text, textSize * scale);
            c.text(p.text, x + 2 + tw / 2, cy + 1, textSize * scale, pal::white, pal::ink, 2.2 * scale);
            x += tw + 2;
        }
        x += gap * scale;
    }
}

// A gift bag that fills a shop row: the bag on the left, its name and what it holds in the
// middle, the right end kept clear for the buy button the row puts there.
void giftBanner(Canvas& c, const Entry& e) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    const Rgb base = colorOf(e, "color", pal::purple);
    const double r = 20, lip = 5;
    cairo_new_path(cr);
    c.roundRect(3, 3 + lip, w - 6, h - 6 - lip, r);
    c.fill(darker(base, 0.4));
    cairo_new_path(cr);
    c.roundRect(3, 3, w - 6, h - 6 - lip, r);
    c.fillVertical(3, h - 3 - lip, lighter(base, 0.3), darker(base, 0.05));
    c.stroke(darker(base, 0.35), 2.5);
    // Diagonal stripes of wrapping paper, faint.
    cairo_save(cr);
    cairo_new_path(cr);
    c.roundRect(3, 3, w - 6, h - 6 - lip, r);
    cairo_clip(cr);
    for (double x = -h; x < w + h; x += 26) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + 10, h);
        cairo_line_to(cr, x + 10 + h, 0);
        cairo_line_to(cr, x + h, 0);
        cairo_close_path(cr);
        c.fill(pal::white, 0.07);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    c.roundRect(10, 7, w - 20, (h - lip) * 0.34, r * 0.6);
    c.fill(pal::white, 0.16);
    cairo_new_path(cr);

    // The bag itself, on a bright disc.
    const double bagX = 48, bagY = (h - lip) / 2 + 1;
    halo(c, bagX, bagY, 44, 10);
    drawIcon(c, "gift", bagX, bagY + 2, 74);

    const double midX = 178, textW = 170;
    c.text(e.get("title", "GIFT BAG"), midX, 22, 20, pal::white, darker(base, 0.5), 3, textW);
    contents(c, e.get("line1"), midX, 47, 20, textW);
    contents(c, e.get("line2"), midX, 69, 17, textW);

    const std::string tag = e.get("tag");
    if (!tag.empty()) {
        const double tw = std::min(120.0, c.textWidth(tag, 11) + 18);
        const double tx = 330 - tw / 2;
        cairo_new_path(cr);
        c.roundRect(tx, 4, tw, 16, 8);
        c.fill(pal::yellow);
        c.stroke(darker(pal::orange, 0.2), 1.5);
        cairo_new_path(cr);
        c.text(tag, 330, 12.5, 11, darker(pal::orange, 0.5), pal::white, 0.01, tw - 8);
    }
}

// Sparkle frames laid over a gift-bag row: twinkles along its edges and over the bag, in a
// different place on each frame so two frames alternate into a shimmer.
void sparkles(Canvas& c, const Entry& e) {
    const double w = c.width(), h = c.height();
    const int phase = e.getInt("phase");
    struct Spark {
        double x, y, r;
    };
    static const std::vector<Spark> kFrames[2] = {
        {{0.06, 0.22, 9}, {0.2, 0.78, 6}, {0.34, 0.16, 7}, {0.52, 0.86, 5}, {0.63, 0.14, 6}, {0.95, 0.3, 8},
         {0.9, 0.84, 6}, {0.13, 0.5, 5}},
        {{0.03, 0.7, 7}, {0.16, 0.18, 6}, {0.28, 0.84, 8}, {0.45, 0.12, 5}, {0.75, 0.88, 7}, {0.82, 0.1, 6},
         {0.98, 0.62, 7}, {0.21, 0.42, 6}},
    };
    for (const Spark& s : kFrames[phase % 2]) twinkle(c, w * s.x, h * s.y, s.r, 0.95);
}

// The free-coin strip: a coin heap, what it is for, and room on the right for the video button.
void freeStrip(Canvas& c, const Entry& e) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    const Rgb col = colorOf(e, "color", pal::sand);
    cairo_new_path(cr);
    c.roundRect(2, 2, w - 4, h - 4, 22);
    c.fillVertical(2, h - 2, lighter(col, 0.2), darker(col, 0.06));
    c.stroke(darker(col, 0.3), 2.5);
    cairo_new_path(cr);
    c.roundRect(6, 5, w - 12, h * 0.3, 18);
    c.fill(pal::white, 0.3);
    cairo_new_path(cr);
    halo(c, 62, h * 0.42, 40, 0);
    drawIcon(c, "coinstack", 62, h * 0.42, 66);
    const double tx = e.getNum("textx", 152), tw = e.getNum("textw", 120);
    c.text(e.get("text", "FREE COINS"), tx, h * 0.38, 22, pal::orange, pal::white, 3, tw);
    c.text(e.get("subtext", "WATCH A VIDEO"), tx, h * 0.64, 13, darker(col, 0.55), pal::white, 1.5, tw);
}

// A buy button with a deep ledge, so the price the shop writes sits on the raised face, above
// the middle of the picture.
void priceButton(Canvas& c, const Entry& e) {
    const double w = c.width(), h = c.height();
    Rgb base = colorOf(e, "color", pal::green);
    if (e.getInt("pressed")) base = darker(base, 0.12);
    const double ledge = std::round(h * 0.14), r = (h - ledge) * 0.42;
    cairo_new_path(c.cr());
    c.roundRect(3, 3 + ledge, w - 6, h - 6 - ledge, r);
    c.fill(darker(base, 0.45));
    c.glossyBody(3, 3, w - 6, h - 6 - ledge * 0.6, r, base);
}

// A shop tab: the lower part hides behind the list frame while the tab is not chosen, so its
// picture and name sit in the upper part.
void tab(Canvas& c, const Entry& e) {
    const double w = c.width(), h = c.height();
    const bool off = e.getInt("off") != 0;
    const Rgb base = off ? pal::grey : colorOf(e, "color", pal::sky);
    c.glossyBody(3, 3, w - 6, h - 6, h * 0.3, base);
    const double cy = h * 0.38, iconSize = h * 0.46;
    const std::string text = e.get("text");
    const double textSize = h * 0.3, textW = std::min(c.textWidth(text, textSize), w - iconSize - 22);
    const double left = (w - iconSize - 4 - textW) / 2;
    drawIcon(c, e.get("icon"), left + iconSize / 2, cy, iconSize);
    c.text(text, left + iconSize + 4 + textW / 2, cy, textSize, pal::white, darker(base, 0.45), h * 0.045, textW);
}

}  // namespace

bool drawShopImage(Canvas& c, const std::string& style, const Entry& e) {
    if (style == "pack") pack(c, e);
    else if (style == "giftbanner") giftBanner(c, e);
    else if (style == "sparkles") sparkles(c, e);
    else if (style == "freestrip") freeStrip(c, e);
    else if (style == "pricebutton") priceButton(c, e);
    else if (style == "tab") tab(c, e);
    else return false;
    return true;
}

}  // namespace art
