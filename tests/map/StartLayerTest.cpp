/*
 * Opens the level start dialog over a prepared save and checks its layout, the equipping of buffs
 * and the start of a level. A test edits the save, calls open(), presses buttons by ID and then
 * compares items, buff states and the posted page IDs. Buttons 1 to 3 are the buffs, whose state
 * index is one lower, 10 closes the dialog and 11 starts the level. The save has to be ready
 * before open() where the dialog's first look depends on it.
 */
#include "tests/map/MapFixture.h"

#include "engine/nodes/LabelBMFont.h"
#include "game/map/GameFrontLayer.h"
#include "game/map/StartLayer.h"
#include "game/shop/ShopMainLayer.h"
#include "game/ui/BaseButton.h"
#include "game/ui/AlertMsgLayer.h"
#include "game/core/RunState.h"

namespace {

// Prices: "buff_addTime" 200, "buff_ovix" 300, "buff_easy" 400; five power at most, 1200 s each.
class StartLayerTest : public MapFixture {
protected:
    void SetUp() override {
        // The base set-up comes first: editSave needs the loaded game data, and the base sets the
        // level to 1, which is replaced by 3 below.
        MapFixture::SetUp();
        editSave([](Json::Value& s) {
            for (const char* b : {"buff_addTime", "buff_ovix", "buff_easy"}) {
                s["buffSwitch"][b] = 1;
                s["guide"][b] = 1;
            }
            s["level"]["3"]["star"] = 0;
        });
        RunState::current().level = 3;
        // Records the level number the game reports to the host, so a test can check that it is
        // sent once and with the right value.
        HostMethodRegistry::instance().add("GoogleSetLevel", "(I)V", [this](const HostArgs& a) {
            setLevels.push_back(std::get<int>(a.at(0)));
            return 0;
        });
    }
    StartLayer* open() {
        auto* d = StartLayer::create();
        scene_->addChild(d, 5, GameFrontLayer::kTagStartLayer);
        // 40 frames are two thirds of a second; positions read earlier could be those of a moving
        // panel.
        frames(40);  // the panel has settled
        return d;
    }
    bool toastShown() const { return find<AlertMsgLayer>() != nullptr; }

