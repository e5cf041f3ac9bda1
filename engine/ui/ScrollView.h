#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/ScrollPhysics.h"

namespace eng {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

// A vertical scrolling window onto a container node. The view's own size is the window;
// the content size is the container's; the content offset is the container's position in the
// view (y up), running from viewHeight - contentHeight (top of the content in view) to 0.
//
// Touches that begin inside the window are claimed (not swallowed, at the layer's touch
// priority); after a travel of kDragThreshold the finger drags the content, and on release it
// decelerates and springs back inside the bounds. An offset set by the caller is kept as given,
// even outside the bounds, until the next touch. Drawing is clipped to the window.
class ScrollView : public Layer {
public:
    static constexpr float kDragThreshold = 7.f;
    static constexpr float kAnimatedOffsetDuration = 0.15f;

    enum class Direction { Vertical };

    // `container` null: an empty node is made.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setDirection(Direction) {}
    Direction getDirection() const { return Direction::Vertical; }

    Node* getContainer() const { return container_; }
    void setContainer(Node* container);

    const Size& getViewSize() const { return viewSize_; }
    void setViewSize(const Size& size);
    // The container's size (the node's own size stays the view size).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setBounceable(bool on) { physics_.setBounceable(on); }
    bool isBounceable() const { return physics_.isBounceable(); }
    void setClippingToBounds(bool on) { clipping_ = on; }
    bool isClippingToBounds() const { return clipping_; }

    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    // Deceleration, spring-back or an animated offset in progress.
    bool isScrolling() const { return physics_.isMoving(); }

    // The window in world coordinates (axis-aligned).
    Rect viewRectInWorld() const;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;
    void onExit() override;

protected:
    ScrollView() = default;
    // Called whenever the offset changed; table views lay out their cells here.
    virtual void offsetChanged();

    void updateBounds();

private:
    void applyPhysics();
    void scrollStep(float dt);
    void startMotion();
    bool visibleOnStage() const;
    static float touchTime();

    Node* container_ = nullptr;  // child of the view
    Size viewSize_;
    ScrollPhysics physics_;
    ScrollViewDelegate* delegate_ = nullptr;
    bool clipping_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    bool touchMoved_ = false;
    int touchId_ = -1;
    Vec2 touchStart_;
};

}  // namespace eng
