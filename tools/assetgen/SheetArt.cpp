/*
 * Draws animation frames, packs them into one texture and writes the property list that says where
 * each frame lies. makeSheet() expands every entry into frame names, gives each frame its progress
 * t and lets drawFrame() paint it on a canvas of its own. Only when all sizes are known are the
 * frames laid out in rows and copied to the sheet. makeParticle() writes a small star texture and
 * a property list of emitter settings. In both, the texture's path comes from the list's path, so
 * the two files sit side by side.
 */
#include "SheetArt.h"

#include <cmath>
#include <memory>
#include <sstream>

#include "Canvas.h"
#include "Icons.h"
#include "ImageArt.h"

namespace art {

// The first argument and an optional second one go to expandRange(); an entry without arguments
// has no frames.
std::vector<std::string> frameNames(const Entry& e) {
    if (e.args.empty()) return {};
    return expandRange(e.args[0], e.args.size() > 1 ? e.args[1] : "");
}

namespace {

// One frame of an animated strip: t runs from 0 (first) to 1 (last).
void drawFrame(Canvas& c, const Entry& e, double t, int index) {
    double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
    std::string style = e.get("style", "burst");
    cairo_t* cr = c.cr();
    if (style == "leaf") {
        // A lucky clover that spins in, glows and drifts away.
        double grow = t < 0.4 ? t / 0.4 : 1.0;
        // Full strength until t = 0.7, then a straight fall to 0 at the last frame; t = 0.85 gives
        // 0.5.
        double fade = t < 0.7 ? 1.0 : 1.0 - (t - 0.7) / 0.3;
        cairo_save(cr);
        cairo_translate(cr, cx, cy - t * h * 0.15);
        cairo_rotate(cr, t * M_PI);
        // Grows from 0.3 to full size by t = 0.4; at t = 0.2 grow is 0.5 and the scale 0.65.
        cairo_scale(cr, 0.3 + 0.7 * grow, 0.3 + 0.7 * grow);
        for (int k = 0; k < 4; ++k) {
            // Restoring after each leaf keeps the quarter turns from adding up. A leaf is two
            // circles joined by a triangle pointing at the centre.
            cairo_save(cr);
            cairo_rotate(cr, k * M_PI / 2);
            cairo_new_path(cr);
            c.circle(-w * 0.1, -w * 0.14, w * 0.13);
            c.circle(w * 0.1, -w * 0.14, w * 0.13);
            cairo_move_to(cr, -w * 0.22, -w * 0.1);
            cairo_line_to(cr, 0, w * 0.02);
            cairo_line_to(cr, w * 0.22, -w * 0.1);
            cairo_close_path(cr);
            c.fillVertical(-w * 0.3, 0, hex(0xA8F08C), pal::leaf, fade);
            cairo_restore(cr);
        }
        cairo_new_path(cr);
        c.circle(0, 0, w * 0.06);
        c.fill(pal::yellow, fade);
        cairo_restore(cr);
        cairo_new_path(cr);
        for (int k = 0; k < 6; ++k) {
            // Six sparkles 60 degrees apart; the ring turns by 2 radians while its radius widens
            // from 0.2 to 0.45 of the width.
            double a = k * M_PI / 3 + t * 2;
            double r = w * (0.2 + 0.25 * t);
            c.star(cx + r * std::cos(a), cy + r * std::sin(a), w * 0.05, w * 0.02, 4);
            c.fill(pal::yellow, fade * 0.9);
            cairo_new_path(cr);
        }
    } else if (style == "surface") {
        // A glint sweeping over a star.
        cairo_new_path(cr);
        c.star(cx, cy + h * 0.03, w * 0.46, w * 0.23);
        cairo_save(cr);
        // The star serves as a clip, so the slanted band shows just inside it. The restore below
        // lifts the clip for the separate twinkle.
        cairo_clip(cr);
        // The band starts fully left of the canvas and ends fully right of it: its top right
        // corner is at -0.12 w for t = 0, and its bottom left corner at w for t = 1.
        double x = -w * 0.3 + t * w * 1.6;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + w * 0.18, 0);
        cairo_line_to(cr, x - w * 0.12, h);
        cairo_line_to(cr, x - w * 0.3, h);
        cairo_close_path(cr);
        c.fill(pal::white, 0.75);
        cairo_restore(cr);
        cairo_new_path(cr);
        // Zero at both ends and 1 in the middle. The small constants added to the radii below keep
        // the star from collapsing to a point.
        double tw = std::sin(t * M_PI);
        c.star(cx + w * 0.3, cy - h * 0.3, w * 0.1 * tw + 1, w * 0.03 * tw + 0.5, 4);
        c.fill(pal::white, tw);
        cairo_new_path(cr);
    } else if (style == "burst") {
        // Confetti and stars flying out of the old lock.
        const Rgb cols[] = {pal::red, pal::yellow, pal::green, pal::sky, pal::purple, pal::orange, pal::pink};
        double fade = t < 0.6 ? 1.0 : 1.0 - (t - 0.6) / 0.4;
        cairo_new_path(cr);
        c.circle(cx, cy, w * (0.1 + 0.35 * t));
        c.fillRadial(cx, cy, w * (0.1 + 0.35 * t), pal::white, pal::yellow, 0.9 * fade, 0);
        cairo_new_path(cr);
        for (int k = 0; k < 14; ++k) {
            // Directions, distances and colours come from k alone, so a piece keeps its identity
            // from frame to frame and each run draws the same picture.
            double a = k * 2 * M_PI / 14 + (k % 3) * 0.2;
            // The square root makes pieces shoot out fast and then slow down: half of the flight
            // is done at t = 0.25. The t * t term below adds a sinking motion that starts slowly.
            double r = w * (0.05 + (0.3 + (k % 4) * 0.04) * std::sqrt(t));
            double x = cx + r * std::cos(a), y = cy + r * std::sin(a) + t * t * h * 0.15;
            if (k % 2) c.star(x, y, w * 0.05, w * 0.022, 5, t * 3 + k);
            else c.roundRect(x - w * 0.025, y - w * 0.015, w * 0.05, w * 0.03, 2);
            c.fill(cols[k % 7], fade);
            cairo_new_path(cr);
        }
    } else if (style == "twinkle") {
        // The index shifts the phase by one radian per frame on top of the full sine cycle. A
        // single frame has t = 0 and index 0, so tw is 0.5 and the outer radius 0.35 w.
        double tw = 0.5 + 0.5 * std::sin(t * 2 * M_PI + index);
        c.star(cx, cy, w * (0.25 + 0.2 * tw), w * 0.08, 4);
        c.fillRadial(cx, cy, w * 0.45, pal::white, pal::yellow, 1, 0.6);
        cairo_new_path(cr);
    } else {
        // Still pictures kept in a sheet: drawn like any list image.
        Entry still = e;
        // "style" already selected this branch, so the drawing style is taken from "look" instead.
        // The size is forced to the cell's, and the work is done on a copy to leave the entry
        // unchanged.
        still.kv["style"] = e.get("look", "icon");
        still.kv["size"] = std::to_string(c.width()) + "x" + std::to_string(c.height());
        auto img = drawImage(still);
        c.drawCanvas(*img, 0, 0);
    }
}

std::string rect(int x, int y, int w, int h) {
    std::ostringstream s;
    s << "{{" << x << "," << y << "},{" << w << "," << h << "}}";
    return s.str();
}

}  // namespace

