// The asset folder the build makes holds every file the game loads, in the form its loaders
// expect: images and font descriptions encoded, lists and exports plain, sounds as MP3 with the
// gapless tag, documents compressed.

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/Uncompress.h"

namespace fs = std::filesystem;

namespace {

// What the build produced is looked up in the first folder, what it was made from in the second.
const fs::path kAssets = fs::path(PAIRBURST_BINARY_DIR) / "assets";
const fs::path kSource = PAIRBURST_SOURCE_DIR;

// Read as binary so that no byte is changed. A file that cannot be opened gives an empty string,
// which then fails the checks on its first bytes.
std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Decoding works in place on the copy just read and leaves the length as it was.
std::string decoded(const fs::path& p) {
    std::string s = readFile(p);
    CEncrpyDecrpyMgr::DecrpyData(reinterpret_cast<unsigned char*>(s.data()), s.size());
    return s;
}

// One line of the list: the kind and path come first, words with an equals sign go to `kv`, the
// rest stay in order in `args`. For frames, `args` holds the name pattern and then the number
// range.
struct Item {
    std::string kind, path;
    std::vector<std::string> args;
    std::map<std::string, std::string> kv;
};

// The asset tool's own list is the reference of what must exist.
std::vector<Item> assetList() {
    std::vector<Item> out;
    std::istringstream in(readFile(kSource / "tools/assetgen/names.txt"));
    std::string line;
    while (std::getline(in, line)) {
        // The comment is cut off before quotes are looked at. Without a '#' the find gives npos
        // and the whole line stays.
        line = line.substr(0, line.find('#'));
        std::vector<std::string> w;
        std::string cur;
        bool q = false;
        for (char c : line) {
            // A quote is dropped and only switches the mode, so blanks between two quotes stay
            // part of the word.
            if (c == '"') q = !q;
            else if (!q && (c == ' ' || c == '\t')) {
                if (!cur.empty()) w.push_back(cur);
                cur.clear();
            } else cur += c;
        }
        // The last word has no blank after it to push it out, so it is added here.
        if (!cur.empty()) w.push_back(cur);
        // Drops blank lines and lines that held just a comment, which have no kind and path.
        if (w.size() < 2) continue;
        Item it{w[0], w[1], {}, {}};
        for (size_t i = 2; i < w.size(); ++i) {
            // Split at the first equals sign only, so a value may contain more of them.
            auto eq = w[i].find('=');
            if (eq != std::string::npos) it.kv[w[i].substr(0, eq)] = w[i].substr(eq + 1);
            else it.args.push_back(w[i]);
        }
        out.push_back(it);
    }
    return out;
}

// Empty pieces are left out: "a,,b" gives "a" and "b".
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string x;
    while (std::getline(ss, x, ','))
        if (!x.empty()) out.push_back(x);
    return out;
}

// The outcome of the parse is not returned, so a caller that needs a valid document has to check
// the value, as the armature test does with isObject.
Json::Value readExport(const fs::path& p) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errs;
    std::istringstream in(readFile(p));
    Json::parseFromStream(b, in, &v, &errs);
    return v;
}

// Every frame name of every generated sheet, and every movement of every export.
struct Catalogue {
    // Names from all files are pooled, so a lookup tells that a name exists somewhere, not in
    // which file.
    std::set<std::string> frames, movements;
    std::map<std::string, bool> loops;
    Catalogue() {
        // Only a key directly followed by a dict is a frame. The sheet's own texture name also
        // ends in .png but is stored as a string, so it is not taken for one.
        std::regex key("<key>([^<]+\\.png)</key>\\s*<dict>");
        for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
            if (e.path().extension() == ".plist") {
                std::string s = readFile(e.path());
                for (std::sregex_iterator it(s.begin(), s.end(), key), end; it != end; ++it) frames.insert((*it)[1]);
            } else if (e.path().extension() == ".ExportJson") {
                Json::Value doc = readExport(e.path());
                for (const auto& m : doc["movements"]) {
                    movements.insert(m["name"].asString());
                    loops[m["name"].asString()] = m["loop"].asBool();
                }
            }
        }
    }
};

