/*
 * Plays a small exported armature on a staged scene and checks which events come at which update
 * and how the bones are posed. The fixture writes the export, its sheet and its images to disk,
 * loads them into the shared data manager, and empties that manager and the frame and texture
 * caches after each test, because these singletons outlive it. Callbacks set on the animation
 * carry the results back to the tests, and advancing the stage is what moves the animation on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "Stage.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

using namespace eng;

namespace {

// The arm hangs on the body, so it inherits the body's turn. The image "body.png" is a file of its
// own, while "hand" names a frame in the listed sheet. Among the movements, "lap" loops by its own
// setting, "blink" lasts a single frame, and "swap" has a track for the arm alone.
const char* kExport = R"({
  "name": "ani_test", "size": [100, 80], "sheets": ["ani_test_pack.plist"],
  "bones": [
    {"name": "body", "image": "body.png", "pivot": [0.5, 0.0], "y": -40},
    {"name": "arm", "parent": "body", "image": "hand", "x": 10, "y": 20}
  ],
  "movements": [
    {"name": "once", "duration": 30,
     "bones": {"body": [{"frame": 0, "rotation": 0, "opacity": 255},
                        {"frame": 30, "rotation": 90, "opacity": 55}]},
     "events": [{"frame": 0, "name": "begin"}, {"frame": 15, "name": "mid"}, {"frame": 30, "name": "end"}]},
    {"name": "lap", "duration": 10, "loop": true,
     "events": [{"frame": 0, "name": "zero"}, {"frame": 10, "name": "ten"}]},
    {"name": "blink", "duration": 1},
    {"name": "swap", "duration": 4,
     "bones": {"arm": [{"frame": 0}, {"frame": 2, "image": "hand_open", "visible": true}]}}
  ]
})";

// Pairs a report with the number of the update it came in, counted from 1. A report made inside
// play() itself would carry 0.
struct Event {
    int update;
    std::string what;
    bool operator==(const Event&) const = default;
};

// Lets a failed comparison print readable entries such as "15:mid".
std::ostream& operator<<(std::ostream& o, const Event& e) { return o << e.update << ":" << e.what; }

const char* typeName(MovementEventType t) {
    switch (t) {
        case MovementEventType::START: return "START";
        case MovementEventType::COMPLETE: return "COMPLETE";
        case MovementEventType::LOOP_COMPLETE: return "LOOP_COMPLETE";
    }
    return "?";
}

class ArmatureTest : public ::testing::Test {
protected:
    // The files must be on disk before the export is added, because loading it also brings in the
    // sheet it lists. That sheet holds "hand" at 8 by 12 and "hand_open" at 16 by 12, sizes the
    // pose test relies on.
    void SetUp() override {
        writePng("ani/body.png", 40, 60, {0, 0, 255, 255});
        writePng("ani/ani_test_pack.png", 32, 32, {0, 255, 0, 255});
        writeFixture("ani/ani_test_pack.plist",
                     "<plist version=\"1.0\"><dict><key>frames</key><dict>"
                     "<key>hand</key><dict><key>frame</key><string>{{0,0},{8,12}}</string></dict>"
                     "<key>hand_open</key><dict><key>frame</key><string>{{8,0},{16,12}}</string></dict>"
                     "</dict></dict></plist>");
        path = writeFixture("ani/ani_test.ExportJson", kExport);
        // A fatal failure here makes the framework skip the test body, so no test runs without its
        // armature data.
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(path));
    }
    void TearDown() override {
        ArmatureDataManager::getInstance()->removeAll();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
    }

    // Plays `movement` on a staged armature for `updates` frames and lists what it reported.
    std::vector<Event> run(const std::string& movement, int updates, int loop = -1) {
        Armature* a = Armature::create("ani_test");
        stage.scene->addChild(a);
        int update = 0;
        std::vector<Event> events;
        a->getAnimation()->setMovementEventCallFunc(
            [&](Armature*, MovementEventType t, const std::string& id) { events.push_back({update, typeName(t) + (":" + id)}); });
        a->getAnimation()->setFrameEventCallFunc(
            [&](Armature*, const std::string& e, const std::string&, int) { events.push_back({update, e}); });
        // A loop value of -1 keeps the movement's own setting, 0 plays it once and 1 makes it
        // repeat.
        a->getAnimation()->play(movement, loop);
        // The counter is raised before the stage advances, so a callback fired during the first
        // frame records 1.
        for (update = 1; update <= updates; ++update) stage.frames();
        // The callbacks hold references to the locals above, so the armature has to leave the
        // stage before this function returns and a later frame could call them.
        a->removeFromParent();
        return events;
    }

    Stage stage;
    std::string path;
};

}  // namespace

TEST_F(ArmatureTest, MovementsReportCompleteAfterExactlyTheirFrameCount) {
    // START and the event at frame 0 come with the first update, not with play(). Frame 30 is
    // reached on update 30, where the frame event is reported ahead of COMPLETE.
    EXPECT_EQ(run("once", 45), (std::vector<Event>{{1, "START:once"}, {1, "begin"}, {15, "mid"}, {30, "end"},
                                                   {30, "COMPLETE:once"}}));
    // With a duration of one frame, the start and the end fall in the same update.
    EXPECT_EQ(run("blink", 5), (std::vector<Event>{{1, "START:blink"}, {1, "COMPLETE:blink"}}));
    // A looping movement played once.
    EXPECT_EQ(run("lap", 15, 0), (std::vector<Event>{{1, "START:lap"}, {1, "zero"}, {10, "ten"},
                                                     {10, "COMPLETE:lap"}}));
}

TEST_F(ArmatureTest, LoopingMovementsReportEveryLapAndNeverComplete) {
    // The last frame of a lap is also frame 0 of the next, so update 10 reports "ten", then the
    // finished lap, then "zero" again. START is not repeated. The 31 updates cover three laps and
    // one frame more.
    EXPECT_EQ(run("lap", 31), (std::vector<Event>{{1, "START:lap"}, {1, "zero"},
                                                  {10, "ten"}, {10, "LOOP_COMPLETE:lap"}, {10, "zero"},
                                                  {20, "ten"}, {20, "LOOP_COMPLETE:lap"}, {20, "zero"},
                                                  {30, "ten"}, {30, "LOOP_COMPLETE:lap"}, {30, "zero"}}));
    // A once movement forced to loop.
    std::vector<Event> looped = run("once", 60, 1);
    // Sixty updates make two laps of 30 frames, each reported once.
    EXPECT_EQ(std::count(looped.begin(), looped.end(), Event{30, "LOOP_COMPLETE:once"}), 1);
    EXPECT_EQ(std::count(looped.begin(), looped.end(), Event{60, "LOOP_COMPLETE:once"}), 1);
    EXPECT_EQ(std::count_if(looped.begin(), looped.end(), [](const Event& e) { return e.what == "COMPLETE:once"; }), 0);
}

TEST_F(ArmatureTest, PosesFollowTheKeyFramesAndBonesFollowTheirParent) {
    Armature* a = Armature::create("ani_test");
    stage.scene->addChild(a);
    EXPECT_EQ(a->getContentSize(), Size(100, 80));
    Node* body = a->getBone("body");
    Node* arm = a->getBone("arm");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->getParent(), body);
    // The box is 100 by 80, so its centre is (50, 40); the body's offset of -40 in y brings it to
    // (50, 0).
    EXPECT_EQ(body->getPosition(), Vec2(50, 0));  // the export's origin is the box centre
    EXPECT_EQ(a->getBoneDisplay("body")->getContentSize(), Size(40, 60));
    EXPECT_EQ(a->getBoneDisplay("body")->getAnchorPoint(), Vec2(0.5f, 0.f));
    EXPECT_EQ(a->getBoneDisplay("arm")->getTextureRect(), Rect(0, 0, 8, 12));  // a sheet frame

    a->getAnimation()->play("once");
    stage.frames(15);
    // Update 15 of 30 is half way between the keys: the rotation goes from 0 to 90 and stands at
    // 45, the opacity from 255 to 55 and stands at 155.
    EXPECT_FLOAT_EQ(body->getRotation(), 45.f);
    EXPECT_EQ(a->getBoneDisplay("body")->getOpacity(), 155);
    // Turned 45 degrees clockwise, the arm's pivot (10, 20) from the body's lies right and up.
    Vec2 w = arm->convertToWorldSpace(Vec2()) - body->convertToWorldSpace(Vec2());
    // The turned offset is (30 / 1.414, 10 / 1.414), about (21.2, 7.1).
    EXPECT_NEAR(w.x, (10.f + 20.f) / std::sqrt(2.f), 1e-3);
    EXPECT_NEAR(w.y, (20.f - 10.f) / std::sqrt(2.f), 1e-3);
    // These bring the count to 35, five updates past the end.
    stage.frames(20);
    EXPECT_FLOAT_EQ(body->getRotation(), 90.f);  // holds the last pose
    EXPECT_TRUE(a->getAnimation()->isComplete());
    EXPECT_FALSE(a->getAnimation()->isPlaying());

    a->getAnimation()->play("swap");
    stage.frames(1);
    EXPECT_EQ(a->getBoneDisplay("arm")->getTextureRect(), Rect(0, 0, 8, 12));
    // The second update reaches the key at frame 2, which switches the arm to "hand_open"; one
    // update earlier the arm still showed "hand".
    stage.frames(1);
    EXPECT_EQ(a->getBoneDisplay("arm")->getTextureRect(), Rect(8, 0, 16, 12));
    EXPECT_FLOAT_EQ(body->getRotation(), 0.f);  // no track: the set-up pose
}

TEST_F(ArmatureTest, PauseStopAndUnknownNames) {
    std::vector<std::string> lines;
    // The sink is a lambda without captures, so it reaches the local list through a static
    // pointer.
    static std::vector<std::string>* sink = nullptr;
    sink = &lines;
    setLogSink([](const char* l) { sink->push_back(l); });

    Armature* a = Armature::create("ani_test");
    stage.scene->addChild(a);
    int completes = 0;
    a->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType t, const std::string&) {
        completes += t == MovementEventType::COMPLETE;
    });
    a->getAnimation()->play("once");
    stage.frames(10);
    a->pauseSchedulerAndActions();  // pausing the node holds the animation
    // Forty frames would run well past the end of the 30-frame movement if the hold did not work.
    stage.frames(40);
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(a->getAnimation()->getCurrentFrame(), 10.f);
    a->resumeSchedulerAndActions();
    // The node's pause and the animation's pause are separate holds, and either one alone stops
    // the movement. The node is running again here while the animation stands.
    a->getAnimation()->pause();
    stage.frames(40);
    EXPECT_EQ(completes, 0);
    a->getAnimation()->resume();
    // Ten frames were played before the pauses, so these twenty end the movement on the last of
    // them.
    stage.frames(20);
    EXPECT_EQ(completes, 1);

    a->getAnimation()->play("lap");
    a->getAnimation()->play("no_such_movement");
    // An unknown name leaves the current movement in place and logs a line that contains the name.
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "lap");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("no_such_movement"), std::string::npos);
    a->getAnimation()->stop();
    stage.frames(40);
    EXPECT_FALSE(a->getAnimation()->isPlaying());

    lines.clear();
    Armature* none = Armature::create("no_such_armature");
    // An unknown armature still gives a usable node: it has no children, and playing on it does no
    // more than log.
    ASSERT_NE(none, nullptr);
    stage.scene->addChild(none);
    none->getAnimation()->play("anything");
    stage.frames(2);
    EXPECT_EQ(none->getChildrenCount(), 0u);
    EXPECT_EQ(lines.size(), 2u);
    // The sink points at a list local to this test, so it must be unhooked before the list goes
    // away.
    setLogSink(nullptr);
}

TEST_F(ArmatureTest, CallbacksMayRemoveTheArmatureOrPlayAnotherMovement) {
    // The effects layer's pattern: remove the animation when it reports.
    Armature* a = Armature::create("ani_test");
    stage.scene->addChild(a);
    int calls = 0;
    a->getAnimation()->setMovementEventCallFunc([&](Armature* arm, MovementEventType t, const std::string&) {
        ++calls;
        if (t == MovementEventType::START) arm->removeFromParent();
    });
    a->getAnimation()->setFrameEventCallFunc([&](Armature*, const std::string&, const std::string&, int) { ++calls; });
    a->getAnimation()->play("blink");
    // Since "blink" starts and ends in one update, a COMPLETE would follow START at once if the
    // removal did not cut the update short.
    stage.frames(3);
    EXPECT_EQ(calls, 1);  // removed on START: nothing more that update, nothing after
    EXPECT_EQ(stage.scene->getChildrenCount(), 0u);

    Armature* b = Armature::create("ani_test");
    stage.scene->addChild(b);
    std::vector<std::string> seen;
    b->getAnimation()->setMovementEventCallFunc([&](Armature* arm, MovementEventType t, const std::string& id) {
        seen.push_back(std::string(typeName(t)) + ":" + id);
        if (t == MovementEventType::COMPLETE && id == "blink") arm->getAnimation()->play("lap");
    });
    b->getAnimation()->play("blink");
    // The first update finishes "blink", and the ten that follow make one lap of the movement
    // started from its callback.
    stage.frames(11);
    EXPECT_EQ(seen, (std::vector<std::string>{"START:blink", "COMPLETE:blink", "START:lap", "LOOP_COMPLETE:lap"}));
}

TEST_F(ArmatureTest, TheDataStoreCountsUsersOfAnExport) {
    auto* m = ArmatureDataManager::getInstance();
    // SetUp has already added this export, so this makes two users. The first removal leaves the
    // data loaded, and the second one below drops it.
    ASSERT_TRUE(m->addArmatureFileInfo(path));
    m->removeArmatureFileInfo(path);
    EXPECT_TRUE(m->getArmatureData("ani_test"));
    Armature* kept = Armature::create("ani_test");  // built while loaded: keeps its data
    m->removeArmatureFileInfo(path);
    EXPECT_FALSE(m->getArmatureData("ani_test"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->findSpriteFrame("hand"), nullptr);  // the sheet went too
    stage.scene->addChild(kept);
    kept->getAnimation()->play("lap");
    stage.frames(12);
    EXPECT_TRUE(kept->getAnimation()->isPlaying());

    std::string sheet = fixtureDir() + "ani/ani_test_pack.plist";
    EXPECT_TRUE(m->addArmatureFileInfo(sheet));  // sheets go to the sprite-frame cache
    EXPECT_NE(SpriteFrameCache::getInstance()->findSpriteFrame("hand"), nullptr);
    m->removeArmatureFileInfo(sheet);
    EXPECT_EQ(SpriteFrameCache::getInstance()->findSpriteFrame("hand"), nullptr);
    EXPECT_FALSE(m->addArmatureFileInfo(fixtureDir() + "ani/missing.ExportJson"));
}
