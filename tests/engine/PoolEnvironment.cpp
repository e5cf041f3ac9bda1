#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"

namespace {

// A test that creates objects without running a frame leaves them in the pool; the frame's
// end is emulated once all tests ran, so the leak checker sees only real leaks.
class PoolEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        eng::NotificationCenter::purge();
        eng::Director::purge();
        eng::AutoreleasePool::instance().drain();
    }
};

[[maybe_unused]] const auto* const g_env = ::testing::AddGlobalTestEnvironment(new PoolEnvironment);

}  // namespace
