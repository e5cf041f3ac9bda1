#pragma once

#include <memory>
#include <vector>

namespace eng {

class KeypadDelegate;

// Tells every registered delegate, in registration order, that the back key was pressed.
// Delegates added during a dispatch hear the next key; removed ones are not called again.
class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool hasDelegate(const KeypadDelegate* delegate) const;
    void dispatchBackClicked();
    void dispatchMenuClicked();

private:
    struct Entry {
        KeypadDelegate* delegate;
        bool dead = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int dispatching_ = 0;

    template <class F>
    void dispatch(F call);
    void compact();
};

}  // namespace eng
