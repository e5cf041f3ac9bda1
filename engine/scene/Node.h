#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/scheduler/Scheduler.h"

namespace eng {

class Action;
class Renderer;
class Touch;

// Defines `static T* create()` for a class with a default constructor and `bool init()`:
// constructs, initialises and autoreleases; a failed init gives null.
#define ENG_CREATE_FUNC(T)                  \
    static T* create() {                    \
        T* p = new T();                     \
        if (p->init()) {                    \
            p->autorelease();               \
            return p;                       \
        }                                   \
        p->release();                       \
        return nullptr;                     \
    }

// Element of the scene tree. A parent owns (retains) its children, kept in z order and, for
// equal z, in the order they were added. Coordinates: y up, rotation in degrees clockwise;
// the anchor point is a fraction of the content size and is where position, scale and
// rotation apply.
//
// Actions and schedules of a node run only while it is on the stage (between onEnter and
// onExit); a node removed with cleanup loses them for good, and its destructor drops whatever
// is left, so nothing outlives its node.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    ENG_CREATE_FUNC(Node)
    ~Node() override;
    virtual bool init() { return true; }

    // --- tree ---
    virtual void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;  // the first in child order
    // The live list: copy it before removing children while walking it.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }
    void setZOrder(int z);  // reorders within the parent

    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    Ref* getUserObject() const { return userObject_; }
    void setUserObject(Ref* object);  // retained

    // --- geometry ---
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const Vec2& a) { anchorPoint_ = a; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    // When set, the position places the bottom-left corner; scale and rotation still pivot
    // around the anchor.
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& s) { contentSize_ = s; }
    float getScale() const { return scaleX_; }  // scale x; meaningful when both are equal
    virtual void setScale(float s) { scaleX_ = scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScaleX(float s) { scaleX_ = s; }
    virtual void setScaleY(float s) { scaleY_ = s; }
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees) { rotation_ = degrees; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    // The content rectangle in the parent's space.
    Rect boundingBox() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- opacity and colour ---
    // The displayed values are the node's own multiplied by its parent's displayed values when
    // the parent cascades; drawing uses the displayed values.
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o);
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& c);
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool on);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- stage ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and schedules of this node and all its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing ---
    // Visits children with negative z, draws itself, then the others. Invisible nodes skip all.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld) {}

    // --- actions ---
    Action* runAction(Action* action);  // returns the action
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- schedules ---
    // Member-function schedules are keyed by the member pointer, so scheduling the same function
    // again replaces its schedule. std::function schedules are keyed by the name given.
    static constexpr unsigned kRepeatForever = Scheduler::kRepeatForever;
    virtual void update(float dt) {}
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0.f, unsigned repeat = kRepeatForever,
                  float delay = 0.f) {
        T* self = static_cast<T*>(this);
        scheduleKeyed([self, selector](float dt) { (self->*selector)(dt); }, selectorKey(selector),
                      interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        schedule(selector, delay, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unscheduleKeyed(selectorKey(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isScheduledKeyed(selectorKey(selector));
    }
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0.f,
                  unsigned repeat = kRepeatForever, float delay = 0.f) {
        scheduleKeyed(std::move(fn), "fn:" + key, interval, repeat, delay);
    }
    void scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay) {
        scheduleKeyed(std::move(fn), "fn:" + key, delay, 0, delay);
    }
    void unschedule(const std::string& key) { unscheduleKeyed("fn:" + key); }
    bool isScheduled(const std::string& key) const { return isScheduledKeyed("fn:" + key); }
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

protected:
    Node();

    Scheduler& scheduler() const;

private:
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained; sorted by z, then insertion
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    bool visible_ = true;
    bool running_ = false;
    bool ignoreAnchor_ = false;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;

    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    std::vector<Node*> retainedChildren() const;
    static void releaseAll(std::vector<Node*>& nodes);
    uint8_t parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;

    template <class T>
    static std::string selectorKey(void (T::*selector)(float)) {
        unsigned char bytes[sizeof selector];
        std::memcpy(bytes, &selector, sizeof selector);
        static const char* hex = "0123456789abcdef";
        std::string key = "sel:";
        for (unsigned char b : bytes) {
            key += hex[b >> 4];
            key += hex[b & 15];
        }
        return key;
    }
    void scheduleKeyed(std::function<void(float)> fn, const std::string& key, float interval,
                       unsigned repeat, float delay);
    void unscheduleKeyed(const std::string& key);
    bool isScheduledKeyed(const std::string& key) const;
};

}  // namespace eng
