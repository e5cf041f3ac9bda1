/*
 * Drives the world map layer from outside, as a player and the host would. Each test puts a
 * GameFrontLayer on the fixture's scene, steps frames, and then checks the layer, the scene, the
 * save or the host calls. Buttons are addressed by the name of their owner class and an id. Order
 * matters throughout: saved values, run state and host answers are set before the map, tick or
 * frame that has to react to them.
 */
#include "tests/map/MapFixture.h"

#include <functional>
#include <vector>

#include "engine/nodes/LabelBMFont.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/TableView.h"
#include "game/map/GameFrontLayer.h"
#include "game/map/GameLevelBar.h"
#include "game/map/StartLayer.h"
#include "game/daily/LuckySpinLayer.h"
#include "game/daily/RewardLayer.h"
#include "game/ui/PlayVideoADCallBck.h"
#include "game/shop/ShopMainLayer.h"
#include "game/ui/AlertMsgLayer.h"
#include "game/ui/BaseButton.h"
#include "game/core/RunState.h"

namespace {

class WorldMapTest : public MapFixture {
protected:
    // The check-in is marked done before the map exists; otherwise the daily reward dialog would
    // open on arrival and stand over what the test wants to press. The scene keeps the layer, so
    // callers only remove it from its parent and never release it.
    GameFrontLayer* open() {
        checkedInToday();
        auto* map = GameFrontLayer::create();
        scene_->addChild(map);
        frames(2);
        return map;
    }
};

TEST_F(WorldMapTest, FreshStartCentresLevelOneAndItsButtonOpensTheStartDialog) {
    GameFrontLayer* map = open();
    EXPECT_EQ(map->frontierLevel(), 1);
    EXPECT_EQ(map->frontierCell(), 0);
    EXPECT_EQ(map->cells().size(), 7u);
    // Level 1 stands 100 points above the foot of cell 0: the column rests on its lower bound.
    EXPECT_FLOAT_EQ(map->tableView()->getContentOffset().y, 0.f);
    ASSERT_TRUE(press("GameLevelBar", 1));
    frames(1);
    EXPECT_NE(map->getChildByTag(GameFrontLayer::kTagStartLayer), nullptr);
}

TEST_F(WorldMapTest, ArrivalOpensTheCheckInWhenDue) {
    // Built by hand because open() would mark today's check-in as done, and then nothing would be
    // due.
    auto* map = GameFrontLayer::create();
    scene_->addChild(map);
    frames(2);
    EXPECT_NE(find<RewardLayer>(map), nullptr);
}

TEST_F(WorldMapTest, AfterAPlayedLevelTheNextStartDialogOpensByItselfUnlessBlocked) {
    struct Case {
        const char* what;
        int level;
        bool shop;
        bool opens;
    };
    const Case cases[] = {
        {"next level open", 2, false, true},
        {"shop on the scene", 2, true, false},
        {"behind a closed chapter lock", 21, false, false},
    };
    // Each pass builds a new map from the same save: levels 1 to 20 have three stars and 21 has
    // none. Only the level in RunState and the shop node vary.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editSave([](Json::Value& s) {
            for (int lv = 1; lv <= 20; ++lv) s["level"][std::to_string(lv)]["star"] = 3;
            s["level"]["21"]["star"] = 0;
        });
        RunState::current().level = c.level;
        // effectLv is one below the level whose dialog may open: 20 in the locked case, where
        // level is 21.
        RunState::current().effectLv = c.level - 1;
        eng::Node* shop = nullptr;
        if (c.shop) {
            // A bare node is enough here, because the tag is all that marks it as the shop.
            shop = eng::Node::create();
            scene_->addChild(shop, 0, GameFrontLayer::kTagShop);
        }
        GameFrontLayer* map = open();
        // The blocker is expected in all three cases, even where no dialog follows, and must be
        // gone 31 frames later.
        EXPECT_NE(map->getChildByTag(GameFrontLayer::kTagBlocker), nullptr);
        frames(31);
        EXPECT_EQ(map->getChildByTag(GameFrontLayer::kTagBlocker), nullptr);
        EXPECT_EQ(map->getChildByTag(GameFrontLayer::kTagStartLayer) != nullptr, c.opens);
        // The map and the shop leave before the next pass, so that no earlier screen can affect
        // its result.
        map->removeFromParent();
        if (shop) shop->removeFromParent();
        frames(1);
    }
}

