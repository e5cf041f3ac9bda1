/*
 * Shifts pinned nodes by the distance each edge of the visible area moved since the last call,
 * comparing the director's current area with the stored one.
 */
#include "game/ui/EdgeFollower.h"

#include "engine/scene/Director.h"

EdgeFollower::EdgeFollower() : last_(visibleArea()) {}

eng::Rect EdgeFollower::visibleArea() {
    auto* director = eng::Director::getInstance();
    return {director->getVisibleOrigin(), director->getVisibleSize()};
}

void EdgeFollower::add(eng::Node* node, int edges) {
    if (node && edges) pinned_.push_back({node, edges});
}

void EdgeFollower::follow() {
    const eng::Rect now = visibleArea();
    // An area going from x 0..800 to -50..850 gives left -50 and right +50, so nodes on opposite
    // edges move apart.
    const float left = now.getMinX() - last_.getMinX(), right = now.getMaxX() - last_.getMaxX();
    const float bottom = now.getMinY() - last_.getMinY(), top = now.getMaxY() - last_.getMaxY();
    last_ = now;
    for (const Pinned& p : pinned_) {
        eng::Vec2 at = p.node->getPosition();
        if (p.edges & kLeft) at.x += left;
        else if (p.edges & kRight) at.x += right;
        if (p.edges & kBottom) at.y += bottom;
        else if (p.edges & kTop) at.y += top;
        p.node->setPosition(at);
    }
}
