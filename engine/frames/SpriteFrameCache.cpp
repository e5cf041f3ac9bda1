/*
 * Loads sprite sheets into one table of frames by name and takes them out again. A load parses the
 * property list, fetches the texture and registers each frame twice: in the shared name table that
 * lookups read, and in the sheet's own list, which tells removal what that sheet put in. Each
 * successful load of a sheet needs one matching removal before its frames go.
 */
#include "engine/frames/SpriteFrameCache.h"

#include "engine/storage/PlistReader.h"
#include "engine/frames/SpriteSheetData.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return load(plist, std::string()); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return load(plist, textureFile);
}

bool SpriteFrameCache::load(const std::string& plist, const std::string& textureFile) {
    auto found = sheets_.find(plist);
    if (found != sheets_.end()) {
        // The texture name is not looked at here: a sheet already loaded keeps the texture of its
        // first load. Failed loads record nothing, so a later call reads the file again.
        ++found->second.users;
        return true;
    }
    std::optional<PlistValue> root = PlistReader::parseFile(plist);
    if (!root) {
        log("sprite frames: cannot load %s", plist.c_str());
        return false;
    }
    SpriteSheetData data = SpriteSheetData::fromPlist(*root, plist);
    const std::string& texPath = textureFile.empty() ? data.texturePath : textureFile;
    Texture2D* texture = TextureCache::getInstance()->addImage(texPath);
    if (!texture) {
        log("sprite frames: %s has no texture %s", plist.c_str(), texPath.c_str());
        return false;
    }
    Sheet sheet;
    sheet.users = 1;
    for (const SpriteFrameDef& def : data.frames) {
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, def.rect, def.rotated, def.offset, def.sourceSize);
        if (!frame) continue;
        // The last sheet to use a name wins. The earlier sheet still lists its own frame, but
        // removing the later one does not bring that frame back under the name.
        frames_[def.name] = frame;
        sheet.frames.emplace_back(def.name, frame);
    }
    sheets_[plist] = std::move(sheet);
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto found = sheets_.find(plist);
    if (found == sheets_.end()) return;
    // After two loads the first removal takes the count from 2 to 1 and stops here; the second
    // reaches 0 and goes on.
    if (--found->second.users > 0) return;
    for (auto& [name, frame] : found->second.frames) {
        auto f = frames_.find(name);
        // A later sheet may have replaced the name; that frame stays.
        if (f != frames_.end() && f->second.get() == frame.get()) frames_.erase(f);
    }
    sheets_.erase(found);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto f = frames_.find(name);
    return f == frames_.end() ? nullptr : f->second.get();
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    SpriteFrame* f = findSpriteFrame(name);
    if (!f) log("sprite frames: no frame %s", name.c_str());
    return f;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the table's own reference. Any other holder keeps the frame, including
        // the autorelease pool until it drains.
        if (it->second->getReferenceCount() == 1)
            it = frames_.erase(it);
        else
            ++it;
    }
}

// Ignores the user counts, so a removal that comes later for one of these sheets finds nothing and
// returns.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace eng
