/*
 * Runs the ready-go and pause layers on the fixture's page and judges them from outside, by the
 * messages they post, the host calls they make and the shared RunState. Each test adds a layer to
 * the page, lets frames pass at 60 to the second, then reads what was recorded through ints(),
 * payloads() or callsTo(). Host answers are recorded before a layer is created. A pause takes hold
 * in steps: its flag and message come at once, but the tests let seven frames pass before they
 * expect the director to stand still.
 */
#include "LevelFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Sprite.h"
#include "game/level/PauseLayer.h"
#include "game/level/ReadyGoLayer.h"
#include "game/core/RunState.h"

namespace {

using PlayFrameTest = LevelTest;

TEST_F(PlayFrameTest, ReadyGoStartsPlayOnceItsAnimationEnds) {
    // No host answer for the extra delay: "ready" at 0.5 s, the animation from 1 s.
    ReadyGoLayer* ready = ReadyGoLayer::create();
    page->addChild(ready);
    EXPECT_EQ(ready->getOpacity(), 50);
    frames(60);
    // Sixty frames make one second, when the animation is only due to begin, so a status message
    // here would be too early.
    EXPECT_TRUE(ints(Msg::GameStatusMsg).empty());
    // The guard gives up after 600 frames, ten seconds, so a layer that posts nothing fails the
    // next check instead of hanging the run.
    int guard = 0;
    while (ints(Msg::GameStatusMsg).empty() && guard++ < 600) frames();
    EXPECT_EQ(ints(Msg::GameStatusMsg), std::vector<int>{0});
    EXPECT_TRUE(page->getChildren().empty());
    // Two more seconds would expose a second start message from a layer that has already left the
    // page.
    frames(120);
    EXPECT_EQ(ints(Msg::GameStatusMsg), std::vector<int>{0});
}

TEST_F(PlayFrameTest, ReadyGoWaitsForTheHostsExtraSeconds) {
    record(HostMethod::GetNativeTime, 3);
    page->addChild(ReadyGoLayer::create());
    frames(3 * 60);  // the animation cannot have started before 2 + 1 s
    EXPECT_TRUE(ints(Msg::GameStatusMsg).empty());
}

TEST_F(PlayFrameTest, PauseFreezesTheGameUntilResumed) {
    PauseLayer* pause = PauseLayer::create();
    page->addChild(pause, 10);
    // No frame has run yet: the flag and the message come with creating and adding the layer,
    // ahead of the check on the director.
    EXPECT_TRUE(RunState::current().paused);
    EXPECT_EQ(payloads(Msg::PauseLayerMsg).size(), 1u);
    EXPECT_TRUE(eng::toBool(payloads(Msg::PauseLayerMsg)[0]));
    frames(7);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    auto ads = callsTo("GoogleShowInterstitial2");
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0], (HostArgs{1, 1, 1}));
    EXPECT_EQ(ads[1], (HostArgs{1, 2, 1}));

    BaseButton* resume = findButton(pause->panel(), PauseLayer::kResume);
    ASSERT_NE(resume, nullptr);
    tap(resume);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_EQ(ints(Msg::GameStatusMsg), std::vector<int>{1});
    EXPECT_TRUE(page->getChildren().empty());
    EXPECT_EQ(callsTo("GoogleShowBanner").size(), 1u);
    EXPECT_EQ(callsTo("GoogleHideNative").size(), 1u);
    EXPECT_EQ(RunState::current().effectLv, 3);
    frames();  // the dialog is gone with the frame's pool
    // Leaving the pause is reported when the dialog goes, so these checks need the frame above;
    // right after the tap they might still see the paused state.
    EXPECT_FALSE(RunState::current().paused);
    ASSERT_EQ(payloads(Msg::PauseLayerMsg).size(), 2u);
    EXPECT_FALSE(eng::toBool(payloads(Msg::PauseLayerMsg)[1], true));
}

TEST_F(PlayFrameTest, BackKeyResumesOnceThePauseHasTakenHold) {
    PauseLayer* pause = PauseLayer::create();
    page->addChild(pause, 10);
    // This key comes before any frame has run and must be ignored; after the seven frames the same
    // key counts as resume and posts 1.
    eng::Director::getInstance()->dispatchBackKey();
    EXPECT_TRUE(ints(Msg::GameStatusMsg).empty());
    frames(7);
    eng::Director::getInstance()->dispatchBackKey();
    EXPECT_EQ(ints(Msg::GameStatusMsg), std::vector<int>{1});
}

