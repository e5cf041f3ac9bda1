/*
 * Completes a picture list from JSON documents: it scans the configuration and the level files for
 * picture names and adds entries for those the list lacks. Map pictures come first, with their
 * size and road points, then other paths whose look guessImage reads from the name, then bare
 * frame names, and last the tile pictures of the levels. The has() checks make this order matter,
 * since the first entry for a path is the one that stays. A document that is missing or does not
 * parse is skipped and the remaining ones are still read.
 */
#include "ContentRefs.h"

#include <json/json.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Guess.h"
#include "TileArt.h"

namespace art {

namespace {

// A file that cannot be opened gives false in silence; one that opens but does not parse also
// prints the parser's errors.
bool readJson(const std::filesystem::path& p, Json::Value& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    Json::CharReaderBuilder b;
    std::string errs;
    if (!Json::parseFromStream(b, f, &out, &errs)) {
        std::fprintf(stderr, "assetgen: %s does not parse: %s\n", p.c_str(), errs.c_str());
        return false;
    }
    return true;
}

// The strict size comparison keeps a bare ".png" from counting as a picture. The match is
// case-sensitive.
bool isPicture(const std::string& s) {
    auto ends = [&](const char* x) {
        std::string t(x);
        return s.size() > t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
    };
    return ends(".png") || ends(".jpg");
}

// Values of every member called `key`, at any depth.
void collectMember(const Json::Value& v, const char* key, std::set<std::string>& out) {
    if (v.isObject()) {
        // Looking up a missing member of a const value yields null and inserts nothing, so
        // isString also covers absence.
        if (v[key].isString()) out.insert(v[key].asString());
        for (const auto& m : v) collectMember(m, key, out);
    } else if (v.isArray()) {
        for (const auto& m : v) collectMember(m, key, out);
    }
}

void collectStrings(const Json::Value& v, std::vector<std::string>& out) {
    if (v.isString()) out.push_back(v.asString());
    else if (v.isArray() || v.isObject())
        for (const auto& m : v) collectStrings(m, out);
}

// "{503,1500}" -> 503, 1500
bool point(const Json::Value& v, double& x, double& y) {
    // The + 1 steps over the opening brace, and sscanf stops by itself at the closing one. Both
    // numbers must be read for true.
    return v.isString() && std::sscanf(v.asCString() + 1, "%lf,%lf", &x, &y) == 2;
}

// Walks map_1, map_2 and so on up to the first number that is missing, so a gap ends the search.
// The index is firstIndex + n - 1: with firstIndex 8, map_1 gets 8 and map_3 gets 10, even if
// map_2 was skipped as already listed.
void addMaps(Manifest& list, const Json::Value& layout, int firstIndex) {
    if (!layout.isObject()) return;
    double w = 640, h = 1600;
    point(layout["srcSize"], w, h);
    for (int n = 1; n < 64; ++n) {
        const Json::Value& cell = layout["map_" + std::to_string(n)];
        if (!cell.isObject()) break;
        std::string img = cell["img"].isString() ? cell["img"].asString() : "";
        if (img.empty() || list.has(img)) continue;
        std::ostringstream pts;
        const Json::Value& pos = cell["position"];
        if (pos.isObject())
            for (int k = 1; k < 200; ++k) {
                double x, y;
                if (!point(pos[std::to_string(k)], x, y)) break;
                pts << x << "," << y << ";";
            }
        // The road runs on to a gift bag standing after the last level (a challenge picture's)
        // and ends there.
        bool roadEnds = false;
        const Json::Value& ani = cell["ani"];
        if (ani.isObject())
            for (const auto& key : ani.getMemberNames()) {
                double x, y;
                if (ani[key]["ani_type"] == 3 && point(ani[key]["ani_p"], x, y)) {
                    pts << x << "," << y << ";";
                    roadEnds = true;
                }
            }
        Entry e;
        if (roadEnds) e.kv["roadends"] = "1";
        e.kind = "image";
        e.path = img;
        e.kv["style"] = "map";
        e.kv["index"] = std::to_string(firstIndex + n - 1);
        e.kv["size"] = std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h));
        e.kv["positions"] = pts.str();
        list.add(e);
    }
}

}  // namespace

