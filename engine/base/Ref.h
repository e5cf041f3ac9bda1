#pragma once

#include <cstddef>

namespace eng {

// Intrusive reference count. A new object holds one reference owned by its creator;
// autorelease() hands that reference to the frame's pool, which drops it when the frame ends.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

    // Objects alive right now, for leak checks in tests.
    static std::size_t liveCount();

protected:
    Ref();

private:
    unsigned refCount_ = 1;
};

}  // namespace eng
