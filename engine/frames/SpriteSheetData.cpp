/*
 * Turns a parsed sprite-sheet property list into plain frame definitions and a texture path,
 * without touching textures or the frame cache. Entries without a usable rectangle are logged and
 * skipped, so one bad frame does not lose the rest of the sheet.
 */
#include "engine/frames/SpriteSheetData.h"

#include "engine/storage/PlistReader.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// "ui/menu.plist" gives "ui/menu.png"; a path without that exact ending just gains ".png".
std::string defaultTexture(const std::string& plistPath) {
    const std::string ext = ".plist";
    if (plistPath.size() >= ext.size() &&
        plistPath.compare(plistPath.size() - ext.size(), ext.size(), ext) == 0)
        return plistPath.substr(0, plistPath.size() - ext.size()) + ".png";
    return plistPath + ".png";
}

}  // namespace

SpriteSheetData SpriteSheetData::fromPlist(const PlistValue& root, const std::string& plistPath) {
    SpriteSheetData out;
    std::string tex;
    if (const PlistValue* meta = root.dict("metadata")) {
        tex = meta->str("textureFileName");
        if (tex.empty()) tex = meta->str("realTextureFileName");
    }
    // A name from the metadata is relative to the sheet's folder, so "ui/menu.plist" naming
    // "a.png" gives "ui/a.png". The default already carries the folder.
    out.texturePath = tex.empty() ? defaultTexture(plistPath) : folderOf(plistPath) + tex;

    const PlistValue* frames = root.dict("frames");
    if (!frames) {
        log("sprite sheet %s: no frames", plistPath.c_str());
        // The texture path is already set, so the cache can still load such a sheet, with no
        // frames.
        return out;
    }
    for (const auto& [name, value] : frames->members) {
        const PlistValue* f = value.kind == PlistValue::Kind::Dict ? &value : nullptr;
        std::string rectText = f ? f->str("frame") : std::string();
        if (f && rectText.empty()) rectText = f->str("rect");
        std::vector<float> r = PlistReader::numbers(rectText);
        // The size test comes first so that r[2] and r[3] exist when they are read.
        if (r.size() < 4 || r[2] <= 0.f || r[3] <= 0.f) {
            log("sprite sheet %s: frame %s has no usable rect", plistPath.c_str(), name.c_str());
            continue;
        }
        SpriteFrameDef def;
        def.name = name;
        def.rect = Rect(r[0], r[1], r[2], r[3]);
        def.rotated = f->boolean("rotated");
        std::vector<float> o = PlistReader::numbers(f->str("offset"));
        if (o.size() >= 2) def.offset = Vec2(o[0], o[1]);
        std::vector<float> s = PlistReader::numbers(f->str("sourceSize"));
        // Without two positive numbers the frame counts as untrimmed: a 32 by 16 rectangle gets a
        // source size of 32 by 16.
        def.sourceSize = (s.size() >= 2 && s[0] > 0.f && s[1] > 0.f) ? Size(s[0], s[1]) : def.rect.size;
        out.frames.push_back(std::move(def));
    }
    return out;
}

SpriteSheetData SpriteSheetData::fromFile(const std::string& plistPath) {
    std::optional<PlistValue> root = PlistReader::parseFile(plistPath);
    if (!root) return {};
    return fromPlist(*root, plistPath);
}

}  // namespace eng
