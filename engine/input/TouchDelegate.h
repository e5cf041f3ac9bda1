#pragma once

namespace eng {

class Touch;
class Event;  // reserved; the dispatcher passes null

// A targeted touch delegate: returning true from ccTouchBegan claims the touch, and only a
// claiming delegate hears its moves, end or cancel.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool ccTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void ccTouchMoved(Touch* touch, Event* event) {}
    virtual void ccTouchEnded(Touch* touch, Event* event) {}
    virtual void ccTouchCancelled(Touch* touch, Event* event) {}
};

}  // namespace eng
