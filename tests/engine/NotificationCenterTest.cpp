/*
 * Checks whom the notification center calls and in what order, and what holds when a handler
 * posts, adds, removes or drops its own target in the middle of a delivery. Handlers append to
 * local lists, and the tests compare those with the expected sequence. Teardown purges the center
 * and then the director, so no observer outlives its test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using namespace eng;

namespace {

class Listener : public Node {
public:
    ENG_CREATE_FUNC(Listener)
    void waitCountMsg(Integer* n) { got.push_back(n ? n->getValue() : -1); }
    std::vector<int> got;
};

class NotificationTest : public ::testing::Test {
protected:
    void TearDown() override {
        NotificationCenter::purge();
        Director::purge();
    }
    // The test framework builds a new fixture for each test, so this is bound again after the
    // previous test's purge.
    NotificationCenter& nc = *NotificationCenter::getInstance();
};

}  // namespace

TEST_F(NotificationTest, DeliversPayloadInAddOrderOncePerTarget) {
    Listener* a = Listener::create();
    Listener* b = Listener::create();
    std::vector<std::string> order;
    nc.addObserver(a, [&](Ref* o) { order.push_back("a" + std::to_string(toInt(o))); }, "CountMsg");
    nc.addObserver(b, [&](Ref* o) { order.push_back("b" + std::to_string(toInt(o))); }, "CountMsg");
    // The target and name are already registered, so this second handler is ignored even though it
    // differs from the first.
    nc.addObserver(a, [&](Ref*) { order.push_back("duplicate"); }, "CountMsg");
    nc.postNotification("CountMsg", Integer::create(3));
    nc.postNotification("OtherMsg", Integer::create(4));
    EXPECT_EQ(order, (std::vector<std::string>{"a3", "b3"}));

    Listener* c = Listener::create();
    nc.addObserver(c, &Listener::waitCountMsg, "CountMsg");
    // Without a payload the handler receives null, which waitCountMsg records as -1.
    nc.postNotification("CountMsg");
    EXPECT_EQ(c->got, (std::vector<int>{-1}));
    nc.removeObserver(a, "CountMsg");
    EXPECT_EQ(nc.removeAllObservers(b), 1);
    // The post without a payload also ran the handlers of a and b, so their entries are dropped
    // before the next check.
    order.clear();
    nc.postNotification("CountMsg", Integer::create(5));
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(c->got, (std::vector<int>{-1, 5}));
}

TEST_F(NotificationTest, NestedPostsCompleteInsideAndRemovalDuringDeliveryHolds) {
    Listener* a = Listener::create();
    Listener* b = Listener::create();
    Listener* c = Listener::create();
    std::vector<std::string> order;
    nc.addObserver(a, [&](Ref*) {
        order.push_back("a:outer");
        nc.postNotification("InnerMsg");
        order.push_back("a:after inner");
        // Removal takes effect at once, even for a post already under way, while an added observer
        // has to wait for the next one.
        nc.removeObserver(b, "OuterMsg");                                          // later in this post
        nc.addObserver(c, [&](Ref*) { order.push_back("c:outer"); }, "OuterMsg");  // next post
    }, "OuterMsg");
    nc.addObserver(b, [&](Ref*) { order.push_back("b:outer"); }, "OuterMsg");
    nc.addObserver(b, [&](Ref*) { order.push_back("b:inner"); }, "InnerMsg");
    nc.postNotification("OuterMsg");
    // The inner post finishes before postNotification returns, so its entry falls between the two
    // written by a.
    EXPECT_EQ(order, (std::vector<std::string>{"a:outer", "b:inner", "a:after inner"}));
    order.clear();
    nc.removeObserver(a, "OuterMsg");
    nc.postNotification("OuterMsg");
    EXPECT_EQ(order, (std::vector<std::string>{"c:outer"}));
}

TEST_F(NotificationTest, HandlerMayDropItsOwnTargetAndDeadNodesAreForgotten) {
    // Empties the pool first, so that the later drain cannot free older objects and lower the
    // count below before.
    AutoreleasePool::instance().drain();
    std::size_t before = Ref::liveCount();
    {
        RefPtr<Listener> holder = Listener::create();
        Listener* self = holder.get();
        int calls = 0;
        nc.addObserver(self, [&](Ref*) {
            // The drain below has already dropped the pool's reference, so this reset gives up the
            // last one outside the center. The center has to hold the target until the handler
            // returns, or the push_back would touch a freed node.
            holder.reset();  // the last owner goes while the handler runs
            ++calls;
            self->got.push_back(1);  // still alive here
        }, "DropMsg");
        AutoreleasePool::instance().drain();
        nc.postNotification("DropMsg");
        nc.postNotification("DropMsg");  // the dead node observes nothing
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(nc.observerCount(), 0u);
    }
    EXPECT_EQ(Ref::liveCount(), before);
}