const Catalogue& catalogue() {
    // The folder is scanned on the first call and the result is shared by the later tests, so the
    // assets must be complete before any of them runs.
    static Catalogue c;
    return c;
}

}  // namespace

TEST(AssetFiles, EveryListedAssetExistsInItsStoredForm) {
    ASSERT_TRUE(fs::is_directory(kAssets)) << kAssets;
    for (const auto& it : assetList()) {
        fs::path p = kAssets / it.path;
        // The first missing file ends the test, since the checks below would have nothing to read.
        // Kinds without a branch of their own are checked for existence alone.
        ASSERT_TRUE(fs::exists(p)) << it.path;
        std::string ext = p.extension().string();
        if (it.kind == "image" && ext == ".png") {
            // The first bytes are compared after decoding, so a picture that was stored plain
            // fails here too.
            EXPECT_EQ(decoded(p).substr(0, 4), "\x89PNG") << it.path << " is not an encoded PNG";
        } else if (it.kind == "image" && ext == ".jpg") {
            EXPECT_EQ(decoded(p).substr(0, 3), "\xFF\xD8\xFF") << it.path << " is not an encoded JPEG";
        } else if (it.kind == "font") {
            // The description must decode to text, name its page picture and have an entry for
            // each character listed below. The blank after the number in that search matters:
            // without it "char id=4" would also be found in "char id=48".
            std::string fnt = decoded(p);
            EXPECT_EQ(fnt.rfind("info face=", 0), 0u) << it.path;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(fnt, m, std::regex("page id=0 file=\"([^\"]+)\""))) << it.path;
            // The page name is relative to the folder of the description file.
            EXPECT_EQ(decoded(p.parent_path() / m[1].str()).substr(0, 4), "\x89PNG") << it.path;
            // Labels show digits, signs and words such as FREE, MAX and ERROR.
            for (char c : std::string("0123456789x+/:-FREMAXO"))
                EXPECT_NE(fnt.find("char id=" + std::to_string(int(c)) + " "), std::string::npos) << it.path << " " << c;
        } else if (it.kind == "frames" || it.kind == "particle") {
            // Read without decoding, because this kind is stored as it is.
            EXPECT_EQ(readFile(p).rfind("<?xml", 0), 0u) << it.path << " must be a plain property list";
        }
    }
}

TEST(AssetFiles, SheetsHoldEveryFrameTheGamePlays) {
    const auto& c = catalogue();
    for (const auto& it : assetList()) {
        if (it.kind != "frames") continue;
        std::string pattern = it.args.at(0);
        auto at = pattern.find("%d");
        // A pattern without a number stands for one single frame, and no range is read for it.
        if (at == std::string::npos) {
            EXPECT_TRUE(c.frames.count(pattern)) << pattern;
            continue;
        }
        int a = 0, b = 0;
        ASSERT_EQ(std::sscanf(it.args.at(1).c_str(), "%d-%d", &a, &b), 2);
        for (int i = a; i <= b; ++i) {
            // The number replaces the two characters of "%d": "a_%d.png" with the range 1-3 asks
            // for a_1.png, a_2.png and a_3.png, both ends included.
            std::string name = pattern.substr(0, at) + std::to_string(i) + pattern.substr(at + 2);
            EXPECT_TRUE(c.frames.count(name)) << name << " missing from " << it.path;
        }
    }
    // the sheet textures the lists name are there, encoded
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        // This pass goes by the files found and not by the list, so a property list of any kind in
        // the folder must name its texture.
        if (e.path().extension() != ".plist") continue;
        std::smatch m;
        std::string s = readFile(e.path());
        ASSERT_TRUE(std::regex_search(s, m, std::regex("<key>textureFileName</key><string>([^<]+)</string>"))) << e.path();
        // The texture is looked up next to the property list that names it.
        EXPECT_EQ(decoded(e.path().parent_path() / m[1].str()).substr(0, 4), "\x89PNG") << e.path();
    }
}

