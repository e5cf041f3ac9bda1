/*
 * Moves a container node up and down behind a window, driven by one finger, by timed offsets or by
 * direct calls. physics_ works out the vertical offset, and applyPhysics copies it to the
 * container and reports it through offsetChanged, the hook that subclasses and the delegate hang
 * on. While something is in motion, scrollStep runs under the schedule key kStepKey. The offset
 * therefore lives in two places, so code that takes over from outside first loads the container's
 * position into physics_.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {
const char* kStepKey = "scrollView.step";
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    // The new object starts with one reference: it is released when init fails and handed to the
    // autorelease pool otherwise, so a caller who keeps the view must retain it or give it a
    // parent.
    auto* v = new ScrollView();
    if (!v->initWithViewSize(viewSize, container)) {
        v->release();
        return nullptr;
    }
    v->autorelease();
    return v;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    return true;
}

void ScrollView::setContainer(Node* container) {
    // Null or the present container changes nothing, so once set, container_ does not go back to
    // null here.
    if (!container || container == container_) return;
    if (container_) Layer::removeChild(container_, true);
    container_ = container;
    container_->ignoreAnchorPointForPosition(false);
    // With the anchor at the lower left corner, the container's position is the content offset
    // itself.
    container_->setAnchorPoint(Vec2(0, 0));
    Layer::addChild(container_);
    updateBounds();
    physics_.setOffset(container_->getPositionY());
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
    updateBounds();
}

void ScrollView::setContentSize(const Size& size) {
    if (!container_) {  // during construction, before the container exists
        Node::setContentSize(size);
        return;
    }
    container_->setContentSize(size);
    updateBounds();
}

const Size& ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : Node::getContentSize();
}

// The bounds use the scaled height: a view 400 high over content of 1000 at scale 0.5 compares 400
// with 500, so the lowest offset is -100. The scale is read just at this call.
void ScrollView::updateBounds() {
    float scale = container_ ? container_->getScaleY() : 1.f;
    physics_.setBounds(viewSize_.height, getContentSize().height * scale);
}

Vec2 ScrollView::minContainerOffset() const { return Vec2(0.f, physics_.minOffset()); }
Vec2 ScrollView::maxContainerOffset() const { return Vec2(0.f, physics_.maxOffset()); }

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetDuration);
        return;
    }
    // A step still scheduled would overwrite the new offset on the next frame.
    unschedule(kStepKey);
    physics_.setOffset(offset.y);
    if (container_) container_->setPosition(Vec2(offset.x, offset.y));
    offsetChanged();
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    // Just y is animated; x jumps to its target at once.
    if (container_) container_->setPositionX(offset.x);
    physics_.setOffset(getContentOffset().y);
    physics_.animateTo(offset.y, seconds);
    // When physics_ reports no motion after animateTo, no step would run, so its offset is applied
    // directly.
    if (physics_.isMoving())
        startMotion();
    else
        applyPhysics();
}

void ScrollView::applyPhysics() {
    if (!container_) return;
    container_->setPositionY(physics_.offset());
    offsetChanged();
}

void ScrollView::offsetChanged() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::startMotion() {
    schedule([this](float dt) { scrollStep(dt); }, kStepKey);
}

void ScrollView::scrollStep(float dt) {
    RefPtr<ScrollView> keep(this);  // a delegate may remove the view while it scrolls
    // The offset is applied even when this step ends the motion, so the container reaches the
    // final value.
    bool moving = physics_.step(dt);
    applyPhysics();
    if (!moving) unschedule(kStepKey);
}

// Time in seconds for the drag speed, at 60 frames to the second: frame 90 gives 1.5.
float ScrollView::touchTime() {
    // Frames, not the wall clock: scripted runs replay the same flings.
    return static_cast<float>(Director::getInstance()->getTotalFrames()) / 60.f;
}

// A hidden ancestor hides the view as well, so the whole parent chain is checked.
bool ScrollView::visibleOnStage() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().apply(Rect(Vec2(), viewSize_));
}

void ScrollView::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, getTouchPriority(), false);
}

bool ScrollView::ccTouchBegan(Touch* touch, Event*) {
    // One finger at a time: a second touch is refused while the first is tracked.
    if (tracking_ || !isRunning() || !visibleOnStage()) return false;
    Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(Vec2(), viewSize_).containsPoint(local)) return false;
    tracking_ = true;
    dragging_ = false;
    touchMoved_ = false;
    touchId_ = touch->getID();
    touchStart_ = touch->getLocation();
    unschedule(kStepKey);
    physics_.setOffset(getContentOffset().y);  // the finger stops any motion where it is
    physics_.beginDrag(touchTime());
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch, Event*) {
    if (!tracking_ || touch->getID() != touchId_) return;
    if (!dragging_) {
        Vec2 d = touch->getLocation() - touchStart_;
        // Each axis is tested by itself, so a travel of (5, 6) is still a tap although it is 7.8
        // long. Sideways travel of 7 starts a drag too, which rules out a tap.
        if (std::fabs(d.y) < kDragThreshold && std::fabs(d.x) < kDragThreshold) return;
        dragging_ = true;
        touchMoved_ = true;
    }
    // World travel into the container's parent space (this view), vertical only.
    Vec2 a = convertToNodeSpace(touch->getPreviousLocation());
    // Converting both ends takes the view's scale into account: drawn at half size, 10 units on
    // the stage move the content by 20. The travel made before the threshold is not caught up.
    Vec2 b = convertToNodeSpace(touch->getLocation());
    physics_.dragBy(b.y - a.y, touchTime());
    applyPhysics();
}

void ScrollView::ccTouchEnded(Touch* touch, Event*) {
    if (!tracking_ || touch->getID() != touchId_) return;
    tracking_ = false;
    // touchMoved_ is left set until the next touch begins, because TableView reads it after the
    // release to tell a tap from a drag.
    dragging_ = false;
    physics_.endDrag(touchTime());
    if (physics_.isMoving()) startMotion();
}

void ScrollView::ccTouchCancelled(Touch* touch, Event* event) { ccTouchEnded(touch, event); }

void ScrollView::onExit() {
    // A touch cut short by leaving the stage must not stay tracked, or ccTouchBegan would refuse
    // new ones after the view returns.
    tracking_ = false;
    dragging_ = false;
    Layer::onExit();
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!clipping_ || !renderer) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    // Layer::visit gets the parent's transform, so the view's own is multiplied in here just to
    // place the clip rectangle.
    AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    renderer->pushScissor(toWorld.apply(Rect(Vec2(), viewSize_)));
    Layer::visit(renderer, parentToWorld);
    renderer->popScissor();
}

}  // namespace eng
