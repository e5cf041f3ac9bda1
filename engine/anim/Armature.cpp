/*
 * Builds a tree of nodes and sprites from loaded armature data and poses it. Creation makes one
 * node per bone with a sprite inside it, then shows the set-up pose. After that update drives the
 * animation object, and applyPose turns a movement and a frame time into node properties. bones_
 * runs parallel to the data's bone list, so one index serves both.
 */
#include "engine/anim/Armature.h"

#include <cmath>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace eng {

Armature* Armature::create(const std::string& name) {
    auto* a = new Armature();
    if (!a->initWithName(name)) {
        a->release();
        return nullptr;
    }
    a->autorelease();
    return a;
}

Armature::~Armature() = default;

bool Armature::initWithName(const std::string& name) {
    name_ = name;
    // Made before the data lookup, so that getAnimation and update have an object to work with
    // even when the name is unknown.
    animation_.reset(ArmatureAnimation::create(this));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    scheduleUpdate();
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        log("armature: no armature %s", name.c_str());
        return true;
    }
    setContentSize(data_->size);
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        const BoneData& bone = data_->bones[i];
        BoneView& view = bones_[i];
        view.node = Node::create();
        view.node->setCascadeOpacityEnabled(true);
        view.node->setCascadeColorEnabled(true);
        view.display = Sprite::create();
        view.display->setAnchorPoint(bone.pivot);
        view.node->addChild(view.display);
        // A parent comes earlier in the list than its children, because the loader accepts only
        // bones already read, so its node exists by now.
        Node* parent = bone.parent >= 0 ? bones_[static_cast<std::size_t>(bone.parent)].node : this;
        parent->addChild(view.node, bone.z);
    }
    applyPose(nullptr, 0.f);
    return true;
}

Node* Armature::getBone(const std::string& name) const {
    int i = data_ ? data_->boneIndex(name) : -1;
    return i < 0 ? nullptr : bones_[static_cast<std::size_t>(i)].node;
}

Sprite* Armature::getBoneDisplay(const std::string& name) const {
    int i = data_ ? data_->boneIndex(name) : -1;
    return i < 0 ? nullptr : bones_[static_cast<std::size_t>(i)].display;
}

void Armature::showImage(BoneView& view, const std::string& image) {
    // Called for each bone on each pose, so an unchanged image must cost nothing. The name is
    // stored before loading, which also means a missing image is logged once per switch and not on
    // every frame.
    if (view.image == image) return;
    view.image = image;
    if (image.empty()) return;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(image)) {
        view.display->setDisplayFrame(frame);
        return;
    }
    if (!view.display->setTexture(data_->folder + image))
        log("armature %s: no image %s", name_.c_str(), image.c_str());
}

void Armature::applyPose(const MovementData* movement, float t) {
    if (!data_) return;
    Vec2 origin(getContentSize().width / 2.f, getContentSize().height / 2.f);
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& bone = data_->bones[i];
        BonePose pose = movement ? movement->poseAt(data_->bones, i, t) : bone.setup;
        BoneView& view = bones_[i];
        Vec2 at(pose.x, pose.y);
        // Root bones are placed from the centre of the content size: with size 200 x 100, a pose
        // at (10, 0) lands at (110, 50). Other bones are relative to their parent's node.
        view.node->setPosition(bone.parent < 0 ? origin + at : at);
        view.node->setScaleX(pose.scaleX);
        view.node->setScaleY(pose.scaleY);
        view.node->setRotation(pose.rotation);
        // Opacity and colour go to the sprite, not the node, so they do not spread to child bones
        // as position, scale and rotation do. Rounding is needed because a plain cast would turn
        // 254.6 into 254.
        view.display->setOpacity(static_cast<uint8_t>(std::lround(pose.opacity)));
        view.display->setColor(Color3B{static_cast<uint8_t>(std::lround(pose.r)), static_cast<uint8_t>(std::lround(pose.g)),
                                       static_cast<uint8_t>(std::lround(pose.b))});
        showImage(view, pose.image);
        // Must follow showImage, which updates view.image; with no image the sprite still holds
        // its old picture and has to be hidden.
        view.display->setVisible(pose.visible && !view.image.empty());
    }
}

void Armature::update(float dt) { animation_->update(dt); }

}  // namespace eng
