/*
 * Tests the two flows that ask the host for something and poll for the answer: a purchase and a
 * video. A requester node is attached with a callback, the flow is started, and scripted host
 * answers are fed to it one poll per frame, where 0 means not decided yet. The tests cover how
 * often the requester is called, that only one purchase runs at a time, and what becomes of an
 * answer that comes after the wait was given up or the flow was dropped.
 */
#include "tests/map/MapFixture.h"

#include <vector>

#include "game/ui/IAPCallBack.h"
#include "game/ui/PlayVideoADCallBck.h"

namespace {

// A requester that records its call backs.
class Requester : public eng::Node {
public:
    ENG_CREATE_FUNC(Requester)
    void bought(IAPCallBack* f) { statuses.push_back(f->getIAPStatus()); }
    void watched(PlayVideoADCallBck* f) { statuses.push_back(f->getPlayStatus()); }
    std::vector<int> statuses;
};

class PurchaseFlowTest : public MapFixture {
protected:
    // The host answers the polls in turn, then keeps giving the last answer.
    void answers(const char* method, std::vector<int> values) {
        // The index stops at the last value. With {0, 0, 1} polls one to three give 0, 0, 1 and
        // the fourth and later ones give 1 again. The counter belongs to the method name and is
        // not reset here, so a list of several values needs a fresh count, while a list of one
        // works at any count.
        HostMethodRegistry::instance().add(method, "()I", [this, values, method](const HostArgs&) {
            int& n = polls_[method];
            const int v = values[std::min<std::size_t>(static_cast<std::size_t>(n), values.size() - 1)];
            ++n;
            return v;
        });
    }
    bool overlayUp() const { return scene_->getChildByTag(IAPCallBack::kTagLoading) != nullptr; }
    std::map<std::string, int> polls_;
};

TEST_F(PurchaseFlowTest, BillingAnswersAfterTwoPollsAndTheRequesterHearsOnceOnTheNextFrame) {
    answers("GetBillingStatus", {0, 0, 1});
    std::vector<HostArgs> billed;
    HostMethodRegistry::instance().add("DoBilling", "(Ljava/lang/String;DLjava/lang/String;)V",
                                       [&](const HostArgs& a) { billed.push_back(a); return 0; });
    auto* who = Requester::create();
    // The test reads the statuses after the flow has ended and may have let go of the requester,
    // so it holds its own reference and releases it at the end.
    who->retain();
    IAPCallBack* flow = IAPCallBack::CreateIAPCallBack();
    ASSERT_NE(flow, nullptr);
    flow->setIAPCallBack(who, &Requester::bought);
    flow->setIAPStr("pairburst.coin.1", 3, "1000 Coins");
    flow->startIAP();
    EXPECT_TRUE(IAPCallBack::S_IsIAP);
    EXPECT_TRUE(overlayUp());
    ASSERT_EQ(billed.size(), 1u);
    frames(3);  // polls 0, 0, 1
    EXPECT_TRUE(who->statuses.empty());
    // The third poll has brought the 1, but the requester is called one frame later, so its list
    // is still empty before this frame.
    frames(1);
    EXPECT_EQ(who->statuses, std::vector<int>{1});
    EXPECT_FALSE(overlayUp());
    frames(2);
    EXPECT_FALSE(IAPCallBack::S_IsIAP);
    EXPECT_EQ(who->statuses.size(), 1u);
    who->release();
}

TEST_F(PurchaseFlowTest, ASecondPurchaseWhileOneRunsIsDroppedAndNoRequesterMeansFailure) {
    answers("GetBillingStatus", {0});
    auto* who = Requester::create();
    IAPCallBack* first = IAPCallBack::CreateIAPCallBack();
    first->setIAPCallBack(who, &Requester::bought);
    first->startIAP();
    IAPCallBack* second = IAPCallBack::CreateIAPCallBack();
    second->setIAPCallBack(who, &Requester::bought);
    second->startIAP();
    // A dropped request is never put on the scene, so having no parent is the sign that it did not
    // start.
    EXPECT_EQ(second->getParent(), nullptr);
    frames(3);
    EXPECT_TRUE(who->statuses.empty());
    // The dropped request is freed by now; the running purchase still holds the mark.
    EXPECT_TRUE(IAPCallBack::S_IsIAP);
    IAPCallBack* third = IAPCallBack::CreateIAPCallBack();
    third->setIAPCallBack(who, &Requester::bought);
    third->startIAP();
    EXPECT_EQ(third->getParent(), nullptr);

    // Taking the running flow off the scene ends the purchase without an answer, after which a new
    // one may start.
    first->removeFromParent();
    frames(1);
    EXPECT_FALSE(IAPCallBack::S_IsIAP);
    IAPCallBack* orphan = IAPCallBack::CreateIAPCallBack();
    orphan->startIAP();
    // With nobody to report to, the status is 2, the failure value, as soon as startIAP returns.
    EXPECT_EQ(orphan->getIAPStatus(), 2);
    frames(2);
    EXPECT_FALSE(overlayUp());
}

TEST_F(PurchaseFlowTest, TheRequesterOutlivesItsScreenAndALateAnswerAfterTheGiveUpIsStillDelivered) {
    answers("GetBillingStatus", {0});
    auto* who = Requester::create();
    who->retain();  // for the test to look at it afterwards
    scene_->addChild(who);
    IAPCallBack* flow = IAPCallBack::CreateIAPCallBack();
    flow->setIAPCallBack(who, &Requester::bought);
    flow->startIAP();
    who->removeFromParent();  // the screen that asked is gone; the flow keeps it
    // 3600 frames is a minute at sixty frames a second, and two more step past the limit.
    frames(60 * 60 + 2);
    EXPECT_FALSE(overlayUp());  // given up on the host: input is free again
    EXPECT_TRUE(who->statuses.empty());
    answers("GetBillingStatus", {1});
    frames(2);
    // Giving up removes the overlay but not the polling, so a payment confirmed late still reaches
    // the requester.
    EXPECT_EQ(who->statuses, std::vector<int>{1});
    who->release();
}

TEST_F(PurchaseFlowTest, VideoFlowEndsOnAnyNonZeroStatusOrIsDroppedUnheard) {
    for (int status : {1, 3}) {
        SCOPED_TRACE(status);
        // Without this the second round would begin at the count the first one left, skip the
        // leading 0 and never test the waiting step.
        polls_.clear();
        answers("GetVideoADPlayStatus", {0, status});
        auto* who = Requester::create();
        scene_->addChild(who);
        PlayVideoADCallBck* flow = PlayVideoADCallBck::CreateIAPCallBack();
        flow->setCallBack(who, &Requester::watched);
        flow->startPlayAD();
        EXPECT_TRUE(PlayVideoADCallBck::isPlaying());
        frames(3);
        EXPECT_EQ(who->statuses, std::vector<int>{status});
        EXPECT_FALSE(PlayVideoADCallBck::isPlaying());
        who->removeFromParent();
    }
    answers("GetVideoADPlayStatus", {0});
    auto* who = Requester::create();
    scene_->addChild(who);
    PlayVideoADCallBck* flow = PlayVideoADCallBck::CreateIAPCallBack();
    flow->setCallBack(who, &Requester::watched);
    flow->startPlayAD();
    EXPECT_TRUE(PlayVideoADCallBck::isPlayingFor(who));
    frames(2);
    // This message drops the flow, so the 1 that the host answers from here on must reach nobody.
    eng::NotificationCenter::getInstance()->postNotification(Msg::RemovePlayVideoADCallBckMsg);
    answers("GetVideoADPlayStatus", {1});
    frames(3);
    EXPECT_TRUE(who->statuses.empty());
    EXPECT_FALSE(PlayVideoADCallBck::isPlaying());
    EXPECT_FALSE(PlayVideoADCallBck::isPlayingFor(who));
}

}  // namespace
