/*
 * Turns the text of a font description into glyph and kerning tables plus a retained page texture,
 * and caches the fonts loaded through get() by file name. get() reads the file, parse() splits
 * each line into a tag and key=value pairs, and the lookups then read the finished maps. A parsed
 * font is autoreleased; the cache adds its own reference, which purgeCache() gives up.
 */
#include "engine/render/BitmapFont.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace eng {

namespace {

// Allocated once and never deleted, so no destructor runs on the map at program exit. Each font in
// it carries one reference owned by the cache.
std::map<std::string, BitmapFont*>& cache() {
    static auto* c = new std::map<std::string, BitmapFont*>;
    return *c;
}

// key=value pairs of one line; quoted values keep their spaces.
std::map<std::string, std::string> pairs(const std::string& line) {
    std::map<std::string, std::string> out;
    std::size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t k = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(k, i - k);
        // A word without '=' is dropped; i already stands past it, so the loop moves on.
        if (i >= n || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            // A missing closing quote takes the rest of the line; i then ends at n + 1, which the
            // i < n tests allow for.
            if (end == std::string::npos) end = n;
            value = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            std::size_t v = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(v, i - v);
        }
        out[key] = value;
    }
    return out;
}

// Missing, unreadable, infinite and NaN values all read as 0, so no NaN gets into the metrics.
float num(const std::map<std::string, std::string>& kv, const char* key) {
    auto it = kv.find(key);
    if (it == kv.end()) return 0.f;
    float v = std::strtof(it->second.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.f;
}

// A character code: -1 when missing or outside Unicode.
long code(const std::map<std::string, std::string>& kv, const char* key) {
    auto it = kv.find(key);
    if (it == kv.end()) return -1;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    // If end is still at the start, no digits were found. A number too big for long comes back as
    // its maximum and fails the upper limit.
    return end == it->second.c_str() || v < 0 || v > 0x10FFFF ? -1 : v;
}

}  // namespace

BitmapFont* BitmapFont::get(const std::string& fntFile) {
    auto& c = cache();
    if (auto it = c.find(fntFile); it != c.end()) return it->second;
    std::string text = FileUtils::getInstance()->getString(fntFile, 0);
    if (text.empty()) {
        log("font : cannot read %s", fntFile.c_str());
        return nullptr;
    }
    auto slash = fntFile.rfind('/');
    BitmapFont* f = parse(text, slash == std::string::npos ? "" : fntFile.substr(0, slash + 1));
    if (!f) {
        log("font : %s is not a usable bitmap font", fntFile.c_str());
        return nullptr;
    }
    // Failed loads return before this point, so they are not cached and the next call tries again.
    // The reference keeps the font alive beyond the autorelease pool.
    f->retain();
    c.emplace(fntFile, f);
    return f;
}

void BitmapFont::purgeCache() {
    // A font that someone else has retained outlives the purge; a later get() then parses a second
    // one.
    for (auto& [k, f] : cache()) f->release();
    cache().clear();
}

BitmapFont* BitmapFont::parse(const std::string& text, const std::string& dir) {
    auto* f = new BitmapFont();
    // Autoreleased at once, so the early null returns below need no cleanup of their own.
    f->autorelease();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t sp = line.find(' ');
        std::string tag = line.substr(0, sp);
        auto kv = pairs(sp == std::string::npos ? "" : line.substr(sp + 1));
        if (tag == "common") {
            f->lineHeight_ = num(kv, "lineHeight");
            f->base_ = num(kv, "base");
        } else if (tag == "page") {
            if (code(kv, "id") == 0 && kv.count("file")) f->pageFile_ = dir + kv["file"];
        } else if (tag == "char") {
            long id = code(kv, "id");
            float w = num(kv, "width"), h = num(kv, "height");
            // Skips only this glyph; a repeated valid id overwrites the earlier one.
            if (id < 0 || w < 0 || h < 0) continue;
            Glyph g;
            g.rect = Rect(num(kv, "x"), num(kv, "y"), w, h);
            g.xOffset = num(kv, "xoffset");
            g.yOffset = num(kv, "yoffset");
            g.xAdvance = num(kv, "xadvance");
            f->glyphs_[uint32_t(id)] = g;
        } else if (tag == "kerning") {
            long first = code(kv, "first"), second = code(kv, "second");
            // The order counts: a pair (65, 86) with amount -2 leaves (86, 65) at 0.
            if (first >= 0 && second >= 0) f->kerning_[{uint32_t(first), uint32_t(second)}] = num(kv, "amount");
        }
    }
    if (f->pageFile_.empty() || f->glyphs_.empty()) return nullptr;
    f->texture_ = TextureCache::getInstance()->addImage(f->pageFile_);
    if (!f->texture_) return nullptr;
    f->texture_->retain();
    return f;
}

BitmapFont::~BitmapFont() {
    if (texture_) texture_->release();
}

const BitmapFont::Glyph* BitmapFont::glyph(uint32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(uint32_t first, uint32_t second) const {
    auto it = kerning_.find({first, second});
    return it == kerning_.end() ? 0.f : it->second;
}

}  // namespace eng
