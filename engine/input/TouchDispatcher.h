#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

namespace eng {

class TouchDelegate;

// Serves touches to targeted delegates in priority order, lower values first; among equal
// priorities the delegate added last comes first. A delegate that claims a touch in ccTouchBegan
// gets its moves and end; when it also swallows, delegates after it never see that touch begin.
//
// Adding or removing delegates while a touch is being dispatched is safe: a delegate removed
// is not called again (not even for the rest of the current dispatch); one added takes part from
// the next touch event on. When a delegate is a Ref it is retained while it is called, so it may
// remove itself (or its screen) from the tree inside a callback.
class TouchDispatcher {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Adding a delegate that is already registered replaces its priority and swallow flag.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const TouchDelegate* delegate) const;
    void setPriority(int priority, TouchDelegate* delegate);
    std::size_t delegateCount() const;

    bool isDispatchEvents() const { return enabled_; }
    void setDispatchEvents(bool on) { enabled_ = on; }

    // Input from the host, in design coordinates. A touch id that is already down restarts.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);

private:
    struct Handler {
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = false;
        bool dead = false;
        std::vector<int> claimed;  // touch ids this delegate claimed
    };
    using HandlerPtr = std::shared_ptr<Handler>;

    std::vector<HandlerPtr> handlers_;  // sorted by priority, stable
    std::unordered_map<int, RefPtr<Touch>> touches_;
    bool enabled_ = true;
    int dispatching_ = 0;

    enum class Phase { Moved, Ended, Cancelled };
    void deliver(int id, const Vec2& location, Phase phase);
    void compact();
};

}  // namespace eng