void addContentReferences(Manifest& list, const std::string& contentDir) {
    namespace fs = std::filesystem;
    fs::path root(contentDir);
    Json::Value config;
    if (readJson(root / "config.json", config)) {
        // Maps go in before the general pass over strings, which would otherwise meet the same
        // names and give them a guessed style instead of "map".
        addMaps(list, config["map"], 1);
        addMaps(list, config["ten_lv"], 8);
        std::vector<std::string> strings;
        collectStrings(config, strings);
        std::set<std::string> frames;
        for (const auto& s : strings) {
            if (!isPicture(s)) continue;
            if (s.find('/') == std::string::npos) {
                frames.insert(s);  // a sprite-frame name of a frame-loop decoration
                continue;
            }
            if (!list.has(s)) list.add(guessImage(s));
            // Reward pictures are also drawn from "items2/" under the same file name.
            if (s.rfind("common2/", 0) == 0) {
                // 8 is the length of "common2/", so "common2/gem_2.png" becomes
                // "items2/gem_2.png".
                std::string alt = "items2/" + s.substr(8);
                if (!list.has(alt)) list.add(guessImage(alt));
            }
        }
        // The purchase dialogs fly a picture "common2/<item name>_0.png".
        std::set<std::string> itemNames;
        collectMember(config, "itemName", itemNames);
        for (const auto& n : itemNames) {
            std::string path = "common2/" + n + "_0.png";
            if (!list.has(path)) list.add(guessImage(path));
        }
        for (const auto& f : frames) {
            bool known = false;
            // A frame counts as known when it is the first argument of a frames entry; the entry's
            // path is not compared.
            for (const auto& e : list.entries())
                if (e.kind == "frames" && !e.args.empty() && e.args[0] == f) known = true;
            if (known) continue;
            Entry e;
            e.kind = "frames";
            e.path = "front2/ani_unlockLv_pack.plist";
            e.args = {f};
            e.kv["style"] = "twinkle";
            e.kv["size"] = "60x60";
            list.add(e);
        }
    }
    // Tile pictures the level documents use.
    fs::path levels = root / "levels";
    std::error_code ec;
    if (!fs::is_directory(levels, ec)) return;
    // A set, so a picture used by many cells is added once, and the new entries come in sorted
    // name order whatever order the directory yields.
    std::set<std::string> images;
    for (const auto& d : fs::directory_iterator(levels, ec)) {
        if (d.path().extension() != ".json") continue;
        Json::Value doc;
        if (!readJson(d.path(), doc)) continue;
        const Json::Value& content = doc["link"]["content"];
        for (const auto& lv : content)
            for (const auto& cell : lv) {
                if (cell["image"].isString()) images.insert(cell["image"].asString());
                if (cell["jg"]["image"].isString()) images.insert(cell["jg"]["image"].asString());
            }
    }
    const auto& pics = tilePictures();
    for (const auto& img : images) {
        std::string path = "sprite/" + img;
        if (list.has(path)) continue;
        // atoi reads the leading digits: "12.png" gives 12 and picks pics[11], wrapped to the
        // table size. A name without leading digits gives 0 and takes the first picture.
        int id = std::atoi(img.c_str());
        Entry e;
        e.kind = "image";
        e.path = path;
        e.kv["style"] = "tile";
        e.kv["part"] = "picture";
        e.kv["size"] = std::to_string(kPictureSize) + "x" + std::to_string(kPictureSize);
        e.kv["emoji"] = pics[(id > 0 ? id - 1 : 0) % pics.size()].emoji;
        list.add(e);
    }
}

}  // namespace art