// The entries are read during the call only. Sheet order follows the entry order, then the frame
// order within each entry.
bool makeSheet(Output& out, const std::string& sheetPath, const std::vector<const Entry*>& frames) {
    struct Cell {
        std::string name;
        std::unique_ptr<Canvas> img;
        int x = 0, y = 0;
    };
    std::vector<Cell> cells;
    for (const Entry* e : frames) {
        int w = 100, h = 100;
        e->size(w, h);
        auto names = frameNames(*e);
        for (size_t i = 0; i < names.size(); ++i) {
            Cell cell;
            cell.name = names[i];
            cell.img = std::make_unique<Canvas>(w, h);
            // Five frames get 0, 0.25, 0.5, 0.75 and 1. A lone frame gets 0, which also avoids
            // dividing by zero.
            double t = names.size() > 1 ? double(i) / (names.size() - 1) : 0.0;
            drawFrame(*cell.img, *e, t, static_cast<int>(i));
            cells.push_back(std::move(cell));
        }
    }
    int sheetW = 256;
    int sheetH = 0;
    // Tries widths from 256 upwards, doubling until the packed height no longer exceeds the width.
    // Each try places all the cells anew.
    for (int attempt = 0; attempt < 6; ++attempt) {
        int x = 2, y = 2, rowH = 0;
        for (auto& c : cells) {
            // Starts a new row when the frame and its gap of 2 no longer fit. Three 100 x 100
            // frames on a width of 256 land at (2, 2), (104, 2) and (2, 104), and the height
            // becomes 104 + 100 + 2 = 206, which is accepted.
            if (x + c.img->width() + 2 > sheetW) {
                x = 2;
                y += rowH + 2;
                rowH = 0;
            }
            c.x = x;
            c.y = y;
            x += c.img->width() + 2;
            rowH = std::max(rowH, c.img->height());
        }
        sheetH = y + rowH + 2;
        if (sheetH <= sheetW) break;
        sheetW *= 2;
    }
    Canvas sheet(sheetW, sheetH);
    for (const auto& c : cells) sheet.drawCanvas(*c.img, c.x, c.y);

    // Cuts six characters, the length of ".plist", so the path must end in that: "a/b.plist" gives
    // "a/b.png".
    std::string texRel = sheetPath.substr(0, sheetPath.size() - 6) + ".png";
    std::string texName = texRel.substr(texRel.find_last_of('/') + 1);
    std::ostringstream p;
    p << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const auto& c : cells) {
        int w = c.img->width(), h = c.img->height();
        // Frames are stored whole and upright, so the offset is zero, nothing is rotated and the
        // source size equals the frame size.
        p << "    <key>" << c.name << "</key>\n    <dict>\n"
          << "      <key>frame</key><string>" << rect(c.x, c.y, w, h) << "</string>\n"
          << "      <key>offset</key><string>{0,0}</string>\n"
          << "      <key>rotated</key><false/>\n"
          << "      <key>sourceColorRect</key><string>" << rect(0, 0, w, h) << "</string>\n"
          << "      <key>sourceSize</key><string>{" << w << "," << h << "}</string>\n    </dict>\n";
    }
    p << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key><integer>2</integer>\n"
      << "    <key>realTextureFileName</key><string>" << texName << "</string>\n"
      << "    <key>size</key><string>{" << sheetW << "," << sheetH << "}</string>\n"
      << "    <key>textureFileName</key><string>" << texName << "</string>\n"
      << "  </dict>\n</dict>\n</plist>\n";
    bool ok = out.writeImage(texRel, sheet);
    // writePlain() comes first in the expression, so the list is written even if the image failed,
    // while the result still reports that failure.
    return out.writePlain(sheetPath, p.str()) && ok;
}