TEST(AssetFiles, ExportsHaveTheirMovementsAndPartImages) {
    for (const auto& it : assetList()) {
        if (it.kind != "armature") continue;
        fs::path p = kAssets / it.path;
        Json::Value doc = readExport(p);
        ASSERT_TRUE(doc.isObject()) << it.path << " is not plain JSON";
        std::string stem = p.stem().string();
        // The armature is named after its file unless the list gives it another name.
        auto named = it.kv.find("name");
        EXPECT_EQ(doc["name"].asString(), named == it.kv.end() ? stem : named->second);
        std::set<std::string> names;
        for (const auto& m : doc["movements"]) {
            names.insert(m["name"].asString());
            // A movement of no length would have nothing to play.
            EXPECT_GE(m["duration"].asInt(), 1) << it.path;
        }
        // Without a list of moves the export must hold one named after the file: the stem "ani_x"
        // asks for "ani_x_0".
        auto moves = it.kv.count("moves") ? split(it.kv.at("moves")) : std::vector<std::string>{stem + "_0"};
        for (const auto& m : moves) EXPECT_TRUE(names.count(m)) << it.path << " lacks " << m;
        for (const auto& b : doc["bones"]) {
            // A bone may carry no picture of its own; there is then no file to look for.
            if (!b.isMember("image")) continue;
            EXPECT_EQ(decoded(p.parent_path() / b["image"].asString()).substr(0, 4), "\x89PNG")
                << it.path << " bone " << b["name"].asString();
        }
        for (const auto& s : doc["sheets"]) EXPECT_TRUE(fs::exists(p.parent_path() / s.asString())) << s.asString();
    }
    // The lookup below uses at(), which throws for an unknown name, so a movement that is gone
    // altogether fails the test as well.
    const auto& c = catalogue();
    // Movements the game waits on to finish must not loop.
    for (const char* once : {"ani_ready-go_0", "ani_usepower_0", "ani_tenLv_start_0", "ani_tenLv_gift_open_bag_0",
                             "ani_success_1_0", "ani_touchScreen_0", "ani_addtime_0", "ani_remove_0",
                             "ani_use_power_0"})
        EXPECT_FALSE(c.loops.at(once)) << once;
}

// Every asset name written in the game's code resolves: paths as files, bare picture names as
// sprite frames or tile pictures, and armature movement names as movements of some export.
TEST(AssetFiles, NamesInTheGameCodeResolve) {
    const auto& c = catalogue();
    // The whole literal must be made of these characters, so names built with a "%d" are not
    // matched and not checked here.
    std::regex literal("\"([A-Za-z0-9_+./-]+\\.(png|jpg|fnt|plist|ExportJson|mp3))\"");
    // Matches only literals that end in an underscore and digits; an armature name without that
    // ending is passed over.
    std::regex movement("\"((ani_|ovix_ani)[A-Za-z0-9_-]*_[0-9]+)\"");
    std::vector<std::string> missing;
    for (const char* dir : {"game", "host"}) {
        if (!fs::exists(kSource / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kSource / dir)) {
            auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::string s = readFile(e.path());
            for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it) {
                std::string name = (*it)[1];
                // A slash decides how a name is looked up. With one, it is a path in the asset
                // folder, and anything under "game/" is accepted without looking. Without one, it
                // may be a sprite frame, a picture in the sprite folder or a file at the top of
                // the assets.
                bool ok = name.find('/') != std::string::npos
                              ? fs::exists(kAssets / name) || name.rfind("game/", 0) == 0 || name == "data.json"
                              : c.frames.count(name) || fs::exists(kAssets / "sprite" / name) || fs::exists(kAssets / name) ||
                                    name == "config.json" || name == "data.json";
                // Misses are collected rather than asserted, so one run reports them all with the
                // file that names them.
                if (!ok) missing.push_back(e.path().filename().string() + ": " + name);
            }
            for (std::sregex_iterator it(s.begin(), s.end(), movement), end; it != end; ++it)
                if (!c.movements.count((*it)[1])) missing.push_back(e.path().filename().string() + ": movement " + (*it)[1].str());
        }
    }
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string all;
        for (const auto& m : missing) all += m + "\n";
        return all;
    }();
}