TEST_F(PlayFrameTest, SoundSwitchTwiceRestoresVolumesAndPicture) {
    eng::UserDefault::getInstance()->setBoolForKey("BGM", true);
    PauseLayer* pause = PauseLayer::create();
    page->addChild(pause, 10);
    frames(7);
    auto* audio = eng::AudioEngine::getInstance();
    const eng::Vec2 at(pause->soundSwitch()->getPositionX(), pause->soundSwitch()->getPositionY());
    const std::string first = pause->soundSwitch()->getNormalImage();
    EXPECT_EQ(first, PauseLayer::soundImage(true));
    tap(pause->soundSwitch());
    // The default passed is the opposite of the expected value, here and after the second tap, so
    // a key that was not stored fails the check.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("BGM", true));
    EXPECT_EQ(audio->getEffectsVolume(), 0.f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(pause->soundSwitch()->getNormalImage(), PauseLayer::soundImage(false));
    tap(pause->soundSwitch());
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("BGM", false));
    EXPECT_EQ(audio->getEffectsVolume(), 1.f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.f);
    EXPECT_EQ(pause->soundSwitch()->getNormalImage(), first);
    EXPECT_FLOAT_EQ(pause->soundSwitch()->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(pause->soundSwitch()->getPositionY(), at.y);
    EXPECT_EQ(ints(Msg::GameStatusMsg), std::vector<int>{});  // still paused
}

TEST_F(PlayFrameTest, HomeAndReplayLeaveThroughTheMap) {
    struct Case {
        const char* name;
        bool ten;
        int id;
        int page, effectLv, gameOverStatus;
    };
    // Home leads to page 3 either way, while a replay goes to 3 for a normal level and to 5 when
    // tenLevel is set. A replay ends with effectLv 3 and gameOverStatus 1, home with 0 in both.
    const Case cases[] = {
        {"home", false, PauseLayer::kHome, 3, 0, 0},
        {"home from a challenge opens the world map", true, PauseLayer::kHome, 3, 0, 0},
        {"replay", false, PauseLayer::kReplay, 3, 3, 1},
        {"replay a challenge", true, PauseLayer::kReplay, 5, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one page and one message record, so the record is emptied here and the
        // layer removed at the end of each round; otherwise a case would count the messages of the
        // one before.
        posts.clear();
        RunState::current().tenLevel = c.ten;
        PauseLayer* pause = PauseLayer::create();
        page->addChild(pause, 10);
        frames(7);
        // A bare button carrying just an ID is enough for pressBtn, which lets the test choose the
        // action without finding and tapping the real one.
        BaseButton* b = BaseButton::create();
        b->setID(c.id);
        pause->pressBtn(b);
        EXPECT_FALSE(eng::Director::getInstance()->isPaused());
        EXPECT_EQ(ints(Msg::ChangeLayerMsg), std::vector<int>{c.page});
        EXPECT_EQ(RunState::current().effectLv, c.effectLv);
        EXPECT_EQ(RunState::current().gameOverStatus, c.gameOverStatus);
        // A second button under the same tap does not resume the level being left.
        BaseButton* resume = BaseButton::create();
        resume->setID(PauseLayer::kResume);
        pause->pressBtn(resume);
        EXPECT_TRUE(ints(Msg::GameStatusMsg).empty());
        pause->removeFromParent();
    }
}

TEST_F(PlayFrameTest, PauseShowsTheNativeAdvertWhenOneIsReady) {
    record(HostMethod::GoogleHasNative, 1);
    record(HostMethod::GetScreenWidth, 720);
    record(HostMethod::GetScreenHeight, 1280);
    RunState::current().tenLevel = true;
    PauseLayer* pause = PauseLayer::create();
    page->addChild(pause, 10);
    auto native = callsTo("GoogleShowNativeWithControl");
    ASSERT_EQ(native.size(), 1u);
    // 576 and 72 are 80% and 10% of the recorded width of 720, so 72 + 576 + 72 fills it, and 640
    // is half of the height of 1280.
    EXPECT_EQ(native[0], (HostArgs{576, 480, 72, 640, 203}));
    EXPECT_EQ(callsTo("GoogleRemoveBanner").size(), 1u);
    EXPECT_FLOAT_EQ(pause->panel()->getAnchorPoint().y, 0.f);
    EXPECT_FLOAT_EQ(pause->panel()->getPositionY(), pause->getScreenCenter().y - 45);
}

}  // namespace
