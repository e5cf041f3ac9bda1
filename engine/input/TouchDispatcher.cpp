/*
 * Turns host touch events into delegate calls. touchBegan offers a new touch down the sorted
 * handler list and records its id in the handlers that claim it; deliver() sends the later phases
 * to those. Both walk a snapshot of shared handlers and raise dispatching_, so a removal meanwhile
 * just sets a flag, and the outermost dispatch erases the flagged handlers.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/input/TouchDelegate.h"

namespace eng {

namespace {

// Keeps a delegate that is also an engine object alive while it is being called.
RefPtr<Ref> hold(TouchDelegate* d) { return RefPtr<Ref>(dynamic_cast<Ref*>(d)); }

}  // namespace

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    // Registering again makes a new handler with no claims, so touches the delegate claimed under
    // the old one no longer reach it.
    removeDelegate(delegate);
    auto h = std::make_shared<Handler>();
    h->delegate = delegate;
    h->priority = priority;
    h->swallows = swallowsTouches;
    // Before the others of its priority: a dialog registers before its own buttons, and a screen
    // opened later lies over the earlier ones, so the newest delegate of a priority comes first.
    auto pos = std::lower_bound(handlers_.begin(), handlers_.end(), priority,
                                [](const HandlerPtr& x, int p) { return x->priority < p; });
    // With priorities 0, 5, 5 a new 5 goes in at index 1, ahead of both. The search needs
    // handlers_ sorted, which setPriority() restores after a change.
    handlers_.insert(pos, std::move(h));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    // A delegate removed while it holds a touch hears neither its end nor its cancel.
    for (auto& h : handlers_)
        if (h->delegate == delegate) h->dead = true;
    if (dispatching_ == 0) compact();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : handlers_) h->dead = true;
    if (dispatching_ == 0) compact();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const HandlerPtr& h) { return !h->dead && h->delegate == delegate; });
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    for (auto& h : handlers_)
        if (!h->dead && h->delegate == delegate) h->priority = priority;
    // Equal priorities keep their order: from A 0, B 1, C 1, setting C to 0 gives A, C, B. A
    // running dispatch keeps the order of its snapshot.
    std::stable_sort(handlers_.begin(), handlers_.end(),
                     [](const HandlerPtr& a, const HandlerPtr& b) { return a->priority < b->priority; });
}

std::size_t TouchDispatcher::delegateCount() const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const HandlerPtr& h) { return !h->dead; }));
}

void TouchDispatcher::compact() {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const HandlerPtr& h) { return h->dead; }),
                    handlers_.end());
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
    // Holds back new touches alone: those already down still get their moves and end.
    if (!enabled_) return;
    if (touches_.count(id)) touchCancelled(id, touches_[id]->getLocation());
    RefPtr<Touch> touch(Touch::create(id, location));
    touches_[id] = touch;

    ++dispatching_;
    std::vector<HandlerPtr> snapshot = handlers_;
    for (auto& h : snapshot) {
        if (h->dead) continue;
        RefPtr<Ref> keep = hold(h->delegate);
        bool claimed = h->delegate->ccTouchBegan(touch.get(), nullptr);
        // A delegate removed during its own ccTouchBegan neither claims nor swallows, so the next
        // one is still asked.
        if (!claimed || h->dead) continue;
        h->claimed.push_back(id);
        if (h->swallows) break;
    }
    --dispatching_;
    if (dispatching_ == 0) compact();
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) { deliver(id, location, Phase::Moved); }

void TouchDispatcher::touchEnded(int id, const Vec2& location) { deliver(id, location, Phase::Ended); }

void TouchDispatcher::touchCancelled(int id, const Vec2& location) { deliver(id, location, Phase::Cancelled); }

void TouchDispatcher::deliver(int id, const Vec2& location, Phase phase) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    RefPtr<Touch> touch = it->second;
    touch->moveTo(location);
    // Forgotten before the callbacks, so a handler that begins the same id starts a new touch
    // instead of cancelling this one; the local RefPtr keeps this one alive.
    if (phase != Phase::Moved) touches_.erase(it);

    ++dispatching_;
    std::vector<HandlerPtr> snapshot = handlers_;
    for (auto& h : snapshot) {
        if (h->dead) continue;
        auto c = std::find(h->claimed.begin(), h->claimed.end(), id);
        if (c == h->claimed.end()) continue;
        // Dropped before the call, since a nested touch event may change the list and leave c
        // invalid.
        if (phase != Phase::Moved) h->claimed.erase(c);
        RefPtr<Ref> keep = hold(h->delegate);
        switch (phase) {
            case Phase::Moved: h->delegate->ccTouchMoved(touch.get(), nullptr); break;
            case Phase::Ended: h->delegate->ccTouchEnded(touch.get(), nullptr); break;
            case Phase::Cancelled: h->delegate->ccTouchCancelled(touch.get(), nullptr); break;
        }
    }
    --dispatching_;
    if (dispatching_ == 0) compact();
}

}  // namespace eng
