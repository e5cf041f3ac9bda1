/*
 * Composes 640 x 960 previews of whole screens by painting pictures already held in memory onto a
 * Cairo canvas. Screen finds each picture by its output name, decodes it once, and turns design
 * coordinates with y up into canvas coordinates with y down. The title, level and pause functions
 * are lists of placements in back-to-front order, because later paint covers earlier paint. The
 * level also reads its board and background choice from JSON on disk. The pause dialog is painted
 * over the finished level on the same Screen, so the level has to be saved first.
 */
#include "Mockup.h"

#include <cairo.h>
#include <json/json.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "Canvas.h"

namespace art {

namespace {

constexpr double kW = 640, kH = 960;

class Screen {
public:
    explicit Screen(const Output& out) : canvas_(static_cast<int>(kW), static_cast<int>(kH)) {
        // Keeps pointers into the vector owned by Output, so that object must outlive the Screen
        // and gain no pictures meanwhile. If a name was written twice, the later picture wins.
        for (const auto& s : out.shown()) shown_[s.name] = &s;
    }
    ~Screen() {
        for (auto& p : cache_) cairo_surface_destroy(p.second);
    }
    // Returns a surface the cache still owns, so callers must not destroy it. A name that was
    // never recorded gives nullptr, and the drawing methods then skip that picture.
    cairo_surface_t* image(const std::string& name) {
        auto it = cache_.find(name);
        if (it != cache_.end()) return it->second;
        auto s = shown_.find(name);
        if (s == shown_.end()) return nullptr;
        cairo_surface_t* img = Canvas::surfaceFromPng(s->second->png);
        cache_[name] = img;
        return img;
    }
    // Places a picture as the game does: design point (x, y) y up, anchor (ax, ay), scales.
    void place(const std::string& name, double x, double y, double ax = 0.5, double ay = 0.5, double sx = 1,
               double sy = -1, double alpha = 1) {
        cairo_surface_t* img = image(name);
        if (!img) return;
        // A negative sy means "same as sx", so passing just 0.7 shrinks both directions evenly.
        if (sy < 0) sy = sx;
        double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        cairo_t* cr = canvas_.cr();
        cairo_save(cr);
        // Moves the origin to the picture's top-left corner, in unscaled canvas units because the
        // scale comes afterwards. A 720 x 1280 picture at (320, 0) with anchor (0.5, 0) starts at
        // x = 320 - 360 = -40 and y = 960 - 1280 = -320.
        cairo_translate(cr, x - ax * w * sx, kH - (y + (1 - ay) * h * sy));
        cairo_scale(cr, sx, sy);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
    // Nine-slice with caps of a third of the picture, top-left anchored at design (x, y).
    void nineSlice(const std::string& name, double x, double y, double w, double h) {
        cairo_surface_t* img = image(name);
        if (!img) return;
        double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        double cw = iw / 3, ch = ih / 3;
        double xs[4] = {0, cw, iw - cw, iw}, ys[4] = {0, ch, ih - ch, ih};
        // Source cuts and target cuts pair up, so the corners keep their size and the middle takes
        // the stretch. A 90 wide picture drawn 300 wide is cut at 0, 30, 60, 90 and lands at 0,
        // 30, 270, 300, which scales its middle by 240 / 30 = 8.
        double dx[4] = {0, cw, w - cw, w}, dy[4] = {0, ch, h - ch, h};
        cairo_t* cr = canvas_.cr();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // A Cairo clip can only shrink, so each slice needs its own save and restore;
                // without them the second slice would be clipped away by the first.
                cairo_save(cr);
                cairo_translate(cr, x + dx[c], kH - y + dy[r]);
                cairo_scale(cr, (dx[c + 1] - dx[c]) / (xs[c + 1] - xs[c]), (dy[r + 1] - dy[r]) / (ys[r + 1] - ys[r]));
                cairo_rectangle(cr, 0, 0, xs[c + 1] - xs[c], ys[r + 1] - ys[r]);
                cairo_clip(cr);
                // The negative offset brings this slice's corner to the origin, where the clip
                // rectangle lets just that slice through.
                cairo_set_source_surface(cr, img, -xs[c], -ys[r]);
                cairo_paint(cr);
                cairo_restore(cr);
            }
    }
    // Set-up pose of an export's bones at design point (x, y).
    void armature(const std::string& exportPath, double x, double y, double scale = 1, const std::string& showOnly = "") {
        std::ifstream f(exportPath, std::ios::binary);
        Json::Value doc;
        Json::CharReaderBuilder b;
        std::string errs;
        // A missing or unreadable export draws nothing and does not count as a failure of the
        // mockup.
        if (!Json::parseFromStream(b, f, &doc, &errs)) return;
        // Bone pictures are named relative to the export's own folder: "first2/ani_0.ExportJson"
        // gives "first2/". Without a slash, npos + 1 wraps to 0 and the folder is empty.
        std::string folder = rel_.substr(0, rel_.find_last_of('/') + 1);
        for (const auto& bone : doc["bones"]) {
            if (!bone.isMember("image")) continue;
            if (!showOnly.empty() && bone["name"].asString() != showOnly) continue;
            double op = bone.get("opacity", 255).asDouble() / 255;
            // The scale applies to the bone's offset as well as its picture, so the pose keeps its
            // proportions. Bones are painted in file order, which decides what overlaps.
            place(folder + bone["image"].asString(), x + bone["x"].asDouble() * scale, y + bone["y"].asDouble() * scale,
                  bone["pivot"][0].asDouble(), bone["pivot"][1].asDouble(), scale, -1, op);
        }
    }
    void exportAt(const std::string& root, const std::string& rel, double x, double y, double scale = 1,
                  const std::string& only = "") {
        // Must be set before armature() runs, which takes the picture folder from it.
        rel_ = rel;
        armature(root + "/" + rel, x, y, scale, only);
    }
    void label(const std::string& text, double x, double y, double size, Rgb fill, Rgb outline) {
        canvas_.text(text, x, kH - y, size, fill, outline, size * 0.08);
    }
    void dim(double a) {
        cairo_rectangle(canvas_.cr(), 0, 0, kW, kH);
        cairo_set_source_rgba(canvas_.cr(), 10 / 255.0, 10 / 255.0, 10 / 255.0, a);
        cairo_fill(canvas_.cr());
    }
    bool save(const std::string& file) {
        // Cairo may still hold pending drawing; flushing puts it into the surface before the file
        // is written.
        cairo_surface_flush(canvas_.surface());
        return cairo_surface_write_to_png(canvas_.surface(), file.c_str()) == CAIRO_STATUS_SUCCESS;
    }

private:
    Canvas canvas_;
    std::map<std::string, const Output::Shown*> shown_;
    std::map<std::string, cairo_surface_t*> cache_;
    std::string rel_;
};

void title(Screen& s, const std::string& root) {
    // backdrop 720 x 1280, anchor (0.5, 0) at the bottom centre: its left edge is at x = -40
    s.place("first2/start_bg.png", 320, 0, 0.5, 0);
    // Turns backdrop coordinates into screen ones. Half of the backdrop is 360, so bx + 360 = 320,
    // the middle of the screen.
    const double bx = -40;
    s.place("first2/first_0.png", bx, 640 + 191, 0, 1);
    s.place("first2/light_0.png", bx, 1280, 0, 1);
    s.exportAt(root, "first2/ani_0.ExportJson", bx + 360, 630);
    s.exportAt(root, "first2/ani_1.ExportJson", bx + 360 - 233, 640 - 26, 0.7);
    s.exportAt(root, "first2/ani_3.ExportJson", bx + 360 + 230, 640 + 85, 0.7);
    s.place("first2/pairburst.png", bx + 327.5, 725.5);
    s.exportAt(root, "first2/ani_startgame.ExportJson", 320, 150);
}

// Paints one level from back to front: backdrop, board panel, tiles, HUD. Without data for the
// level the get() defaults below apply and the board has no tiles.
void level(Screen& s, const std::string& root, const std::string& contentDir, int lv) {
    Json::Value doc, config;
    {
        std::ifstream f(contentDir + "/levels/ovix_CN.json", std::ios::binary);
        Json::CharReaderBuilder b;
        std::string errs;
        Json::parseFromStream(b, f, &doc, &errs);
        std::ifstream g(contentDir + "/config.json", std::ios::binary);
        Json::parseFromStream(b, g, &config, &errs);
    }
    std::string bg = "gameui2/game_bg_1.jpg";
    for (const auto& id : config["lv_info"]["id"]) {
        const Json::Value& e = config["lv_info"][id.asString()];
        // The last range containing the level wins, and the default above stays when none does.
        if (e["min"].asInt() <= lv && lv <= e["max"].asInt()) bg = e["bg"].asString();
    }
    // Width and height scale separately, so a 720 x 1280 backdrop fills the 640 x 960 screen
    // exactly, slightly squashed.
    s.place(bg, 320, 480, 0.5, 0.5, kW / 720.0 * 1.0, kH / 1280.0 * 1.0);
    const Json::Value& info = doc["link"]["info"][std::to_string(lv)];
    const Json::Value& grid = info["grid"];
    int cols = grid.get("gpX", 9).asInt(), rows = grid.get("gpY", 11).asInt();
    double w = grid.get("width", 72).asDouble(), h = grid.get("height", 80).asDouble();
    double sc = grid.get("scale", 1).asDouble();
    double sx = 320 - cols * w / 2 - 4, sy = grid.get("gcpY", 760).asDouble() + 20;
    // (ox, oy) is the centre of cell (0, 0), the top-left one. With the defaults, sx = 320 - 324 -
    // 4 = -8 and sy = 780, which gives (28, 740).
    double ox = sx + w / 2, oy = sy - h / 2;
    // The panel leaves out the outermost ring of cells and adds a margin of 10 on each side. With
    // 9 columns of 72 it starts at x = 54 and is 7 * 72 + 20 = 524 wide.
    s.nineSlice("gameui2/grid_bg.png", ox + w / 2 - 10, oy - h / 2 + 10, (cols - 2) * w + 20, (rows - 2) * h + 20);
    // tiles in board order; lower rows draw over higher ones
    std::vector<std::pair<int, const Json::Value*>> tiles;
    const Json::Value& content = doc["link"]["content"][std::to_string(lv)];
    for (const auto& key : content.getMemberNames()) {
        int x = 0, y = 0;
        // Members whose key is not of the form "(x,y)" are skipped.
        if (std::sscanf(key.c_str(), "(%d,%d)", &x, &y) != 2) continue;
        // Column and row are packed into one number and unpacked below, which needs 0 <= x < cols.
        // With 9 columns, (3,2) becomes 21, and 21 % 9 = 3, 21 / 9 = 2.
        tiles.push_back({y * cols + x, &content[key]});
    }
    // Keys compare as text, where "(10,1)" precedes "(2,1)", so the numeric order has to be made
    // here.
    std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& t : tiles) {
        int x = t.first % cols, y = t.first / cols;
        double cx = ox + w * x, cy = oy - h * y;
        const Json::Value& cell = *t.second;
        bool block = cell["type"].asInt() == 1;
        // A cell without "jg" yields a null value here, whose asInt() is 0, so the test is simply
        // false. Type 1 takes precedence over it when the face is chosen.
        bool ice = cell["jg"]["type"].asInt() == 101;
        s.place("sprite/0.png", cx, cy, 0.5, 0.5, sc);
        s.place(block ? "sprite/0_3.png" : ice ? "sprite/0_4.png" : "sprite/0_2.png", cx, cy, 0.5, 0.5, sc);
        s.place("sprite/" + cell["image"].asString(), cx, cy + 3 * sc, 0.5, 0.5, sc);
        if (cell.isMember("jg")) s.place("sprite/" + cell["jg"]["image"].asString(), cx, cy, 0.5, 0.5, sc);
    }
    // HUD
    const double X0 = 320, top = 960;
    s.place("gameui2/lv_bg.png", X0 - 250, top - 10, 0, 1);
    s.label(std::to_string(lv), X0 - 250 + 46, top - 40, 30, pal::white, pal::navy);
    s.place("gameui2/progress_bar_bg.png", X0 + 10, top - 18, 0.5, 1);
    // Anchored at its left edge and narrowed to 0.7, so the bar shortens from the right. The
    // explicit 1 keeps its height.
    s.place("gameui2/progress_bar_1.png", X0 - 83, top - 20 - 12, 0, 1, 0.7, 1);
    s.place("gameui2/progress_bar_2.png", X0 - 152, top - 18, 0, 1);
    // Shows 70% of the level's time to agree with the bar: 90 becomes 63.
    s.label(std::to_string(info.get("time", 90).asInt() * 7 / 10), X0 - 116, top - 42, 24, pal::white, pal::ink);
    s.place("gameui2/pause_btn_0.png", X0 + 250, top - 10, 1, 1);
    for (int k = 0; k < 3; ++k) s.place("gameui2/ui_star_0.png", X0 - 83 + k * 100 + 40, top - 72, 0.5, 0.5, 0.8);
    const char* items[] = {"find", "fire", "refresh", "bomb"};
    for (int i = 0; i < 4; ++i) {
        // The right edge of each button, since the anchor is (1, 0): 225, 340, 455, 570. Badge and
        // count are both centred 15 to the left of it.
        double x = X0 + 250 - 345 + 115 * i;
        s.place(std::string("gameui2/") + items[i] + "_btn_0.png", x, 100, 1, 0);
        s.place("gameui2/item_count_bg.png", x - 100 + 85, 100 + 90, 0.5, 0.5);
        s.label(std::to_string(3 - i % 3), x - 15, 190, 18, pal::white, pal::red);
    }
    s.place("front2/items_bg_0.png", 320, 0, 0.5, 0, 1, 0.01);  // keeps the cache warm, invisible
}

// Draws on top of whatever the Screen already shows, darkening it first, so it expects a painted
// level.
void pauseDialog(Screen& s) {
    s.dim(150 / 255.0);
    s.place("new/new_pause_home_bg.png", 320, 480);
    s.place("new/new_pause_resume_btn_0.png", 320, 540);
    s.place("new/new_pause_restart_btn_0.png", 320, 440);
    s.place("new/new_pause_home_btn_0.png", 320, 340);
    s.place("pause2/radio_btn_0.png", 320 + 170, 480 + 150);
}

}  // namespace

// Run this after the pictures are written, as it can use just those recorded by then. The prefix
// is joined directly to the file name, so a folder needs its trailing slash. The result covers
// saving alone, not pictures that were not found.
bool writeMockups(const Output& out, const std::string& contentDir, const std::string& filePrefix) {
    bool ok = true;
    {
        Screen s(out);
        title(s, out.root());
        // save() stands on the left of && so that it still runs after an earlier failure.
        ok = s.save(filePrefix + "title.png") && ok;
    }
    {
        Screen s(out);
        level(s, out.root(), contentDir, 24);
        ok = s.save(filePrefix + "level.png") && ok;
        pauseDialog(s);
        ok = s.save(filePrefix + "pause.png") && ok;
    }
    return ok;
}

}  // namespace art
