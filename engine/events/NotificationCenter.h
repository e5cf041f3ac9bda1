#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// Named, synchronous messages. postNotification calls every observer of the name, in the order
// they were added, before it returns; a post made inside a handler completes inside that handler.
// Observers are keyed by their target object: one observer per target and name (adding it again
// is ignored), and a target removes its observers by name or all at once.
//
// During a post: an observer removed (by any handler) is not called afterwards, even later in the
// same post; one added is called from the next post on. The target and the payload are retained
// while a handler runs, so a handler may remove its own screen.
class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    // Forgets every observer (tests, shutdown).
    static void purge();
    // The centre if one exists, without making one (for destructors).
    static NotificationCenter* existing();

    void addObserver(Ref* target, Handler handler, const std::string& name);
    template <class T, class O>
    void addObserver(T* target, void (T::*method)(O*), const std::string& name) {
        static_assert(std::is_base_of_v<Ref, O>, "the payload is an engine object");
        addObserver(
            static_cast<Ref*>(target), [target, method](Ref* o) { (target->*method)(static_cast<O*>(o)); }, name);
    }
    void removeObserver(const Ref* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(const Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(const Ref* target, const std::string& name) const;
    std::size_t observerCount() const;
    // Handlers called since the centre was made: what a burst of posts costs, for tests.
    std::size_t deliveries() const { return deliveries_; }

private:
    struct Observer {
        Ref* target;
        std::string name;
        Handler handler;
        bool dead = false;
    };
    using ObserverPtr = std::shared_ptr<Observer>;
    std::vector<ObserverPtr> observers_;
    int posting_ = 0;
    std::size_t deliveries_ = 0;

    void compact();
};

}  // namespace eng