    std::vector<int> setLevels;
};

eng::Rect worldBox(const eng::Node* n) {
    const eng::Size s = n->getContentSize();
    // Uses the whole chain of parent transforms, so boxes of nodes at different depths can be
    // compared directly.
    return n->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
}
const eng::LabelBMFont* labelUnder(const eng::Node* n) {
    // Returns the node itself if it is a label, otherwise the first one found depth first, or
    // null.
    if (auto* l = dynamic_cast<const eng::LabelBMFont*>(n)) return l;
    for (const eng::Node* c : n->getChildren())
        if (const eng::LabelBMFont* l = labelUnder(c)) return l;
    return nullptr;
}

TEST_F(StartLayerTest, BuffTagsStayInsideThePanelAndAnOwnedBuffsTagShowsNoCoin) {
    editSave([](Json::Value& s) { s["items"]["buff_ovix"] = 2; });
    StartLayer* d = open();
    const eng::Node* panel = d->getPanel();
    ASSERT_NE(panel, nullptr);
    // The panel's rim is about 17 units wide; a tag must stay on the cream inside it.
    constexpr float kRim = 15;
    const eng::Rect p = worldBox(panel);
    // The rim is taken off on both sides, hence twice from the width and the height.
    const eng::Rect inner(p.getMinX() + kRim, p.getMinY() + kRim, p.size.width - 2 * kRim, p.size.height - 2 * kRim);
    int tags = 0;
    for (const eng::Node* c : panel->getChildren()) {
        auto* b = dynamic_cast<const BaseButton*>(c);
        if (!b || b->getID() < 1 || b->getID() > 3) continue;
        for (const eng::Node* part : b->getChildren()) {
            const eng::LabelBMFont* l = labelUnder(part);
            // Just a visible part with a non-empty label as its direct child counts as a tag; a
            // label nested deeper belongs to some other part.
            if (!l || l->getParent() != part || l->getString().empty() || !part->isVisible()) continue;
            // The tag hangs at the button's foot; the count badge sits at its top.
            if (worldBox(part).getMidY() > worldBox(b).getMidY()) continue;
            ++tags;
            SCOPED_TRACE(l->getString());
            const eng::Rect t = worldBox(part);
            EXPECT_GE(t.getMinY(), inner.getMinY()) << "tag bottom " << t.getMinY() << ", rim top " << inner.getMinY();
            EXPECT_GE(t.getMinX(), inner.getMinX());
            EXPECT_LE(t.getMaxX(), inner.getMaxX());
            const eng::Rect text = worldBox(l);
            // Half a unit of tolerance allows for rounding in the text's width.
            EXPECT_GE(text.getMinX(), t.getMinX() - 0.5f);
            EXPECT_LE(text.getMaxX(), t.getMaxX() + 0.5f);
            // Owned: no coin beside "FREE"; priced: the coin with the price.
            const bool coin = part->getChildren().size() > 1;
            EXPECT_EQ(coin, l->getString() != "FREE");
        }
    }
    // Without this count the test would pass even if the filters above had matched no tag at all.
    EXPECT_EQ(tags, 3);
}

TEST_F(StartLayerTest, OnceTheReadyWordsHavePlayedTheTimePlateStandsInTheMiddle) {
    StartLayer* d = open();
    ASSERT_NE(d->timePlate(), nullptr);
    const float middle = d->getPanel()->getContentSize().width / 2;
    EXPECT_LT(d->timePlate()->boundingBox().getMidX(), middle - 50);  // beside the words while they show
    // Four seconds, enough for the words to finish and the plate to move.
    frames(240);
    EXPECT_NEAR(d->timePlate()->boundingBox().getMidX(), middle, 1.f);
}

TEST_F(StartLayerTest, EquippingWithCoinsNeedsThePriceAndUnequippingGivesItBack) {
    // One coin short of the price of 300, to test the limit from below; exactly 300 follows
    // further down.
    editSave([](Json::Value& s) { s["items"]["coin"] = 299; });
    StartLayer* d = open();
    ASSERT_TRUE(press("StartLayer", 2));  // 300 coins
    EXPECT_EQ(d->buffState(1), StartLayer::kPriced);
    EXPECT_EQ(item("coin"), 299);
    EXPECT_TRUE(toastShown());
    // A failed purchase shows the toast and also opens the shop on the coins.
    ShopMainLayer* shop = ShopMainLayer::findOpen();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getItemsName(), "coin");
    // The toast takes touches while it shows, so the shop's exit can be pressed just after it has
    // gone; two frames are added as a margin.
    frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) + 2);  // the toast goes
    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kExit));
    editSave([](Json::Value& s) { s["items"]["coin"] = 300; });
    ASSERT_TRUE(press("StartLayer", 2));
    EXPECT_EQ(d->buffState(1), StartLayer::kEquippedCoins);
    EXPECT_EQ(item("coin"), 0);
    // The info text describes the equipped buff and returns to the default text once it is taken
    // off.
    EXPECT_NE(d->infoText(), MapText::get("buffText0"));
    ASSERT_TRUE(press("StartLayer", 2));
    EXPECT_EQ(d->buffState(1), StartLayer::kPriced);
    EXPECT_EQ(item("coin"), 300);
    EXPECT_EQ(d->infoText(), MapText::get("buffText0"));
}

TEST_F(StartLayerTest, ClosingGivesBackCoinsAndOwnedItemsInOneSave) {
    editSave([](Json::Value& s) {
        s["items"]["coin"] = 1000;
        s["items"]["buff_easy"] = 2;
    });
    StartLayer* d = open();
    EXPECT_EQ(d->buffState(2), StartLayer::kOwned);
    // The first buff is not owned and costs 200 coins, 1000 to 800; the third is owned, so it
    // takes one of the two items and no coins. Closing must reverse both kinds of payment.
    ASSERT_TRUE(press("StartLayer", 1));
    ASSERT_TRUE(press("StartLayer", 3));
    EXPECT_EQ(item("coin"), 800);
    EXPECT_EQ(item("buff_easy"), 1);
    ASSERT_TRUE(press("StartLayer", 10));
    frames(1);
    EXPECT_EQ(find<StartLayer>(), nullptr);
    EXPECT_EQ(item("coin"), 1000);
    EXPECT_EQ(item("buff_easy"), 2);
}

TEST_F(StartLayerTest, StartingWithoutPowerChangesNothing) {
    editSave([](Json::Value& s) { s["items"]["power"] = 0; });
    open();
    // Taken after the dialog has opened, so the comparison covers the press alone. Comparing the
    // whole text catches a change to any entry, not only to power.
    const std::string before = GlobalData::Instance()->getSaveText();
    ASSERT_TRUE(press("StartLayer", 11));
    frames(120);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(GlobalData::Instance()->getSaveText(), before);
    EXPECT_NE(find<StartLayer>(), nullptr);
    // Instead of starting, the press opens the shop on power.
    ShopMainLayer* shop = ShopMainLayer::findOpen();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getItemsName(), "power");
}

