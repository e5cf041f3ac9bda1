/*
 * Passes key events on to the registered delegates. Removal marks an entry dead and leaves it in
 * the list while a dispatch is running; the outermost dispatch erases marked entries when it ends,
 * so handlers may add, remove or dispatch again without upsetting the walk.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/input/KeypadDelegate.h"

namespace eng {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    // A dead entry does not count, so a delegate removed and added again during a dispatch gets a
    // new entry.
    if (!delegate || hasDelegate(delegate)) return;
    entries_.push_back(std::make_shared<Entry>(Entry{delegate}));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    for (auto& e : entries_)
        if (e->delegate == delegate) e->dead = true;
    if (dispatching_ == 0) compact();
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->dead && e->delegate == delegate; });
}

template <class F>
void KeypadDispatcher::dispatch(F call) {
    ++dispatching_;
    // The copy shares its entries with entries_: a removal made by a handler shows here, an
    // addition does not.
    auto snapshot = entries_;
    for (auto& e : snapshot) {
        if (e->dead) continue;
        RefPtr<Ref> keep(dynamic_cast<Ref*>(e->delegate));
        call(e->delegate);
    }
    if (--dispatching_ == 0) compact();
}

void KeypadDispatcher::dispatchBackClicked() {
    dispatch([](KeypadDelegate* d) { d->keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenuClicked() {
    dispatch([](KeypadDelegate* d) { d->keyMenuClicked(); });
}

void KeypadDispatcher::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                   entries_.end());
}

}  // namespace eng
