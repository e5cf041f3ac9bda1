/*
 * Counts references per object and live objects overall, without atomics, so threads must not
 * share them. The release() that reaches zero deletes the object.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace eng {

namespace {
std::size_t g_live = 0;
}

Ref::Ref() { ++g_live; }

Ref::~Ref() { --g_live; }

void Ref::retain() {
    assert(refCount_ > 0);
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().addObject(this);
    return this;
}

std::size_t Ref::liveCount() { return g_live; }

}  // namespace eng
