/*
 * Keeps loaded armature exports in two maps: files_ by path with a user count, and armatures_ by
 * name and alias, which lookups read. The first add of a path parses the export and registers its
 * sprite sheets with the sprite-frame cache; further adds only raise the count, and the last
 * removal undoes both. Paths ending in .plist go straight to the cache and leave no entry in
 * either map.
 */
#include "engine/anim/ArmatureDataManager.h"

#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the tail. For "a.plist" the compare starts at 7 - 6 = 1.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager manager;
    return &manager;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    if (endsWith(path, ".plist")) return addSpriteFrameFromFile(path);
    auto found = files_.find(path);
    if (found != files_.end()) {
        ++found->second.users;
        return true;
    }
    std::shared_ptr<const ArmatureData> data = ArmatureData::fromFile(path);
    if (!data) {
        log("armature: cannot load %s", path.c_str());
        return false;
    }
    // Sheets are added once per loaded export, not once per user, so the last removal releases
    // them once too.
    for (const std::string& sheet : data->sheets) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // A later export of the same name takes over this entry, while files_ still holds the earlier
    // one.
    armatures_[data->name] = data;
    if (!data->alias.empty()) armatures_[data->alias] = data;
    files_[path] = File{1, data};
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    if (endsWith(path, ".plist")) {
        removeSpriteFrameFromFile(path);
        return;
    }
    auto found = files_.find(path);
    if (found == files_.end()) return;
    if (--found->second.users > 0) return;
    // This copy keeps the sheet list and the names readable after the erase drops the entry's own
    // pointer.
    std::shared_ptr<const ArmatureData> data = found->second.data;
    files_.erase(found);
    if (!data) return;
    for (const std::string& sheet : data->sheets) SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    // Another export of the same name may have taken it since.
    for (const std::string& name : {data->name, data->alias}) {
        auto a = armatures_.find(name);
        if (a != armatures_.end() && a->second == data) armatures_.erase(a);
    }
}

bool ArmatureDataManager::addSpriteFrameFromFile(const std::string& plist, const std::string& image) {
    return image.empty() ? SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist)
                         : SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, image);
}

void ArmatureDataManager::removeSpriteFrameFromFile(const std::string& plist) {
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto a = armatures_.find(name);
    return a == armatures_.end() ? nullptr : a->second;
}

void ArmatureDataManager::removeAll() {
    // Each file gives back its sheets once, whatever its user count, and before the clear that
    // drops the sheet lists.
    for (auto& [path, file] : files_)
        if (file.data)
            for (const std::string& sheet : file.data->sheets)  // one user per loaded export
                SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    files_.clear();
    armatures_.clear();
}

}  // namespace eng