TEST_F(WorldMapTest, BackKeyGoesToTheTitleUnlessAVideoOrAWheelOrTheShopIsOpen) {
    GameFrontLayer* map = open();
    int changes = 0;
    auto* counter = eng::Node::create();
    // The counter never joins the scene, so this reference is what keeps it alive across frames.
    // It is given back at the end, after the observer, which writes to a local variable, has been
    // removed.
    counter->retain();
    eng::NotificationCenter::getInstance()->addObserver(counter, [&](eng::Ref*) { ++changes; }, Msg::ChangeLayerMsg);
    // Each blocker is a real screen on the stage; taking it away unblocks the key.
    answer("GetVideoADStatus", "()I", 1);
    answer("GetVideoADPlayStatus", "()I", 0);  // the video never ends while it blocks
    // The list holds functions, not finished nodes, so each screen comes up only on its own turn.
    // If all were built here, they would block together and no single one would be proved.
    const std::vector<std::pair<const char*, std::function<eng::Node*()>>> blockers = {
        {"the map's video", [&]() -> eng::Node* {
             // EXPECT is used because ASSERT returns without a value, which a lambda returning a
             // node does not allow. A failure still ends in the null check in the loop.
             EXPECT_TRUE(press("GameFrontLayer", 15));
             EXPECT_TRUE(map->videoPlaying());
             // The press hands back no node, and the video screen hangs on the scene rather than
             // on the map, so it is searched for there.
             for (eng::Node* child : scene_->getChildren())
                 if (dynamic_cast<PlayVideoADCallBck*>(child)) return child;
             return nullptr;
         }},
        {"the shop", [] { return static_cast<eng::Node*>(ShopMainLayer::openReplacing("coin")); }},
        {"the wheel", [&]() -> eng::Node* {
             LuckySpinLayer* spin = LuckySpinLayer::create();
             map->addChild(spin, 10);
             return spin;
         }},
    };
    // Inside this loop open is the function from the pair and hides the fixture's open(); calling
    // it raises a blocker, not a second map.
    for (const auto& [what, open] : blockers) {
        SCOPED_TRACE(what);
        eng::Node* blocker = open();
        ASSERT_NE(blocker, nullptr);
        map->keyBackClicked();
        blocker->removeFromParent();
    }
    EXPECT_FALSE(map->videoPlaying());
    EXPECT_EQ(changes, 0);
    // The same call with nothing in the way must count once, which shows that the zero before it
    // came from the blockers.
    map->keyBackClicked();
    EXPECT_EQ(changes, 1);
    eng::NotificationCenter::getInstance()->removeAllObservers(counter);
    counter->release();
}

TEST_F(WorldMapTest, TenLevelPlateCountsDownTheDayAndHidesAfterIt) {
    GameFrontLayer* map = open();
    struct Case {
        int64_t age;
        std::string text;
    };
    // The text is 86400 minus the age: 3661 leaves 82739 seconds, or 22:58:59. A full day gives an
    // empty text, and so does a stamp five seconds in the future.
    for (const Case& c : {Case{86399, "00:00:01"}, Case{86400, ""}, Case{0, "24:00:00"}, Case{3661, "22:58:59"},
                          Case{-5, ""}}) {
        SCOPED_TRACE(c.age);
        editSave([&](Json::Value& s) { s["tenLevel"]["timeStamp"] = Json::Int64(eng::Clock::now() - c.age); });
        map->scheduTenLvCD(0);
        EXPECT_EQ(map->tenLvTimeText(), c.text);
    }
}

