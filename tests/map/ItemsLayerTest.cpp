/*
 * Drives an ItemsLayer through its countdown check and its notifications, then compares the texts,
 * the fill and the save with expected values. Each test writes power and a time stamp into the
 * save, calls scheduCheckCountDown by hand and reads back what changed. The save is the shared
 * state: the bar reads it and also writes refilled power and a new stamp to it, so a test edits it
 * before the check.
 */
#include "tests/map/MapFixture.h"

#include "game/map/ItemsLayer.h"
#include "game/core/RunState.h"

namespace {

class ItemsLayerTest : public MapFixture {
protected:
    ItemsLayer* bar() {
        auto* b = ItemsLayer::create();
        scene_->addChild(b);
        return b;
    }
    // Writes power and stamp in one edit, so no check sees a new power beside an old stamp.
    void setPower(int power, int64_t stamp) {
        editSave([&](Json::Value& s) {
            s["items"]["power"] = power;
            s["items"]["powerCD"] = Json::Int64(stamp);
        });
    }
    static int64_t savedStamp() { return GlobalData::Instance()->getSaveTime({"items", "powerCD"}); }
};

// The shipped balance: five points at most, one every 1200 s.
TEST_F(ItemsLayerTest, RefillUnderTheClock) {
    constexpr int P = 1200;
    struct Case {
        const char* what;
        int power;
        int64_t age;  // seconds since the stamp
        int wantPower;
        int64_t wantAge;  // of the stored stamp, seen from now
        std::string label;
    };
    // With 3601 s since the stamp, three periods have passed: 1 power becomes 4, while 3 stops at
    // 5. The odd second is kept, so the new stamp is 1 s old. With 1135 s gone, 65 s remain and
    // the label reads 01:05.
    const Case cases[] = {
        {"three periods exactly: nothing this second", 3, 3 * P, 3, 3 * P, "00:00"},
        {"three periods and a second: capped", 3, 3 * P + 1, 5, 1, "00:00"},
        {"three periods and a second from 1", 1, 3 * P + 1, 4, 1, "00:00"},
        {"exactly one period", 2, P, 3, 0, "00:00"},
        {"at the cap", 5, 10 * P, 5, 10 * P, "MAX"},
        {"above the cap is kept", 7, 10 * P, 7, 10 * P, "MAX"},
        {"a stamp in the future", 2, -30, 2, -30, "ERROR"},
        {"counting down", 2, P - 65, 2, P - 65, "01:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemsLayer* b = bar();
        const int64_t now = eng::Clock::now();
        setPower(c.power, now - c.age);
        b->scheduCheckCountDown(0);
        EXPECT_EQ(item("power"), c.wantPower);
        EXPECT_EQ(now - savedStamp(), c.wantAge);
        EXPECT_EQ(b->refillText(), c.label);
        b->removeFromParent();
    }
}

TEST_F(ItemsLayerTest, FirstFrameStartsTheTimerAndTheFillFollowsTheCountdown) {
    ItemsLayer* b = bar();
    // A stamp of 0 means no timer runs; the check then stores the present time and adds no power.
    setPower(2, 0);
    b->scheduCheckCountDown(0);
    EXPECT_EQ(savedStamp(), eng::Clock::now());
    // 300 of 1200 s gives a fill of 25 percent and leaves 900 s, shown as 15:00.
    setPower(2, eng::Clock::now() - 300);  // a quarter of the period gone
    b->scheduCheckCountDown(0);
    EXPECT_FLOAT_EQ(b->fillPercent(), 25.f);
    EXPECT_EQ(RunState::current().powerCDStr, "15:00");
}

TEST_F(ItemsLayerTest, VipRefillsToTenAndANonPositivePeriodShowsFull) {
    ItemsLayer* b = bar();
    editSave([](Json::Value& s) { s["items"]["vip"] = 1; });
    setPower(5, eng::Clock::now() - 1200);
    b->scheduCheckCountDown(0);
    EXPECT_EQ(item("power"), 6);

    // With a period of zero even a stamp 5000 s old refills nothing, and the bar shows full
    // although power is 1.
    GlobalData::Instance()->getConfigDic()->setObject(eng::Integer::create(0), "powerTimeSec");
    setPower(1, eng::Clock::now() - 5000);
    b->scheduCheckCountDown(0);
    EXPECT_EQ(item("power"), 1);
    EXPECT_EQ(b->refillText(), "MAX");
    EXPECT_FLOAT_EQ(b->fillPercent(), 100.f);
}

TEST_F(ItemsLayerTest, PowerScrollSwapsTheDisplayAndShowsItsOwnCountdown) {
    ItemsLayer* b = bar();
    b->scheduCheckCountDown(0);
    EXPECT_FALSE(b->scrollShown());
    // The scroll lasts 1800 s: after 100 s 1700 are left, which is 28:20, and 65 s later 27:15.
    editSave([](Json::Value& s) { s["items"]["scroll_power_cd"] = Json::Int64(eng::Clock::now() - 100); });
    eng::NotificationCenter::getInstance()->postNotification(Msg::UseScrollPowerMsg);
    EXPECT_TRUE(b->scrollShown());
    // The countdown runs from 30:00 with the time the scroll has been running, on every path
    // that shows it: the notification, the frame, a bar made while a scroll runs.
    EXPECT_EQ(b->scrollText(), "28:20");
    eng::Clock::advance(65);
    b->scheduCheckCountDown(0);
    EXPECT_EQ(b->scrollText(), "27:15");
    EXPECT_EQ(bar()->scrollText(), "27:15");
}

TEST_F(ItemsLayerTest, ShowAndRefreshNotifications) {
    ItemsLayer* b = bar();
    auto* nc = eng::NotificationCenter::getInstance();
    nc->postNotification(Msg::ShowItemsLayerMsg, eng::Bool::create(false));
    EXPECT_FALSE(b->isVisible());
    nc->postNotification(Msg::ShowItemsLayerMsg, eng::Bool::create(true));
    EXPECT_TRUE(b->isVisible());
    editSave([](Json::Value& s) { s["items"]["power"] = 4; });
    nc->postNotification(Msg::RefreshItemsMsg);
    EXPECT_EQ(b->powerText(), "4");
}

}  // namespace
