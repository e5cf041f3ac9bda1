#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Palette.h"

namespace art {

// The two typefaces every picture uses: DejaVu Sans Bold for captions, Noto Color Emoji for
// tile pictures. Loaded once per run.
class Fonts {
public:
    static bool load(const std::string& textFont, const std::string& emojiFont);
    static void unload();
    static cairo_font_face_t* text();
    static cairo_font_face_t* emoji();
};

// A cairo ARGB surface with the few shapes the art set is made of. Coordinates y down, as cairo.
//
// Sizes and coordinates are design points. A canvas made while the density is 2 (the dense set)
// has twice as many pixels each way and draws the same picture with them: the surface's device
// scale turns points into pixels, also where a canvas is the source or mask of another.
class Canvas {
public:
    // Pixels per point of the canvases made from now on, on this thread.
    static void setDensity(int pixelsPerPoint);
    static int density();

    Canvas(int w, int h);
    // A canvas of the given density whatever the current one (1 measures text as the design
    // set does).
    Canvas(int w, int h, int density);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return w_; }  // points
    int height() const { return h_; }
    int pixelWidth() const { return w_ * density_; }
    int pixelHeight() const { return h_ * density_; }

    // Paths
    void roundRect(double x, double y, double w, double h, double r);
    void circle(double cx, double cy, double r);
    void star(double cx, double cy, double outer, double inner, int points = 5, double turn = 0);

    // Paint the current path (kept unless noted)
    void fill(Rgb c, double a = 1.0);
    void fillVertical(double y0, double y1, Rgb top, Rgb bottom, double a = 1.0);
    void fillRadial(double cx, double cy, double r, Rgb inner, Rgb outer, double a0 = 1, double a1 = 1);
    void stroke(Rgb c, double width, double a = 1.0);

    // A soft blurred-looking drop shadow of a rounded rectangle.
    void softShadow(double x, double y, double w, double h, double r, double spread, double a);
    // Rounded glossy body: shadow lip, gradient, top highlight, outline.
    void glossyBody(double x, double y, double w, double h, double r, Rgb base);
    void glossyCircle(double cx, double cy, double r, Rgb base);

    // Text, centred on (cx, cy); shrinks to fit maxWidth when given.
    void text(const std::string& s, double cx, double cy, double size, Rgb fill, Rgb outline,
              double outlineWidth, double maxWidth = 0);
    double textWidth(const std::string& s, double size);
    void emoji(const std::string& s, double cx, double cy, double size);

    void drawCanvas(const Canvas& other, double x, double y, double scale = 1.0, double alpha = 1.0);
    void clear();

    std::vector<uint8_t> png() const;
    // A surface read back from png() bytes (the caller destroys it; its status tells of failure).
    static cairo_surface_t* surfaceFromPng(const std::vector<uint8_t>& bytes);
    bool isBlank() const;

private:
    int w_, h_;
    int density_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace art