// Takes the node's own box through its whole parent chain, so boxes of nodes under different
// parents can be compared.
eng::Rect worldBox(const eng::Node* n) {
    const eng::Size s = n->getContentSize();
    return n->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
}
// Half a point of overhang is allowed on each side: against an outer left edge at 10, 9.6 passes
// and 9.4 does not.
bool within(const eng::Rect& inner, const eng::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMinY() >= outer.getMinY() - kSlack &&
           inner.getMaxX() <= outer.getMaxX() + kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

TEST_F(WorldMapTest, TheTenLevelTimePlateAndItsDigitsAreWholeOnTheScreen) {
    GameFrontLayer* map = open();
    // 86400 - 5614 = 80786 seconds, which reads 22:26:26, so all six places carry a digit other
    // than those of a full or empty clock.
    editSave([](Json::Value& s) { s["tenLevel"]["timeStamp"] = Json::Int64(eng::Clock::now() - 5614); });
    map->scheduTenLvCD(0);
    ASSERT_EQ(map->tenLvTimeText(), "22:26:26");
    auto* d = eng::Director::getInstance();
    const eng::Rect visible(d->getVisibleOrigin().x, d->getVisibleOrigin().y, d->getVisibleSize().width,
                            d->getVisibleSize().height);
    const eng::Node* plate = nullptr;
    // The plate is recognised by its shape: a child of menu item 3 whose first child is a bitmap
    // font label. That same first child is measured as the digits below.
    for (const eng::Node* c : map->getMenuItem(3)->getChildren())
        if (!c->getChildren().empty() && dynamic_cast<const eng::LabelBMFont*>(c->getChildren().at(0))) plate = c;
    ASSERT_NE(plate, nullptr);
    const eng::Rect plateBox = worldBox(plate), digits = worldBox(plate->getChildren().at(0));
    EXPECT_TRUE(within(plateBox, visible)) << plateBox.getMinX() << " " << plateBox.getMaxX();
    EXPECT_TRUE(within(digits, plateBox)) << digits.getMinX() << " " << digits.getMaxX();
}

TEST_F(WorldMapTest, ALevelsGiftCoversNoOtherLevelButton) {
    GameFrontLayer* map = open();
    std::vector<GameLevelBar*> bars;
    // A std::function, because the lambda has to call itself to walk the tree.
    std::function<void(eng::Node*)> collect = [&](eng::Node* n) {
        if (auto* bar = dynamic_cast<GameLevelBar*>(n)) bars.push_back(bar);
        for (eng::Node* c : n->getChildren()) collect(c);
    };
    collect(map);
    // With no bars the loops below would check nothing and pass.
    ASSERT_FALSE(bars.empty());
    int gifts = 0;
    for (GameLevelBar* bar : bars) {
        std::vector<BaseButton*> buttons;
        // Buttons are gathered per bar, so a gift is compared only with buttons on its own strip.
        for (eng::Node* c : bar->background()->getChildren())
            if (auto* b = dynamic_cast<BaseButton*>(c)) buttons.push_back(b);
        for (BaseButton* b : buttons) {
            eng::Node* gift = b->getChildByTag(GameLevelBar::kTagLevelGift);
            if (!gift) continue;
            ++gifts;
            // The gift's picture, the middle 60 % of its frame.
            eng::Rect g = worldBox(gift);
            // Keeps 0.3 of the size on either side of the centre: a frame from 0 to 100 becomes 20
            // to 80.
            g = eng::Rect(g.getMidX() - g.size.width * 0.3f, g.getMidY() - g.size.height * 0.3f, g.size.width * 0.6f,
                          g.size.height * 0.6f);
            const eng::Rect strip = worldBox(bar->background());
            EXPECT_GE(g.getMinX(), strip.getMinX()) << "the gift of " << b->getTag() << " leaves the map";
            EXPECT_LE(g.getMaxX(), strip.getMaxX()) << "the gift of " << b->getTag() << " leaves the map";
            for (BaseButton* other : buttons) {
                if (other == b) continue;
                EXPECT_FALSE(g.intersectsRect(worldBox(other))) << "the gift of " << b->getTag() << " covers " << other->getTag();
            }
        }
    }
    EXPECT_GE(gifts, 2);  // levels 5 and 15
}

TEST_F(WorldMapTest, FeaturesNotReachedYetLookLockedAndStillExplainThemselves) {
    GameFrontLayer* map = open();
    EXPECT_TRUE(map->featureLooksLocked(5));
    EXPECT_TRUE(map->featureLooksLocked(3));
    ASSERT_TRUE(press("GameFrontLayer", 5));
    bool explained = false;
    // The explanation is looked for on the scene, not under the map.
    for (eng::Node* c : scene_->getChildren()) explained = explained || dynamic_cast<AlertMsgLayer*>(c);
    EXPECT_TRUE(explained);
    editSave([](Json::Value& s) {
        // The same map must drop the locked look from the save alone, within one frame.
        s["guide"]["luckSpinGude"] = 2;
        s["guide"]["TenLvGuide"] = 2;
    });
    frames(1);
    EXPECT_FALSE(map->featureLooksLocked(5));
    EXPECT_FALSE(map->featureLooksLocked(3));
}

TEST_F(WorldMapTest, PowerScrollOfferShowsOnlyWhenOwnedAndNoneRuns) {
    GameFrontLayer* map = open();
    EXPECT_FALSE(map->powerScrollShown());
    editSave([](Json::Value& s) { s["items"]["scroll_power"] = 1; });
    map->scheduCheckIsAlert(0);
    EXPECT_TRUE(map->powerScrollShown());
    // The scroll is still owned, so the start time of a minute ago is the only thing that can hide
    // the offer.
    editSave([](Json::Value& s) { s["items"]["scroll_power_cd"] = Json::Int64(eng::Clock::now() - 60); });
    map->scheduCheckIsAlert(0);
    EXPECT_FALSE(map->powerScrollShown());
}

TEST_F(WorldMapTest, AWatchedVideoPaysOnceAtOnceAndLeavingBeforeTheRevealLosesNothing) {
    answer("GetVideoADStatus", "()I", 1);
    int played = 0;
    // Registered by hand so that plays can be counted; the comma expression counts and then
    // returns 0 to the host call.
    HostMethodRegistry::instance().add("PlayVideoAD", "()V", [&](const HostArgs&) { return ++played, 0; });
    answer("GetVideoADPlayStatus", "()I", 1);
    GameFrontLayer* map = open();
    const int coins = item("coin");
    ASSERT_TRUE(press("GameFrontLayer", 15));
    EXPECT_TRUE(map->videoPlaying());
    ASSERT_TRUE(press("GameFrontLayer", 15));  // a second request while the first runs
    EXPECT_EQ(played, 1);
    frames(2);
    EXPECT_EQ(item("coin"), coins + 50);
    EXPECT_FALSE(map->videoPlaying());
    map->removeFromParent();  // gone before the reveal
    // Long enough for a late reveal to show itself: the total must neither drop back nor rise by
    // another 50.
    frames(30);
    EXPECT_EQ(item("coin"), coins + 50);
}

TEST_F(WorldMapTest, SettingsPanelOpensAndClosesAndTheSoundSwitchFlipsTheStoredSetting) {
    GameFrontLayer* map = open();
    auto* settings = eng::UserDefault::getInstance();
    settings->setBoolForKey("BGM", true);
    ASSERT_TRUE(press("GameFrontLayer", 6));
    frames(30);
    ASSERT_TRUE(press("GameFrontLayer", 13));
    // The fallback is the opposite of the expected value, here and below, so a missing key fails
    // the check.
    EXPECT_FALSE(settings->getBoolForKey("BGM", true));
    ASSERT_TRUE(press("GameFrontLayer", 13));
    EXPECT_TRUE(settings->getBoolForKey("BGM", false));
    std::string error;
    // The point is noted while the panel is open, since a closed panel offers none to find.
    const auto sound = ScreenProbe::findPressPoint(scene_, "GameFrontLayer", 13, error);
    ASSERT_TRUE(press("GameFrontLayer", 7));  // the same item, now closing
    frames(30);
    tap(*sound);  // the closed panel has no size left to tap
    frames(1);
    EXPECT_TRUE(settings->getBoolForKey("BGM", false));
    (void)map;
}

TEST_F(WorldMapTest, ButtonsOfServicesTheHostLacksAreNotShownAndTheOthersReachIt) {
    auto pressable = [this](int id) {
        std::string error;
        return ScreenProbe::findPressPoint(scene_, "GameFrontLayer", id, error).has_value();
    };
    // No leaderboard screen, sharing, rating, other games or interstitials on this host.
    GameFrontLayer* bare = open();
    ASSERT_TRUE(press("GameFrontLayer", 6));
    frames(30);
    for (int id : {10, 11, 12, 16, 17}) EXPECT_FALSE(pressable(id)) << id;
    // Proves the panel is open, so the missing buttons are not just hidden with it.
    EXPECT_TRUE(pressable(13));
    bare->removeFromParent();
    frames(1);

    std::vector<std::string> calls;
    for (const char* name : {"GoogleShare", "GoogleLike", "GoogleLB", "GoogleShowMoreGame"})
        HostMethodRegistry::instance().add(name, "()V", [&calls, name](const HostArgs&) { return calls.push_back(name), 0; });
    HostMethodRegistry::instance().add("GoogleShowInterstitial", "(II)V",
                                       [&calls](const HostArgs&) { return calls.push_back("GoogleShowInterstitial"), 0; });
    GameFrontLayer* full = open();
    ASSERT_TRUE(press("GameFrontLayer", 6));
    frames(30);
    for (int id : {10, 11, 12, 16, 17}) ASSERT_TRUE(press("GameFrontLayer", id)) << id;
    // Order ties ids to services: 10 shares, 11 likes, 12 opens the leaderboard, 16 shows more
    // games and 17 the interstitial.
    EXPECT_EQ(calls, (std::vector<std::string>{"GoogleShare", "GoogleLike", "GoogleLB", "GoogleShowMoreGame",
                                               "GoogleShowInterstitial"}));
    (void)full;
}

}  // namespace
