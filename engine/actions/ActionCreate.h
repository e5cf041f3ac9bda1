#pragma once

namespace eng {

// Hands a freshly constructed action to the frame's pool, as every create() does.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace eng
