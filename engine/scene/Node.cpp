/*
 * Implements the scene tree: ownership and order of children, transforms, inherited opacity and
 * colour, stage entry and exit, and drawing. Each node holds one reference on every child, and
 * children_ stays sorted by z because insertChild() places each newcomer and visit() depends on
 * that order. Stage changes, displayed colours and drawing all pass from parent to children.
 * Actions and schedules live in the director's services, keyed by the node's address; entering the
 * stage resumes them and leaving it pauses them. Loops that call hooks walk a retained copy of the
 * children, since a hook may change the list.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace eng {

Node::Node() = default;

// A child that someone else retains outlives its parent, so its parent_ is cleared before the
// release. The exit hooks are not called here.
Node::~Node() {
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
    // Nothing keeps running for, or calls, a node that is gone.
    if (NotificationCenter* nc = NotificationCenter::existing()) nc->removeAllObservers(this);
    Director* d = Director::getInstance();
    d->getScheduler().unscheduleAllForTarget(this);
    d->getActionManager().removeAllActionsFromTarget(this);
}

Scheduler& Node::scheduler() const { return Director::getInstance()->getScheduler(); }

// --- tree ---

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    // upper_bound finds the first child with a greater z, so a newcomer lands after its equals: z
    // 0 added to 0, 0, 1 goes to index 2.
    auto pos = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(pos, child);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("error : addChild of a null node");
        return;
    }
    if (child->parent_) {
        log("error : addChild of a node that already has a parent");
        return;
    }
    if (child == this) {
        log("error : a node cannot be its own child");
        return;
    }
    child->retain();
    child->parent_ = this;
    if (tag != kInvalidTag) child->tag_ = tag;
    insertChild(child, zOrder);
    // The displayed values are brought up to date before onEnter(), so the child's hooks already
    // see what its new parent passes down.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit hooks even if they drop the last other reference.
    child->retain();
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    // Looked up only after the hooks, which may have changed the list. If a hook already removed
    // the child, the parent's reference is gone too and must not be released twice.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();  // the parent's reference
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag))
        removeChild(c, cleanup);
    else
        log("removeChildByTag: no child with tag %d", tag);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> kids = retainedChildren();
    // The parent check skips a child that an earlier child's hook has already removed or moved
    // elsewhere.
    for (Node* c : kids)
        if (c->parent_ == this) detachChild(c, cleanup);
    releaseAll(kids);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    // The parent's reference stays with the child across the move, so there is no retain or
    // release.
    children_.erase(it);
    insertChild(child, zOrder);  // last among its new equals, as if just added
}

void Node::setZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::setUserObject(Ref* object) {
    // Retaining first matters when the same object is set again: releasing first could free it.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// Each copy must be handed to releaseAll(), or the children in it are never freed.
std::vector<Node*> Node::retainedChildren() const {
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    return kids;
}

void Node::releaseAll(std::vector<Node*>& nodes) {
    for (Node* n : nodes) n->release();
    nodes.clear();
}

// --- geometry ---

AffineTransform Node::nodeToParentTransform() const {
    // Clockwise rotation with y up.
    double rad = -static_cast<double>(rotation_) * 3.14159265358979323846 / 180.0;
    float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // The translation puts the anchor at pos. A 100 × 50 node with anchor (0.5, 0.5), scale 2 and
    // position (200, 100) has ap = (50, 25), so tx = 200 - 100 = 100 and ty = 100 - 50 = 50. With
    // ignoreAnchor_, pos is moved by ap first, which leaves the corner of an unscaled, unrotated
    // node at position_.
    Vec2 ap = getAnchorPointInPoints();
    Vec2 pos = ignoreAnchor_ ? position_ + ap : position_;
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first, in the
    // same order as in visit(). Nothing is cached: the cost grows with the depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

// --- opacity and colour ---

uint8_t Node::parentDisplayedOpacity() const {
    return parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
}

Color3B Node::parentDisplayedColor() const {
    return parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white();
}

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setColor(const Color3B& c) {
    color_ = c;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow before the division: 128 under a
    // parent at 128 shows as 16384 / 255 = 64. A node that does not cascade passes 255 down, which
    // leaves its children at their own opacity.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    uint8_t down = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* c : children_) c->updateDisplayedOpacity(down);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = {static_cast<uint8_t>(color_.r * parentColor.r / 255),
                       static_cast<uint8_t>(color_.g * parentColor.g / 255),
                       static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    Color3B down = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Node* c : children_) c->updateDisplayedColor(down);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    updateDisplayedColor(parentDisplayedColor());
}

// --- stage ---

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their hooks enters at once through
    // addChild(). The running_ test below keeps a child from entering twice.
    running_ = true;
    std::vector<Node*> kids = retainedChildren();
    for (Node* c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
    releaseAll(kids);
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> kids = retainedChildren();
    for (Node* c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    releaseAll(kids);
}

void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    std::vector<Node*> kids = retainedChildren();
    for (Node* c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    releaseAll(kids);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> kids = retainedChildren();
    for (Node* c : kids) c->cleanup();
    releaseAll(kids);
}

// --- drawing ---

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    AffineTransform world = parentToWorld * nodeToParentTransform();
    // A child that removes itself while drawing stays alive until its visit is over.
    auto visitChild = [&](Node* c) {
        c->retain();
        c->visit(renderer, world);
        c->release();
    };
    // Sorted order lets one index serve both loops: z -1, 0, 2 draws -1, this node, 0, 2. The size
    // is read again at each step because a visit may change the list.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) visitChild(children_[i]);
    draw(renderer, world);
    for (; i < children_.size(); ++i) visitChild(children_[i]);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        log("error : runAction with a null action");
        return nullptr;
    }
    // Off the stage the action is added paused and waits for onEnter() to resume it. The flag
    // counts only if the manager does not know this node yet.
    Director::getInstance()->getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager().getActionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const {
    return Director::getInstance()->getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- schedules ---

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

// Callers prefix the key with "sel:" for member functions or "fn:" for named ones, so the two
// kinds cannot replace each other.
void Node::scheduleKeyed(std::function<void(float)> fn, const std::string& key, float interval,
                         unsigned repeat, float delay) {
    scheduler().schedule(std::move(fn), this, key, interval, repeat, delay, !running_);
}

void Node::unscheduleKeyed(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduledKeyed(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllSelectors() {
    Scheduler& s = scheduler();
    // Read before the removal and set again after it, so a paused node stays paused whatever
    // dropping its schedules does to that state.
    bool paused = s.isTargetPaused(this);
    s.unscheduleAllForTarget(this);
    if (paused) s.pauseTarget(this);
}

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    Director::getInstance()->getActionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    Director::getInstance()->getActionManager().resumeTarget(this);
}

}  // namespace eng