bool makeParticle(Output& out, const Entry& e) {
    // The entry's path needs the same six-character ending as in makeSheet().
    std::string texRel = e.path.substr(0, e.path.size() - 6) + ".png";
    std::string texName = texRel.substr(texRel.find_last_of('/') + 1);
    Canvas tex(32, 32);
    // Radius 15 around the centre of a 32 x 32 canvas leaves one pixel free at the tips.
    tex.star(16, 16, 15, 6, 4);
    tex.fillRadial(16, 16, 16, pal::white, pal::yellow, 1, 0.8);
    bool ok = out.writeImage(texRel, tex);
    // Every setting is held as a double, whichever form it is written in. A variance is a spread
    // either way: angle 90 with 180 covers the full circle, and a lifespan of 0.7 with 0.25 runs
    // from 0.45 to 0.95.
    struct KV {
        const char* key;
        double value;
    };
    // A short golden sparkle burst.
    const KV reals[] = {
        {"angle", 90},           {"angleVariance", 180},         {"duration", 0.4},
        {"emitterType", 0},      {"maxParticles", 40},           {"particleLifespan", 0.7},
        {"particleLifespanVariance", 0.25}, {"speed", 160},       {"speedVariance", 60},
        {"gravityx", 0},         {"gravityy", -220},             {"radialAcceleration", 0},
        {"radialAccelVariance", 0}, {"tangentialAcceleration", 0}, {"tangentialAccelVariance", 0},
        {"sourcePositionVariancex", 12}, {"sourcePositionVariancey", 12},
        {"sourcePositionx", 0},  {"sourcePositiony", 0},
        {"startParticleSize", 26}, {"startParticleSizeVariance", 10},
        {"finishParticleSize", 6}, {"finishParticleSizeVariance", 4},
        {"rotationStart", 0},    {"rotationStartVariance", 180}, {"rotationEnd", 360},
        {"rotationEndVariance", 180},
        {"startColorRed", 1},    {"startColorGreen", 0.92},      {"startColorBlue", 0.45}, {"startColorAlpha", 1},
        {"startColorVarianceRed", 0}, {"startColorVarianceGreen", 0.08}, {"startColorVarianceBlue", 0.3},
        {"startColorVarianceAlpha", 0},
        {"finishColorRed", 1},   {"finishColorGreen", 0.6},      {"finishColorBlue", 0.2}, {"finishColorAlpha", 0},
        {"finishColorVarianceRed", 0}, {"finishColorVarianceGreen", 0}, {"finishColorVarianceBlue", 0},
        {"finishColorVarianceAlpha", 0},
        {"blendFuncSource", 770}, {"blendFuncDestination", 1},
        {"maxRadius", 0},        {"maxRadiusVariance", 0},       {"minRadius", 0},
        {"rotatePerSecond", 0},  {"rotatePerSecondVariance", 0},
    };
    std::ostringstream p;
    p << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& kv : reals) {
        // A whole value alone is not enough; the key must also be one of the counted or enumerated
        // settings. So maxParticles 40 becomes an integer element, while angle 90 stays a real
        // one.
        bool integral = kv.value == std::floor(kv.value) && (std::string(kv.key) == "emitterType" ||
                                                             std::string(kv.key) == "maxParticles" ||
                                                             std::string(kv.key).rfind("blendFunc", 0) == 0);
        p << "  <key>" << kv.key << "</key>";
        if (integral) p << "<integer>" << static_cast<int>(kv.value) << "</integer>\n";
        else p << "<real>" << kv.value << "</real>\n";
    }
    p << "  <key>textureFileName</key><string>" << texName << "</string>\n</dict>\n</plist>\n";
    return out.writePlain(e.path, p.str()) && ok;
}

}  // namespace art
