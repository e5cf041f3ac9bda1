#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace eng {

// The pose of one bone at one moment, in its parent's space (docs/armature-format.md).
struct BonePose {
    float x = 0.f, y = 0.f;
    float scaleX = 1.f, scaleY = 1.f;
    float rotation = 0.f;  // degrees clockwise
    float opacity = 255.f;
    float r = 255.f, g = 255.f, b = 255.f;
    bool visible = true;
    std::string image;  // as the export names it; empty: the bone shows nothing
};

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine, Step };
float applyEasing(Easing e, float p);

struct KeyFrame {
    int frame = 0;
    BonePose pose;  // properties left out in the export hold the bone's set-up values
    bool tween = true;
    Easing easing = Easing::Linear;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a top bone
    Vec2 pivot{0.5f, 0.5f};
    int z = 0;
    BonePose setup;
};

struct FrameEvent {
    int frame = 0;
    std::string name;
};

struct MovementData {
    std::string name;
    int duration = 1;
    bool loop = false;
    std::vector<std::vector<KeyFrame>> tracks;  // per bone, by bone index; empty: set-up pose
    std::vector<FrameEvent> events;             // ascending by frame

    // Pose of bone `bone` at frame t (fractional frames tween).
    BonePose poseAt(const std::vector<BoneData>& bones, std::size_t bone, float t) const;
};

// One armature of an ".ExportJson" export, immutable once loaded and shared by every
// armature node built from it.
struct ArmatureData {
    std::string name;
    std::string folder;  // the export's folder with a trailing '/', or ""
    Size size;
    std::vector<std::string> sheets;  // sprite-sheet paths, resolved against the folder
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    int boneIndex(const std::string& name) const;
    const MovementData* movement(const std::string& name) const;

    // The export's own "name" when it differs from the stem ("" otherwise): the armature is
    // found under both.
    std::string alias;

    // Null (and a log line) when the text is not a usable export. The armature is named by
    // the path's file stem.
    static std::shared_ptr<const ArmatureData> fromJson(const std::string& text, const std::string& path);
    static std::shared_ptr<const ArmatureData> fromFile(const std::string& path);
    static std::string stemOf(const std::string& path);
};

}  // namespace eng
