#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/ArmatureData.h"

namespace eng {

// The skeletal-animation data store: exports by path, armatures by name (the export's file
// stem). Files are counted: adding a path again adds a user, and the armature (with the sprite
// sheets its export names) goes when the last user removes it. A ".plist" path is taken as a
// sprite sheet and handed to the sprite-frame cache under the same counting.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // False (and a log line) when the file is missing or not a usable export.
    bool addArmatureFileInfo(const std::string& path);
    void removeArmatureFileInfo(const std::string& path);
    bool addSpriteFrameFromFile(const std::string& plist, const std::string& image = std::string());
    void removeSpriteFrameFromFile(const std::string& plist);

    // Null when no export of that name is loaded.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool isLoaded(const std::string& path) const { return files_.count(path) != 0; }
    std::size_t armatureCount() const { return armatures_.size(); }
    void removeAll();

private:
    ArmatureDataManager() = default;
    struct File {
        int users = 0;
        std::shared_ptr<const ArmatureData> data;  // null for sprite sheets
    };
    std::map<std::string, File> files_;
    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
};

}  // namespace eng
