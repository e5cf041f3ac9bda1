#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/frames/SpriteFrame.h"

namespace eng {

// Sprite frames by name, loaded from sprite-sheet property lists (the subset is described
// beside SpriteSheetData and in docs/plist-formats.md). Sheets are counted: loading one again
// only adds a user, and its frames go when the last user removes it.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // False (and a log line) when the sheet or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture named by the caller instead of the sheet.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void removeSpriteFramesFromFile(const std::string& plist);
    bool isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) != 0; }

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // The frame, or null with a log line.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    SpriteFrame* getSpriteFrameByName(const std::string& name) const { return spriteFrameByName(name); }
    // The frame, or null without a word (for callers that fall back to image files).
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    std::size_t size() const { return frames_.size(); }

    // Drops frames nothing but the cache uses.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;

    struct Sheet {
        int users = 0;
        std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> frames;  // what this sheet put in
    };
    bool load(const std::string& plist, const std::string& textureFile);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, Sheet> sheets_;
};

}  // namespace eng
