/*
 * Draws shapes, captions and emoji with cairo into an in-memory image that can be saved as PNG or
 * painted onto another canvas. The shape methods only add to the context's current path; the fill
 * and stroke methods paint it and keep it, so several coats can go on one shape. A caller
 * therefore has to start a new path before an unrelated shape, as the composite methods here do
 * themselves. The fonts are shared by all canvases and must be loaded before any text is measured
 * or drawn.
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstring>

namespace art {

namespace {
// The cairo faces use the FreeType faces without owning them, so both are kept until unload.
FT_Library gLib = nullptr;
FT_Face gTextFace = nullptr, gEmojiFace = nullptr;
cairo_font_face_t* gText = nullptr;
cairo_font_face_t* gEmoji = nullptr;

cairo_font_face_t* makeFace(const std::string& path, FT_Face& face, int loadFlags) {
    if (FT_New_Face(gLib, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot open font %s\n", path.c_str());
        return nullptr;
    }
    return cairo_ft_font_face_create_for_ft_face(face, loadFlags);
}
}  // namespace

// Both fonts are tried even if the first fails, so each missing one is reported. After a failure,
// unload still releases whatever did open.
bool Fonts::load(const std::string& textFont, const std::string& emojiFont) {
    if (FT_Init_FreeType(&gLib) != 0) return false;
    gText = makeFace(textFont, gTextFace, 0);
    gEmoji = makeFace(emojiFont, gEmojiFace, FT_LOAD_COLOR);
    return gText && gEmoji;
}

// Goes from user to provider: cairo faces, FreeType faces, then the library. A canvas that has
// drawn text still holds a cairo face, so canvases should be gone by then. The pointers are reset,
// so a second call does nothing.
void Fonts::unload() {
    if (gText) cairo_font_face_destroy(gText);
    if (gEmoji) cairo_font_face_destroy(gEmoji);
    gText = gEmoji = nullptr;
    if (gTextFace) FT_Done_Face(gTextFace);
    if (gEmojiFace) FT_Done_Face(gEmojiFace);
    gTextFace = gEmojiFace = nullptr;
    if (gLib) FT_Done_FreeType(gLib);
    gLib = nullptr;
}

cairo_font_face_t* Fonts::text() { return gText; }
cairo_font_face_t* Fonts::emoji() { return gEmoji; }

namespace {
// Each thread has its own value, starting at 1, so a worker thread must set the density itself
// before creating canvases.
thread_local int gDensity = 1;
}  // namespace

// Affects only canvases created afterwards; an existing one keeps the density it was built with.
void Canvas::setDensity(int pixelsPerPoint) { gDensity = pixelsPerPoint < 1 ? 1 : pixelsPerPoint; }
int Canvas::density() { return gDensity; }

Canvas::Canvas(int w, int h) : Canvas(w, h, gDensity) {}

// Drawing code works in points at any density. For example, 100 x 40 at density 2 makes a 200 x 80
// pixel image, and the device scale puts x = 50 at pixel 100. Sizes below 1 are raised to 1.
Canvas::Canvas(int w, int h, int density)
    : w_(w < 1 ? 1 : w), h_(h < 1 ? 1 : h), density_(density < 1 ? 1 : density) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_ * density_, h_ * density_);
    if (density_ > 1) cairo_surface_set_device_scale(surface_, density_, density_);
    cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::roundRect(double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 100 x 20 box asked for radius 30 gets 10, which
    // makes round ends.
    r = std::min(r, std::min(w, h) / 2);
    // Without this, cairo would draw a line from the current point to the first arc. The straight
    // sides come from cairo joining each arc to the next.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::circle(double cx, double cy, double r) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

// Tips and notches alternate, starting with a tip pointing up, since y grows downwards. Five
// points give ten corners 36 degrees apart.
void Canvas::star(double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + turn + i * M_PI / points;
        double r = (i % 2) ? inner : outer;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr_, x, y);
        else cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

void Canvas::fill(Rgb c, double a) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, a);
    cairo_fill_preserve(cr_);
}

// Above y0 and below y1 the end colours simply continue. The context holds its own reference to
// the pattern, so it can be released at once.
void Canvas::fillVertical(double y0, double y1, Rgb top, Rgb bottom, double a) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, a);
    cairo_set_source(cr_, p);
    cairo_fill_preserve(cr_);
    cairo_pattern_destroy(p);
}

void Canvas::fillRadial(double cx, double cy, double r, Rgb inner, Rgb outer, double a0, double a1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, a1);
    cairo_set_source(cr_, p);
    cairo_fill_preserve(cr_);
    cairo_pattern_destroy(p);
}

// The line is centred on the path, so half its width covers the inside of the shape.
void Canvas::stroke(Rgb c, double width, double a) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, a);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr_);
}

void Canvas::softShadow(double x, double y, double w, double h, double r, double spread, double a) {
    // Stacked translucent outlines read as a blur at these sizes and cost nothing.
    const int steps = 6;
    // Goes from the widest layer to the narrowest. With spread 12 the layers grow by 12, 10, 8, 6,
    // 4 and 2; the rim gets one coat and the middle six. The coats blend and don't add up: for a =
    // 0.6 the middle reaches 1 - 0.9^6, about 0.47.
    for (int i = steps; i >= 1; --i) {
        double s = spread * i / steps;
        cairo_new_path(cr_);
        roundRect(x - s, y - s + spread * 0.4, w + 2 * s, h + 2 * s, r + s);
        cairo_set_source_rgba(cr_, 0.1, 0.05, 0.15, a / steps);
        cairo_fill(cr_);
    }
    cairo_new_path(cr_);
}

void Canvas::glossyBody(double x, double y, double w, double h, double r, Rgb base) {
    // The lip is the dark edge left showing below the lighter face. At h = 100 it is 8: the dark
    // shape spans 8 to 100 and the face 0 to 92.
    double lip = std::max(2.0, h * 0.08);
    cairo_new_path(cr_);
    roundRect(x, y + lip, w, h - lip, r);
    fill(darker(base, 0.35));
    cairo_new_path(cr_);
    roundRect(x, y, w, h - lip, r);
    fillVertical(y, y + h - lip, lighter(base, 0.3), base);
    stroke(darker(base, 0.25), std::max(1.5, h * 0.03));
    cairo_new_path(cr_);
    double inset = std::max(3.0, h * 0.08);
    roundRect(x + inset, y + inset * 0.7, w - 2 * inset, (h - lip) * 0.42, std::max(1.0, r - inset));
    fillVertical(y, y + (h - lip) * 0.5, {1, 1, 1}, {1, 1, 1}, 0.0);
    // The gloss fades from 0.55 to 0.05, while fillVertical takes a single opacity, so it needs a
    // pattern of its own.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + (h - lip) * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
    cairo_new_path(cr_);
}

void Canvas::glossyCircle(double cx, double cy, double r, Rgb base) {
    // With r = 50 the lip is 6: both discs have radius 47, and the darker one sits 6 lower to form
    // the edge.
    double lip = std::max(2.0, r * 0.12);
    cairo_new_path(cr_);
    circle(cx, cy + lip, r - lip / 2);
    fill(darker(base, 0.35));
    cairo_new_path(cr_);
    circle(cx, cy, r - lip / 2);
    fillVertical(cy - r, cy + r, lighter(base, 0.35), base);
    stroke(darker(base, 0.25), std::max(1.5, r * 0.06));
    cairo_new_path(cr_);
    // Squeezes a unit circle into an ellipse. The path survives the restore in its transformed
    // shape, so the fill that follows needs no scaling.
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy - r * 0.42);
    cairo_scale(cr_, r * 0.62, r * 0.34);
    circle(0, 0, 1);
    cairo_restore(cr_);
    cairo_set_source_rgba(cr_, 1, 1, 1, 0.4);
    cairo_fill(cr_);
}

// Returns the advance, which includes the space around the glyphs, while text() centres and fits
// by the inked width.
double Canvas::textWidth(const std::string& s, double size) {
    cairo_set_font_face(cr_, Fonts::text());
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    return e.x_advance;
}

void Canvas::text(const std::string& s, double cx, double cy, double size, Rgb fillC, Rgb outline,
                  double outlineWidth, double maxWidth) {
    if (s.empty()) return;
    cairo_set_font_face(cr_, Fonts::text());
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    // Font and outline shrink by the same factor. A width of 190 with outline 5 needs 200; with
    // maxWidth 100 both are halved, then the text is measured again for centring.
    if (maxWidth > 0 && e.width + outlineWidth * 2 > maxWidth) {
        size *= maxWidth / (e.width + outlineWidth * 2);
        outlineWidth *= maxWidth / (e.width + outlineWidth * 2);
        cairo_set_font_size(cr_, size);
        cairo_text_extents(cr_, s.c_str(), &e);
    }
    cairo_new_path(cr_);
    // The bearings lead from the text origin to the inked box, so subtracting them centres what is
    // visible and not the baseline.
    cairo_move_to(cr_, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr_, s.c_str());
    if (outlineWidth > 0) {
        // Soft drop under the outline gives the captions their sticker look.
        cairo_save(cr_);
        cairo_translate(cr_, 0, outlineWidth * 0.6);
        stroke(darker(outline, 0.2), outlineWidth * 2, 0.6);
        cairo_restore(cr_);
        // The width is doubled because the inner half of the line disappears under the fill, which
        // therefore has to come last.
        stroke(outline, outlineWidth * 2);
    }
    fill(fillC);
    cairo_new_path(cr_);
}

void Canvas::emoji(const std::string& s, double cx, double cy, double size) {
    cairo_set_font_face(cr_, Fonts::emoji());
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    cairo_move_to(cr_, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    // Colour glyphs can't be drawn as a path, so they are shown directly; black only affects
    // glyphs without colours of their own.
    cairo_show_text(cr_, s.c_str());
    cairo_new_path(cr_);
}

void Canvas::drawCanvas(const Canvas& other, double x, double y, double scale, double alpha) {
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, scale, scale);
    // The other surface carries its own device scale, so at scale 1 it covers its size in points,
    // whatever the two densities are.
    cairo_set_source_surface(cr_, other.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void Canvas::clear() {
    cairo_save(cr_);
    // Normal painting with a transparent colour would change nothing; this operator erases. The
    // restore brings back the previous one.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

// Cairo delivers the file in several pieces, so each call appends.
static cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> Canvas::png() const {
    std::vector<uint8_t> out;
    cairo_surface_flush(surface_);
    cairo_surface_write_to_png_stream(surface_, appendPng, &out);
    return out;
}

// The caller owns the result. Bad or truncated data gives a surface in an error state, not a null
// pointer, so check its status.
cairo_surface_t* Canvas::surfaceFromPng(const std::vector<uint8_t>& bytes) {
    struct Reader {
        const std::vector<uint8_t>* data;
        size_t pos;
    } reader{&bytes, 0};
    auto read = [](void* closure, unsigned char* dst, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // Cairo expects the full length or an error, so a partial read is refused.
        if (r->pos + length > r->data->size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(dst, r->data->data() + r->pos, length);
        r->pos += length;
        return CAIRO_STATUS_SUCCESS;
    };
    return cairo_image_surface_create_from_png_stream(read, &reader);
}

bool Canvas::isBlank() const {
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface_);
    const unsigned char* d = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < pixelHeight(); ++y) {
        // The stride is in bytes and may exceed four per pixel, so rows are stepped in bytes
        // before the cast. Alpha is the top byte of each 32-bit pixel.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(d + y * stride);
        for (int x = 0; x < pixelWidth(); ++x)
            if (row[x] >> 24) return false;
    }
    return true;
}

}  // namespace art
