#pragma once

#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace eng {

struct PlistValue;

// One frame of a sprite sheet as the sheet describes it.
struct SpriteFrameDef {
    std::string name;
    Rect rect;            // texture pixels, top-left origin, y down; size as displayed
    bool rotated = false;  // stored turned 90 degrees clockwise (covers h x w pixels)
    Vec2 offset;          // trimmed centre minus untrimmed centre, y up
    Size sourceSize;      // untrimmed size
};

// The frames and texture of a TexturePacker-style sheet. Subset read (docs/plist-formats.md):
//   frames/<name>/frame (or rect)   "{{x,y},{w,h}}"   required, w and h > 0
//   frames/<name>/rotated           bool              default false
//   frames/<name>/offset            "{x,y}"           default {0,0}
//   frames/<name>/sourceSize        "{w,h}"           default the frame's size
//   metadata/textureFileName (or realTextureFileName) relative to the plist's folder;
//   missing: the plist's path with ".png" for ".plist".
// Invalid frames are skipped with a log line; the rest of the sheet still loads.
struct SpriteSheetData {
    std::string texturePath;
    std::vector<SpriteFrameDef> frames;

    static SpriteSheetData fromPlist(const PlistValue& root, const std::string& plistPath);
    // Empty (no frames, no texture) when the file cannot be read.
    static SpriteSheetData fromFile(const std::string& plistPath);
};

}  // namespace eng