TEST_F(StartLayerTest, StartSpendsPowerAgainstTheRefillCapThenOpensTheLevel) {
    struct Case {
        const char* what;
        bool vip;
        int power;
        int64_t age;  // of the refill stamp
        int wantPower;
        int64_t wantAge;
    };
    // Starting costs one power. Leaving the cap starts a new period, so the stamp becomes now: 5
    // to 4 for a normal player, 10 to 9 for a VIP. Below the cap a stamp 100 s old keeps running,
    // but one 1300 s old has outlived its 1200 s period and moves to now, with 3 going to 2 and no
    // refill added.
    const Case cases[] = {
        {"from the cap the timer starts now", false, 5, 5000, 4, 0},
        {"below the cap a recent timer is kept", false, 3, 100, 2, 100},
        {"below the cap an old timer moves to now", false, 3, 1300, 2, 0},
        {"a VIP at ten pays too", true, 10, 100, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pages.clear();
        setLevels.clear();
        const int64_t now = eng::Clock::now();
        editSave([&](Json::Value& s) {
            s["items"]["power"] = c.power;
            s["items"]["powerCD"] = Json::Int64(now - c.age);
            // The flag is set but not cleared between cases, so the VIP case has to stay last.
            if (c.vip) s["items"]["vip"] = 1;
        });
        StartLayer* d = open();
        ASSERT_TRUE(press("StartLayer", 11));
        EXPECT_TRUE(d->isStarted());
        EXPECT_EQ(item("power"), c.wantPower);
        const int64_t stamp = GlobalData::Instance()->getSaveTime({"items", "powerCD"});
        // An expected age of 0 means the stamp was written during the press, so it is compared
        // with the present clock within a second; a kept stamp must match exactly.
        if (c.wantAge == 0)
            EXPECT_NEAR(static_cast<double>(stamp), static_cast<double>(eng::Clock::now()), 1.0);
        else
            EXPECT_EQ(stamp, now - c.wantAge);
        frames(240);
        // Comparing the whole list also proves that the page was opened just once.
        EXPECT_EQ(pages, std::vector<int>{4});
        EXPECT_EQ(setLevels, std::vector<int>{3});
        // The dialog must go before the next case, or two would be in the scene at once.
        d->removeFromParent();
        frames(1);
    }
}

TEST_F(StartLayerTest, APowerScrollStartsFreeAndKeepsTheEquippedBuffsSpent) {
    editSave([](Json::Value& s) {
        s["items"]["power"] = 0;
        // Exactly the price of the first buff.
        s["items"]["coin"] = 200;
        s["items"]["scroll_power_cd"] = Json::Int64(eng::Clock::now() - 10);
    });
    StartLayer* d = open();
    ASSERT_TRUE(press("StartLayer", 1));
    ASSERT_TRUE(press("StartLayer", 11));
    // With a scroll running the page opens within a few frames, unlike the paid start, which is
    // given 240.
    frames(2);
    EXPECT_EQ(pages, std::vector<int>{4});
    EXPECT_EQ(RunState::current().getBuffSelected(0), 1);
    EXPECT_EQ(RunState::current().getBuffSelected(1), 0);
    // Removing the dialog after a start must not return the coins, as closing it unstarted would.
    d->removeFromParent();
    frames(1);
    EXPECT_EQ(item("power"), 0);
    EXPECT_EQ(item("coin"), 0);
    EXPECT_EQ(save()["DailyQuest"]["DailyQuest_data"]["use_buff_times"].asInt(), 1);
}

TEST_F(StartLayerTest, BuffsOnTheFirstLevelsAndTheTimeDisplay) {
    RunState::current().level = 1;
    // The level data is changed before the dialog opens; 75 s must show as 01 and 15.
    GlobalData::Instance()->getLevelInfo(1, false)->setObject(eng::Integer::create(75), "time");
    StartLayer* d = open();
    EXPECT_EQ(d->timeTexts(), std::make_pair(std::string("01"), std::string("15")));
    std::string error;
    EXPECT_FALSE(ScreenProbe::findPressPoint(scene_, "StartLayer", 1, error));  // "no use" on level 1
    d->removeFromParent();
    frames(1);
    // The same level number inside the challenge does offer the buff, so the limit on level 1
    // holds for regular levels alone.
    RunState::current().tenLevel = true;
    RunState::current().level = 1;
    open();
    EXPECT_TRUE(ScreenProbe::findPressPoint(scene_, "StartLayer", 1, error));
    RunState::current().tenLevel = false;
}

}  // namespace
