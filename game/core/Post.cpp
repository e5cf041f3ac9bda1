#include "game/core/Post.h"

#include "engine/events/NotificationCenter.h"

void post(const char* name, eng::Ref* payload) {
    // Without a centre (during teardown) nobody listens: nothing to do.
    if (auto* nc = eng::NotificationCenter::existing()) nc->postNotification(name, payload);
}
