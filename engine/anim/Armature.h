#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureData.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite;

// A skeletal animation node built from an export in the ArmatureDataManager: one node per
// bone (children of their parent bone) carrying the bone's image as a sprite. Its content size
// is the export's size, the export's origin at its centre. The animation advances in the
// node's update, so pausing the node pauses it.
class Armature : public Node {
public:
    // An unknown name is logged and gives an armature without bones.
    static Armature* create(const std::string& name);
    bool initWithName(const std::string& name);
    ~Armature() override;

    const std::string& getName() const { return name_; }
    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    const ArmatureData* getArmatureData() const { return data_.get(); }

    // The node of a bone (null when there is none) and its image.
    Node* getBone(const std::string& name) const;
    Sprite* getBoneDisplay(const std::string& name) const;

    // Shows the pose of `movement` at frame t (null: the set-up pose).
    void applyPose(const MovementData* movement, float t);

    void update(float dt) override;

protected:
    Armature() = default;

private:
    struct BoneView {
        Node* node = nullptr;      // child of the armature or of the parent bone's node
        Sprite* display = nullptr;  // child of node
        std::string image;         // what the display shows now
    };
    void showImage(BoneView& view, const std::string& image);

    std::string name_;
    std::shared_ptr<const ArmatureData> data_;
    std::vector<BoneView> bones_;
    RefPtr<ArmatureAnimation> animation_;
};

}  // namespace eng