namespace {

// Walks MPEG-1 layer III frames; returns the frame count, or -1 when the stream breaks.
int mp3Frames(const std::string& d, size_t& firstFrameLen) {
    // Indexed by the upper four bits of the third header byte. The zeros at both ends are the
    // free-format and the forbidden index, which the walk refuses because no frame length follows
    // from them.
    static const int kbps[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    size_t pos = 0;
    int frames = 0;
    while (pos + 4 <= d.size()) {
        auto b = [&](size_t i) { return static_cast<unsigned char>(d[pos + i]); };
        // The mask leaves out the lowest bit, which only tells whether a checksum follows, so both
        // 0xFA and 0xFB pass.
        if (b(0) != 0xFF || (b(1) & 0xFE) != 0xFA) return -1;  // MPEG-1, layer III
        int rate = kbps[b(2) >> 4];
        if (rate == 0 || ((b(2) >> 2) & 3) != 0) return -1;  // 44.1 kHz
        // A frame's length in bytes, rounded down, plus one when the padding bit is set: at 128
        // kbit/s 144000 * 128 / 44100 gives 417, or 418 with padding.
        size_t len = 144000u * rate / 44100 + ((b(2) >> 1) & 1);
        if (frames == 0) firstFrameLen = len;
        pos += len;
        ++frames;
    }
    // The last frame must end exactly at the end of the data. A frame cut short overshoots it, and
    // one to three stray bytes fall short of it; both give -1.
    return pos == d.size() ? frames : -1;
}

}  // namespace

TEST(AssetFiles, SoundsAreWholeMp3StreamsWithTheGaplessTag) {
    for (const auto& it : assetList()) {
        if (it.kind != "sound" && it.kind != "music") continue;
        std::string d = readFile(kAssets / it.path);
        size_t first = 0;
        int frames = mp3Frames(d, first);
        ASSERT_GT(frames, 1) << it.path << " is not a clean MP3 stream";
        // The tag is searched for in the first frame alone, so the same letters further on in the
        // sound data do not count.
        std::string tag = d.substr(0, first);
        EXPECT_TRUE(tag.find("Info") != std::string::npos || tag.find("Xing") != std::string::npos) << it.path;
        size_t lame = tag.find("LAME");
        ASSERT_NE(lame, std::string::npos) << it.path;
        // Encoder delay and padding (12 bits each) sit 21 bytes after the encoder name.
        ASSERT_GT(tag.size(), lame + 24);
        // All 8 bits of the first byte and the upper 4 of the second make the delay: 0x24 and 0x00
        // give 0x240 = 576. The casts keep bytes above 0x7F from turning negative.
        int delay = (static_cast<unsigned char>(tag[lame + 21]) << 4) | (static_cast<unsigned char>(tag[lame + 22]) >> 4);
        EXPECT_GT(delay, 0) << it.path;
        // The first frame holds the tag and no sound, so it is not counted; each other one lasts
        // 1152 samples. Music therefore needs at least 1149 sound frames to reach 30 s, and an
        // effect may have at most 153.
        double seconds = (frames - 1) * 1152.0 / 44100.0;
        if (it.kind == "music") {
            EXPECT_GE(seconds, 30.0) << it.path;
            EXPECT_LE(seconds, 61.0) << it.path;
        } else {
            EXPECT_LT(seconds, 4.0) << it.path;
        }
    }
}

TEST(AssetFiles, ContentDocumentsArePackedAsCompressedDataFiles) {
    fs::path content = kSource / "content";
    if (!fs::exists(content / "config.json")) GTEST_SKIP() << "no content documents in this tree";
    // Each source document is paired with the packed file that must hold it, under the same file
    // name.
    std::vector<std::pair<fs::path, fs::path>> docs = {{content / "config.json", kAssets / "game/config.json"}};
    if (fs::is_directory(content / "levels"))
        for (const auto& e : fs::directory_iterator(content / "levels"))
            if (e.path().extension() == ".json") docs.push_back({e.path(), kAssets / "game" / e.path().filename()});
    for (const auto& [src, packed] : docs) {
        std::string raw = readFile(packed);
        ASSERT_FALSE(raw.empty()) << packed;
        std::vector<uint8_t> out;
        ASSERT_TRUE(Uncompress::uncompressData(reinterpret_cast<const uint8_t*>(raw.data()), raw.size(), out)) << packed;
        // Unpacking must give back the source byte for byte, so a packed file left over from an
        // older source fails as well.
        EXPECT_EQ(std::string(out.begin(), out.end()), readFile(src)) << packed;
    }
}

namespace {

// Walks the whole document and adds each name that does not resolve to `missing`. Nothing stops at
// the first miss, so the caller can report them together.
void checkDecorations(const Json::Value& v, const Catalogue& c, std::vector<std::string>& missing) {
    if (v.isArray()) {
        for (const auto& m : v) checkDecorations(m, c, missing);
        return;
    }
    if (!v.isObject()) return;
    if (v.isMember("ani_type") && v["ani_name"].isString()) {
        int type = v["ani_type"].asInt();
        std::string name = v["ani_name"].asString();
        // The configuration gives the name without its number: "ani_x" must exist as the movement
        // "ani_x_0".
        if (type == 1 && !c.movements.count(name + "_0")) missing.push_back("movement " + name + "_0");
        if (type == 3)
            for (const char* s : {"_0", "_1"}) {
                // These are paths in the asset folder under the keys "ani_name_0" and
                // "ani_name_1". A key that is absent reads as null and is skipped.
                const Json::Value& pic = v["ani_name" + std::string(s)];
                if (pic.isString() && !fs::exists(kAssets / pic.asString())) missing.push_back(pic.asString());
            }
    }
    // For type 2 the name is a list of sprite frames, which is why it is handled apart from the
    // text names above.
    if (v.isMember("ani_type") && v["ani_type"].asInt() == 2 && v["ani_name"].isArray())
        for (const auto& f : v["ani_name"])
            if (!c.frames.count(f.asString())) missing.push_back("frame " + f.asString());
    // Here the movement is named in full, so no "_0" is added.
    if (v.isMember("lockInfo") && v["lockInfo"]["ani_name"].isString() &&
        !c.movements.count(v["lockInfo"]["ani_name"].asString()))
        missing.push_back("movement " + v["lockInfo"]["ani_name"].asString());
    // Goes on into every member, so decorations are found at any depth; plain values return at
    // once at the object check above.
    for (const auto& m : v) checkDecorations(m, c, missing);
}

}  // namespace

// The map layouts of the configuration name decorations by armature, movement and frame.
TEST(AssetFiles, ConfigurationDecorationsResolve) {
    // The source document is read here, not the packed one, so it needs no unpacking.
    fs::path config = kSource / "content/config.json";
    if (!fs::exists(config)) GTEST_SKIP() << "no configuration in this tree";
    Json::Value doc;
    Json::CharReaderBuilder b;
    std::string errs;
    std::istringstream in(readFile(config));
    ASSERT_TRUE(Json::parseFromStream(b, in, &doc, &errs)) << errs;
    std::vector<std::string> missing;
    checkDecorations(doc, catalogue(), missing);
    std::string all;
    for (const auto& m : missing) all += m + "\n";
    EXPECT_TRUE(missing.empty()) << all;
}
