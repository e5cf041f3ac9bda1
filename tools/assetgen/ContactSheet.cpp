/*
 * Lays finished pictures out as labelled thumbnails on large PNG sheets. Names decide the split:
 * those isPart recognises go to the parts sheet, the rest to the main sheet, which is also written
 * again as smaller numbered pages. Each list is sorted by name first, so the pages follow the main
 * sheet's order. Captions use the shared text font, so Fonts::load must have run.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>

#include "Canvas.h"

namespace art {

namespace {

bool writeSheet(const std::vector<const Output::Shown*>& items, const std::string& file) {
    const int cell = 150, label = 34, cols = 12;
    // Rounds up: 25 items give (25 + 11) / 12 = 3 rows. An empty list gives 0, which the canvas
    // height raises to one blank row.
    int rows = static_cast<int>((items.size() + cols - 1) / cols);
    Canvas sheet(cols * cell, std::max(1, rows) * (cell + label));
    cairo_t* cr = sheet.cr();
    cairo_rectangle(cr, 0, 0, sheet.width(), sheet.height());
    cairo_set_source_rgb(cr, 0.93, 0.9, 0.86);
    cairo_fill(cr);
    for (size_t i = 0; i < items.size(); ++i) {
        int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * (cell + label);
        // checker behind each picture shows its transparency
        for (int y = 0; y < cell; y += 10)
            for (int x = 0; x < cell; x += 10) {
                cairo_rectangle(cr, cx + x, cy + y, 10, 10);
                double g = ((x + y) / 10) % 2 ? 0.82 : 0.9;
                cairo_set_source_rgb(cr, g, g, g);
                cairo_fill(cr);
            }
        cairo_surface_t* img = Canvas::surfaceFromPng(items[i]->png);
        // A picture that can't be decoded leaves a bare checker cell with its label; the error
        // surface still has to be destroyed.
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            // Capped at 1 so that small pictures are never enlarged. A 284 by 142 picture gets
            // min(1, 0.5, 1) = 0.5 and is centred with 4 pixels free at left and right.
            double s = std::min(1.0, std::min((cell - 8) / w, (cell - 8) / h));
            cairo_save(cr);
            cairo_translate(cr, cx + (cell - w * s) / 2, cy + (cell - h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(img);
        // Folder on one line, file on the next: long names stay readable instead of shrinking.
        std::string name = items[i]->name;
        auto slash = name.find_last_of('/');
        std::string lines[2] = {slash == std::string::npos ? "" : name.substr(0, slash + 1),
                                slash == std::string::npos ? name : name.substr(slash + 1)};
        cairo_set_font_face(cr, Fonts::text());
        for (int k = 0; k < 2; ++k) {
            double fs = 11;
            cairo_set_font_size(cr, fs);
            cairo_text_extents_t e;
            cairo_text_extents(cr, lines[k].c_str(), &e);
            if (e.width > cell - 4) {
                fs *= (cell - 4) / e.width;
                cairo_set_font_size(cr, fs);
            }
            double g = k == 0 ? 0.45 : 0.15;
            cairo_set_source_rgb(cr, g, g * 0.8, g * 0.6);
            cairo_move_to(cr, cx + 2, cy + cell + 13 + k * 14);
            cairo_show_text(cr, lines[k].c_str());
        }
    }
    cairo_surface_flush(sheet.surface());
    return cairo_surface_write_to_png(sheet.surface(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Looks for the fragments anywhere in the name, case-sensitively, and one hit is enough. The first
// one needs its slash, so a top-level "ani_x.png" doesn't match it.
bool isPart(const std::string& name) {
    // Export part folders ("action2/ani_remove/flash.png"), font pages and sheet textures.
    return name.find("/ani_") != std::string::npos || name.find("ovix_ani-family/") != std::string::npos ||
           name.find("_font") != std::string::npos || name.find("_pack.png") != std::string::npos ||
           name.find("/loading_ani/") != std::string::npos || name.find("font.png") != std::string::npos ||
           name.find("jlcxtx") != std::string::npos;
}

}  // namespace

bool writeContactSheets(const Output& out, const std::string& mainFile, const std::string& partsFile) {
    std::vector<const Output::Shown*> main, parts;
    for (const auto& s : out.shown()) (isPart(s.name) ? parts : main).push_back(&s);
    auto byName = [](const Output::Shown* a, const Output::Shown* b) { return a->name < b->name; };
    std::sort(main.begin(), main.end(), byName);
    std::sort(parts.begin(), parts.end(), byName);
    bool ok = writeSheet(main, mainFile);
    // Calls writeSheet before looking at ok, so a failed sheet doesn't stop the next one from
    // being written.
    ok = writeSheet(parts, partsFile) && ok;
    // Pages of a few rows each, small enough to look at one by one.
    const size_t perPage = 12 * 6;
    // Cuts four characters, so mainFile must end in an extension like ".png": "all.png" leads to
    // "all-page1.png".
    std::string stem = mainFile.substr(0, mainFile.size() - 4);
    // 100 pictures give pages of 72 and 28; an empty main list gives no page.
    for (size_t i = 0; i * perPage < main.size(); ++i) {
        std::vector<const Output::Shown*> page(main.begin() + i * perPage,
                                               main.begin() + std::min(main.size(), (i + 1) * perPage));
        ok = writeSheet(page, stem + "-page" + std::to_string(i + 1) + ".png") && ok;
    }
    return ok;
}

}  // namespace art
