/*
 * Delivers named notifications synchronously, in the order observers were added. Handlers may add,
 * remove or post while a delivery runs: removal only marks an entry dead, and compact() erases
 * dead entries once the outermost post is done.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace eng {

namespace {
NotificationCenter* g_center = nullptr;
}

NotificationCenter* NotificationCenter::getInstance() {
    if (!g_center) g_center = new NotificationCenter();
    return g_center;
}

NotificationCenter* NotificationCenter::existing() { return g_center; }

void NotificationCenter::purge() {
    NotificationCenter* c = g_center;
    // Cleared before the delete, so code run by the destructor finds no center through existing().
    g_center = nullptr;
    delete c;
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name) {
    if (!handler) {
        log("error : observer of %s without a handler", name.c_str());
        return;
    }
    // One entry per target and name: a second handler for the same pair is ignored.
    if (hasObserver(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(const Ref* target, const std::string& name) {
    for (auto& o : observers_)
        if (!o->dead && o->target == target && o->name == name) o->dead = true;
    compact();
}

int NotificationCenter::removeAllObservers(const Ref* target) {
    int n = 0;
    for (auto& o : observers_)
        if (!o->dead && o->target == target) {
            o->dead = true;
            ++n;
        }
    compact();
    return n;
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const ObserverPtr& o) {
        return !o->dead && o->target == target && o->name == name;
    });
}

std::size_t NotificationCenter::observerCount() const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](const ObserverPtr& o) { return !o->dead; }));
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Keeps the object alive even if a handler drops its last other reference.
    RefPtr<Ref> payload(object);
    ++posting_;
    // Handlers may grow observers_, so the loop walks a copy; observers added meanwhile wait for
    // the next post.
    std::vector<ObserverPtr> snapshot;
    for (auto& o : observers_)
        if (!o->dead && o->name == name) snapshot.push_back(o);
    for (auto& o : snapshot) {
        // An earlier handler may have removed this one.
        if (o->dead) continue;
        RefPtr<Ref> keep(o->target);
        ++deliveries_;
        o->handler(object);
    }
    --posting_;
    compact();
}

void NotificationCenter::compact() {
    if (posting_ > 0) return;
    // Outlives the erase, so destroying a handler's captures can call back into a list that is
    // already consistent.
    std::vector<ObserverPtr> gone;
    auto keep = std::stable_partition(observers_.begin(), observers_.end(), [](const ObserverPtr& o) { return !o->dead; });
    gone.assign(std::make_move_iterator(keep), std::make_move_iterator(observers_.end()));
    observers_.erase(keep, observers_.end());
}

}  // namespace eng
