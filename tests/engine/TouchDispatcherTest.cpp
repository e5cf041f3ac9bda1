/*
 * Checks the order in which touches reach delegates, who hears the rest of a touch, and what
 * happens when delegates come and go in the middle of a dispatch. The first tests use a dispatcher
 * of their own with recorders that write to a shared log, so one comparison covers both the calls
 * and their order. The later ones go through the director, where layers register as they enter the
 * stage, and also check object lifetimes and the back key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// Writes each call to a log it does not own, which must outlive it. The claims flag is the answer
// to a began touch and so decides whether the later events arrive.
struct Recorder : public TouchDelegate {
    Recorder(std::vector<std::string>* log, std::string name, bool claims) : log(log), name(std::move(name)), claims(claims) {}
    bool ccTouchBegan(Touch*, Event*) override {
        log->push_back(name + ":began");
        // Runs before the answer is returned, so a test can change the dispatcher while it is
        // still handing out the touch.
        if (onBegan) onBegan();
        return claims;
    }
    void ccTouchMoved(Touch*, Event*) override { log->push_back(name + ":moved"); }
    void ccTouchEnded(Touch*, Event*) override { log->push_back(name + ":ended"); }
    void ccTouchCancelled(Touch*, Event*) override { log->push_back(name + ":cancelled"); }
    std::vector<std::string>* log;
    std::string name;
    bool claims;
    std::function<void()> onBegan;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(TouchDispatcher, PriorityClaimAndSwallowOrder) {
    Log log;
    TouchDispatcher d;
    Recorder late(&log, "late", true), looker(&log, "looker", false), early(&log, "early", true),
        swallower(&log, "swallower", true), twin(&log, "twin", true);
    d.addTargetedDelegate(&late, 10, false);
    d.addTargetedDelegate(&swallower, 5, true);
    d.addTargetedDelegate(&looker, -132, false);
    d.addTargetedDelegate(&early, 0, false);
    d.addTargetedDelegate(&twin, 0, false);  // equal priority: before the one added first

    // Lower numbers come first: -132, 0, 0, 5, 10. The looker does not claim, so it gets no move
    // or end. The swallower claims at 5, so the delegate at 10 hears nothing.
    d.touchBegan(1, Vec2(1, 1));
    d.touchMoved(1, Vec2(2, 2));
    d.touchEnded(1, Vec2(3, 3));
    EXPECT_EQ(log, (Log{"looker:began", "twin:began", "early:began", "swallower:began",  //
                        "twin:moved", "early:moved", "swallower:moved",                 //
                        "twin:ended", "early:ended", "swallower:ended"}));

    // Without the swallower the touch goes on to the last delegate; a move after the end is
    // ignored.
    log.clear();
    d.removeDelegate(&swallower);
    // From 0 to 20 puts this one behind the delegate at 10.
    d.setPriority(20, &early);
    d.touchBegan(2, Vec2());
    d.touchCancelled(2, Vec2());
    d.touchMoved(2, Vec2());
    EXPECT_EQ(log, (Log{"looker:began", "twin:began", "late:began", "early:began",  //
                        "twin:cancelled", "late:cancelled", "early:cancelled"}));
}

TEST(TouchDispatcher, ChangesDuringDispatchTakeEffectSafely) {
    Log log;
    TouchDispatcher d;
    Recorder a(&log, "a", true), b(&log, "b", true), c(&log, "c", true);
    d.addTargetedDelegate(&a, 0, false);
    d.addTargetedDelegate(&b, 1, false);
    a.onBegan = [&] {
        d.removeDelegate(&b);               // not called for this touch any more
        d.addTargetedDelegate(&c, -5, false);  // joins with the next touch
    };
    d.touchBegan(1, Vec2());
    d.touchEnded(1, Vec2());
    EXPECT_EQ(log, (Log{"a:began", "a:ended"}));
    log.clear();
    a.onBegan = nullptr;
    // The delegate added at -5 now comes before the one at 0, and the removed one stays silent.
    d.touchBegan(2, Vec2());
    EXPECT_EQ(log, (Log{"c:began", "a:began"}));
    // A claimer removed mid-touch hears nothing more.
    log.clear();
    d.removeDelegate(&c);
    d.touchEnded(2, Vec2());
    EXPECT_EQ(log, (Log{"a:ended"}));
}

namespace {

// A layer that removes itself from the tree when touched: the dispatcher keeps it alive.
class SelfRemover : public Layer {
public:
    ENG_CREATE_FUNC(SelfRemover)
    bool ccTouchBegan(Touch*, Event*) override {
        // With its parent's reference gone, the layer can read its own count only because the
        // dispatcher still holds it.
        removeFromParent();
        *refsAfterRemoval = getReferenceCount();
        return true;
    }
    // Must be set before the first touch, since the handler writes through it without a check.
    unsigned* refsAfterRemoval = nullptr;
};

}  // namespace

TEST(TouchDispatcher, LayersRegisterOnStageAndMayRemoveThemselves) {
    // Objects left in the pool by earlier tests go first; released later, they would upset the
    // count taken next.
    AutoreleasePool::instance().drain();
    std::size_t before = Ref::liveCount();
    {
        Director* dir = Director::getInstance();
        TouchDispatcher& d = dir->getTouchDispatcher();
        Scene* scene = Scene::create();
        dir->runWithScene(scene);
        Layer* layer = Layer::create();
        layer->setTouchEnabled(true);
        EXPECT_FALSE(d.hasDelegate(layer));
        scene->addChild(layer);
        EXPECT_TRUE(d.hasDelegate(layer));
        layer->setTouchEnabled(false);
        EXPECT_FALSE(d.hasDelegate(layer));
        layer->setTouchEnabled(true);
        layer->removeFromParent();
        EXPECT_FALSE(d.hasDelegate(layer));

        unsigned refs = 0;
        SelfRemover* r = SelfRemover::create();
        r->refsAfterRemoval = &refs;
        r->setTouchEnabled(true);
        scene->addChild(r);
        // Drops the pool's reference from create(). Were it still there, the count read in the
        // handler would be 2 instead of 1.
        AutoreleasePool::instance().drain();
        d.touchBegan(1, Vec2(5, 5));
        EXPECT_EQ(refs, 1u);  // only the dispatcher holds it while its handler runs
        d.touchEnded(1, Vec2(5, 5));
        EXPECT_EQ(d.delegateCount(), 0u);
        // Lets go of the running scene, so the live count can return to its starting value.
        Director::purge();
    }
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(KeypadDispatcher, BackKeyReachesEnabledLayersOnStage) {
    struct BackLayer : public Layer {
        ENG_CREATE_FUNC(BackLayer)
        int backs = 0;
        void keyBackClicked() override { ++backs; }
    };
    Director* dir = Director::getInstance();
    Scene* scene = Scene::create();
    dir->runWithScene(scene);
    BackLayer* a = BackLayer::create();
    BackLayer* b = BackLayer::create();
    // One layer is enabled before it enters the stage, the other while on it. The three key
    // presses reach a, then both, then b alone, which makes 2 each. No frame runs, so the pool
    // still holds a when its counter is read after the removal.
    a->setKeypadEnabled(true);
    scene->addChild(a);
    scene->addChild(b);
    dir->dispatchBackKey();
    b->setKeypadEnabled(true);
    dir->dispatchBackKey();
    a->removeFromParent();
    dir->dispatchBackKey();
    EXPECT_EQ(a->backs, 2);
    EXPECT_EQ(b->backs, 2);
    Director::purge();
}
