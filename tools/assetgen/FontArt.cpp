/*
 * Measures each character once on a scratch canvas, packs padded boxes into a square page, then
 * draws the glyphs and writes the text description from those same boxes. The glyph list carries
 * the state between these passes, so measuring must come before packing, and packing before
 * drawing. Page coordinates and description values are both in design points.
 */
#include "FontArt.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "Canvas.h"

namespace art {

bool makeBitmapFont(Output& out, const Entry& e) {
    double size = e.getNum("size", 32);
    Rgb fillTop = pal::white, outline = pal::ink;
    colorByName(e.get("color", "white").c_str(), fillTop);
    colorByName(e.get("outline", "ink").c_str(), outline);
    Rgb fillBottom = e.get("flat") == "1" ? fillTop : darker(fillTop, 0.12);
    // Without a "stroke" value the outline is 8% of the size but at least 1.5: size 32 gives 2.56,
    // which makes the padding below ceil(4.56) = 5.
    double ow = e.getNum("stroke", std::max(1.5, size * 0.08));
    if (e.get("outline") == "none") ow = 0;

    // Measured as the design set measures, so a dense page keeps the design glyph rectangles.
    Canvas probe(4, 4, 1);
    cairo_t* pc = probe.cr();
    cairo_set_font_face(pc, Fonts::text());
    cairo_set_font_size(pc, size);
    cairo_font_extents_t fe;
    cairo_font_extents(pc, &fe);

    struct Glyph {
        int id;
        cairo_text_extents_t ext;
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<Glyph> glyphs;
    int pad = static_cast<int>(std::ceil(ow + 2));
    for (int ch = 32; ch < 127; ++ch) {
        char s[2] = {static_cast<char>(ch), 0};
        Glyph g;
        g.id = ch;
        cairo_text_extents(pc, s, &g.ext);
        // A space gets an empty box, which the drawing loop skips, yet it stays in the list so its
        // advance is still written.
        g.w = ch == ' ' ? 0 : static_cast<int>(std::ceil(g.ext.width)) + 2 * pad;
        g.h = ch == ' ' ? 0 : static_cast<int>(std::ceil(g.ext.height)) + 2 * pad;
        glyphs.push_back(g);
    }
    // Shelf packing into a power-of-two page.
    int pageW = 256;
    // Each attempt places all glyphs again from the top left, so positions from a smaller page are
    // overwritten. Boxes keep a one-point gap.
    while (true) {
        int x = 1, y = 1, rowH = 0;
        bool fits = true;
        for (auto& g : glyphs) {
            if (x + g.w + 1 > pageW) {
                x = 1;
                y += rowH + 1;
                rowH = 0;
            }
            g.x = x;
            g.y = y;
            x += g.w + 1;
            rowH = std::max(rowH, g.h);
        }
        if (y + rowH + 1 > pageW) fits = false;
        if (fits || pageW >= 2048) break;
        pageW *= 2;
    }
    int pageH = pageW;
    Canvas page(pageW, pageH);
    cairo_t* cr = page.cr();
    cairo_set_font_face(cr, Fonts::text());
    cairo_set_font_size(cr, size);
    for (const auto& g : glyphs) {
        if (g.w == 0) continue;
        char s[2] = {static_cast<char>(g.id), 0};
        // Subtracting the bearings puts the ink, not the pen origin, at the padded corner: with x
        // 10, padding 5 and bearing 2 the pen starts at 13 and the ink at 15.
        double ox = g.x + pad - g.ext.x_bearing, oy = g.y + pad - g.ext.y_bearing;
        cairo_new_path(cr);
        cairo_move_to(cr, ox, oy);
        cairo_text_path(cr, s);
        // The stroke is centred on the path, so double width leaves the wanted width outside; the
        // fill then covers the inner half.
        if (ow > 0) page.stroke(outline, ow * 2);
        page.fillVertical(g.y + pad, g.y + g.h - pad, fillTop, fillBottom);
        cairo_new_path(cr);
    }

    std::string path = e.path;
    // Expects a path ending in a four-character extension, dot included.
    std::string stem = path.substr(0, path.size() - 4);
    std::string pngRel = stem + ".png";
    std::string pngName = pngRel.substr(pngRel.find_last_of('/') + 1);
    int lineHeight = static_cast<int>(std::ceil(fe.height + 2 * pad));
    int base = static_cast<int>(std::ceil(fe.ascent + pad));
    std::ostringstream f;
    f << "info face=\"DejaVu Sans Bold\" size=" << static_cast<int>(size)
      << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n";
    f << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW << " scaleH=" << pageH
      << " pages=1 packed=0\n";
    f << "page id=0 file=\"" << pngName << "\"\n";
    f << "chars count=" << glyphs.size() << "\n";
    for (const auto& g : glyphs) {
        int xoff = static_cast<int>(std::floor(g.ext.x_bearing)) - pad;
        // No padding is subtracted here because the base already includes it, and the two cancel.
        int yoff = static_cast<int>(std::floor(fe.ascent + g.ext.y_bearing));
        if (g.w == 0) xoff = yoff = 0;
        // Outlined digits sit tighter than the pen advance would put them.
        int adv = static_cast<int>(std::lround(g.ext.x_advance + ow * 0.6));
        f << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h
          << " xoffset=" << xoff << " yoffset=" << yoff << " xadvance=" << adv << " page=0 chnl=15\n";
    }
    std::string text = f.str();
    bool ok = out.writeImage(pngRel, page);
    // The write comes before "&& ok" so the description is written even when the image fails.
    ok = out.writeEncoded(path, std::vector<uint8_t>(text.begin(), text.end())) && ok;
    return ok;
}

}  // namespace art
