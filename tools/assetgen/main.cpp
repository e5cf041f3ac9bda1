// assetgen: draws, synthesizes and packs every asset of the game into one folder.
//
//   assetgen --list names.txt --content DIR --out DIR [--text-font F] [--emoji-font F]
//            [--contact FILE] [--stamp FILE] [--no-dense 1]
//
// Besides the design set it draws the dense set (hd/…, twice the size) unless --no-dense.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ArmatureArt.h"
#include "Canvas.h"
#include "ContactSheet.h"
#include "ContentPack.h"
#include "ContentRefs.h"
#include "FontArt.h"
#include "ImageArt.h"
#include "Manifest.h"
#include "Mockup.h"
#include "Output.h"
#include "SheetArt.h"
#include "SoundArt.h"
#include "TileArt.h"
#include "game/data/CEncrpyDecrpyMgr.h"

using namespace art;

namespace {

// Where the dense set goes, under the asset folder: the game's texture cache looks there.
constexpr const char* kDenseFolder = "hd";

// The dense set: the pictures again at twice the design size, same names, under its own folder
// (all but the largest, see kDenseLargestPicture).
// Descriptions (frame lists, font files, armatures) stay the design set's: the dense pictures
// are laid out exactly twice as large, so the design rectangles fit them in points.
// Worker `part` of `parts` draws every parts-th entry.
bool drawDenseSet(const Manifest& list, const std::map<std::string, std::vector<const Entry*>>& sheets,
                  const std::string& root, const Output::Encoder& encoder, std::size_t part, std::size_t parts) {
    Output dense(root);
    dense.setEncoder(encoder);
    dense.setPicturesOnly(true);
    dense.setLargestPicture(kDenseLargestPicture);
    Canvas::setDensity(2);
    bool ok = true;
    std::size_t index = 0;
    for (const auto& e : list.entries()) {
        if (index++ % parts != part) continue;
        int w = 64, h = 64;  // drawImage's default
        if (e.kind == "image" && e.size(w, h) && w * h > kDenseLargestPicture) continue;  // not worth drawing
        if (e.kind == "image") ok = dense.writeImage(e.path, *drawImage(e)) && ok;
        else if (e.kind == "font") ok = makeBitmapFont(dense, e) && ok;
        else if (e.kind == "armature") ok = makeArmature(dense, e) && ok;
        else if (e.kind == "particle") ok = makeParticle(dense, e) && ok;
    }
    for (const auto& s : sheets)
        if (index++ % parts == part) ok = makeSheet(dense, s.first, s.second) && ok;
    Canvas::setDensity(1);
    return ok && dense.failures() == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt = {
        {"--text-font", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {"--emoji-font", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"},
    };
    for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
    if (!opt.count("--list") || !opt.count("--out")) {
        std::fprintf(stderr, "usage: assetgen --list names.txt --out DIR [--content DIR] [--contact FILE] [--stamp FILE]\n");
        return 2;
    }
    Manifest list;
    if (!list.load(opt["--list"])) return 1;
    // Tile pictures 1..N come from the emoji table.
    for (const auto& p : tilePictures()) {
        std::string path = "sprite/" + std::to_string(p.id) + ".png";
        if (list.has(path)) continue;
        Entry e;
        e.kind = "image";
        e.path = path;
        e.kv = {{"style", "tile"}, {"part", "picture"}, {"emoji", p.emoji},
                {"size", std::to_string(kPictureSize) + "x" + std::to_string(kPictureSize)}};
        list.add(e);
    }
    if (opt.count("--content")) addContentReferences(list, opt["--content"]);

    if (!Fonts::load(opt["--text-font"], opt["--emoji-font"])) return 1;
    Output out(opt["--out"]);
    const auto& tables = CEncrpyDecrpyMgr::tables();
    const Output::Encoder encoder = [&tables](uint8_t* d, std::size_t n) { CEncrpyDecrpyMgr::encodeWith(tables, d, n); };
    out.setEncoder(encoder);

    // Sounds are independent of the drawing: one worker does them meanwhile.
    bool soundOk = true;
    std::thread sounds([&] {
        for (const auto& e : list.entries())
            if (e.kind == "sound" || e.kind == "music") soundOk = makeSound(out, e) && soundOk;
    });

    std::map<std::string, std::vector<const Entry*>> sheets;
    for (const auto& e : list.entries())
        if (e.kind == "frames") sheets[e.path].push_back(&e);
    // The dense set has four times the pixels: two workers draw it beside the design set (the
    // drawing shares nothing but the font faces, which cairo locks).
    constexpr std::size_t kDenseWorkers = 2;
    bool denseOk[kDenseWorkers] = {true, true};
    std::vector<std::thread> dense;
    // Drawn afresh: a stale dense picture would show art its design twin no longer has.
    std::error_code gone;
    std::filesystem::remove_all(std::filesystem::path(out.root()) / kDenseFolder, gone);
    if (!opt.count("--no-dense"))
        for (std::size_t i = 0; i < kDenseWorkers; ++i)
            dense.emplace_back([&, i] {
                denseOk[i] = drawDenseSet(list, sheets, out.root() + "/" + kDenseFolder, encoder, i, kDenseWorkers);
            });

    bool ok = true;
    for (const auto& e : list.entries()) {
        if (e.kind == "image") ok = out.writeImage(e.path, *drawImage(e)) && ok;
        else if (e.kind == "font") ok = makeBitmapFont(out, e) && ok;
        else if (e.kind == "armature") ok = makeArmature(out, e) && ok;
        else if (e.kind == "particle") ok = makeParticle(out, e) && ok;
        else if (e.kind != "sound" && e.kind != "music" && e.kind != "frames") {
            std::fprintf(stderr, "assetgen: unknown kind '%s' for %s\n", e.kind.c_str(), e.path.c_str());
            ok = false;
        }
    }
    for (const auto& s : sheets) ok = makeSheet(out, s.first, s.second) && ok;
    std::vector<std::string> packed;
    if (opt.count("--content")) packed = packContent(out, opt["--content"]);
    sounds.join();
    for (auto& t : dense) t.join();
    for (bool d : denseOk) ok = ok && d;

    if (opt.count("--contact")) {
        std::string contact = opt["--contact"];
        std::string parts = contact.substr(0, contact.size() - 4) + "-parts.png";
        ok = writeContactSheets(out, contact, parts) && ok;
        if (opt.count("--content"))
            ok = writeMockups(out, opt["--content"], contact.substr(0, contact.size() - 4) + "-screen-") && ok;
    }
    // --review NAME FILE: the plain PNG of one picture, for a closer look.
    if (opt.count("--review"))
        for (const auto& s : out.shown())
            if (s.name == opt["--review"]) std::ofstream(opt["--review-file"], std::ios::binary).write(
                reinterpret_cast<const char*>(s.png.data()), static_cast<std::streamsize>(s.png.size()));
    Fonts::unload();
    ok = ok && soundOk && out.failures() == 0;
    std::printf("assetgen: %zu list entries, %zu pictures, %zu documents packed%s\n", list.entries().size(),
                out.shown().size(), packed.size(), ok ? "" : " (with errors)");
    if (ok && opt.count("--stamp")) std::ofstream(opt["--stamp"]) << "ok\n";
    return ok ? 0 : 1;
}
