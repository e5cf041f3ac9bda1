#include "LevelFixture.h"

#include <functional>

#include "game/core/GameIds.h"
#include "game/level/PauseLayer.h"
#include "game/shop/ScrollPassLvLayer.h"
#include "game/shop/ShopMainLayer.h"

namespace {

// What a dialog tells the game, as "name payload" lines in the order posted.
class DialogLifetimeTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        RunState::current().pageID = idOf(PageID::Level);
        for (const char* name : {Msg::PauseLayerMsg, Msg::ResumeMagicTimeMsg, Msg::RemovePlayVideoADCallBckMsg,
                                 Msg::ShowItemsLayerMsg, Msg::PauseOrResumeMsg})
            eng::NotificationCenter::getInstance()->addObserver(
                watcher.get(),
                [this, name](eng::Ref* o) {
                    std::string line = name;
                    if (auto* b = dynamic_cast<eng::Bool*>(o)) line += b->getValue() ? " 1" : " 0";
                    if (auto* i = dynamic_cast<eng::Integer*>(o)) line += " " + std::to_string(i->getValue());
                    told.push_back(line);
                },
                name);
    }
    void TearDown() override {
        eng::NotificationCenter::getInstance()->removeAllObservers(watcher.get());
        LevelTest::TearDown();
    }
    eng::RefPtr<eng::Node> watcher{eng::Node::create()};
    std::vector<std::string> told;
};

using Lines = std::vector<std::string>;

// A dialog is open from the moment it goes on the screen to the moment it leaves it. Whoever
// holds the object longer (an action, a callback, a purchase waiting for the store) changes
// nothing: freeing it later, even while the next one of its kind is open, tells nobody anything.
TEST_F(DialogLifetimeTest, DialogsTellTheGameWhenShownAndClosedNotWhenMadeOrFreed) {
    struct Case {
        const char* dialog;
        std::function<eng::Node*()> make;
        int tag;
        Lines onOpen, onClose;
        std::function<bool(eng::Node*)> isOpen;  // what the rest of the game sees of it
    };
    const Case cases[] = {
        {"pause dialog", [] { return PauseLayer::create(); }, -1, {"PauseLayerMsg 1"}, {"PauseLayerMsg 0"},
         [](eng::Node*) { return RunState::current().paused; }},
        {"pass-scroll offer", [] { return ScrollPassLvLayer::create(); }, ScrollPassLvLayer::kTag, {},
         {"ResumeMagicTimeMsg 1"}, [](eng::Node*) { return ScrollPassLvLayer::isOpen(); }},
        {"shop",
         [] {
             ShopMainLayer* shop = ShopMainLayer::create();
             if (shop) shop->showInfo("coin");
             return shop;
         },
         ShopMainLayer::kTag, {"ResumeMagicTimeMsg 0", "RemovePlayVideoADCallBckMsg"},
         {"ResumeMagicTimeMsg 1", "ShowItemsLayerMsg 0", "RemovePlayVideoADCallBckMsg"},
         [](eng::Node* open) { return open && ShopMainLayer::getInstance() == open; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        told.clear();
        eng::RefPtr<eng::Node> held(c.make());
        ASSERT_TRUE(held);
        frames();  // the pool lets go of it: only `held` keeps it now
        EXPECT_EQ(told, Lines{}) << "made but not shown yet";
        EXPECT_FALSE(c.isOpen(held.get()));

        scene->addChild(held.get(), 20, c.tag);
        EXPECT_EQ(told, c.onOpen);
        EXPECT_TRUE(c.isOpen(held.get()));

        told.clear();
        held->removeFromParent();
        EXPECT_EQ(told, c.onClose) << "closed while still held";
        EXPECT_FALSE(c.isOpen(held.get()));

        // The next one opens before the first object goes.
        eng::RefPtr<eng::Node> next(c.make());
        ASSERT_TRUE(next);
        scene->addChild(next.get(), 20, c.tag);
        told.clear();
        held = nullptr;
        frames();
        EXPECT_EQ(told, Lines{}) << "freeing the closed one later tells nobody anything";
        EXPECT_TRUE(c.isOpen(next.get())) << "and leaves the open one as it is";
        next->removeFromParent();
        EXPECT_FALSE(c.isOpen(next.get()));
    }
}

}  // namespace
