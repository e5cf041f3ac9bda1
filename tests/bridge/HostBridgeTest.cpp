/*
 * Checks how the game's calls to its host are routed: a HostBridge function looks up a handler in
 * the HostMethodRegistry by name and signature, passes its arguments on and hands back the result.
 * The tests register recording handlers, make the calls and compare what arrived, or register none
 * and check the fallback values. The registry is shared by the whole process, so the fixture
 * empties it before and after each of its tests.
 */
#include <gtest/gtest.h>

#include "game/bridge/HostBridge.h"
#include "game/bridge/HostMethodRegistry.h"

namespace {

// One call as a handler saw it, kept in order of arrival.
struct Recorded {
    std::string name;
    HostArgs args;
};

class HostBridgeTest : public ::testing::Test {
protected:
    // Cleared on both sides: before, so that no earlier handler answers, and after, because the
    // recorders hold a pointer to this fixture and must not outlive it.
    void SetUp() override { HostMethodRegistry::instance().clear(); }
    void TearDown() override { HostMethodRegistry::instance().clear(); }

    // Registers a recorder under the method's own name and signature.
    void record(HostMethod::Id m, int result = 0) {
        // The method is captured by value, since the handler is called after this function has
        // returned. The result given here is what the bridge should hand back.
        HostMethodRegistry::instance().add(m.name, m.signature, [this, m, result](const HostArgs& a) {
            calls.push_back({m.name, a});
            return result;
        });
    }
    std::vector<Recorded> calls;
};

// With an empty registry the calls must return quietly. Zero is the fallback for the getters,
// except the billing status.
TEST_F(HostBridgeTest, MissingMethodsAreSkippedAndReadZeroButBillingReadsFailure) {
    HostBridge::GoogleShowIcon(1, 2, 3, 4);
    HostBridge::DoBilling("id", 1.0, "name");
    HostBridge::GoogleExitGame();
    EXPECT_EQ(HostBridge::GetScreenWidth(), 0);
    EXPECT_EQ(HostBridge::GetScreenHeight(), 0);
    EXPECT_EQ(HostBridge::GetNativeTime(), 0);
    EXPECT_EQ(HostBridge::GoogleHasNative(), 0);
    EXPECT_EQ(HostBridge::GetVideoADStatus(), 0);
    EXPECT_EQ(HostBridge::GetVideoADPlayStatus(), 0);
    // Billing reads 2 without a host. Zero would not do as a fallback, since the test below treats
    // it as an answer a host can give.
    EXPECT_EQ(HostBridge::GetBillingStatus(), 2);
}

// Each getter is given its own number where it can be, so that two getters wired to each other's
// methods would show.
TEST_F(HostBridgeTest, EveryCallReachesItsMethodWithItsArguments) {
    using namespace HostMethod;
    for (Id m : {GoogleShowNative, GoogleShowNativeWithControl, GoogleHideNative, GoogleShowBanner,
                 GoogleRemoveBanner, GoogleShowIcon, GoogleHideIcon, GoogleShowInterstitial,
                 GoogleShowInterstitial2, GoogleShowMoreGame, PlayVideoAD, DoBilling, GoogleSetLevel,
                 GoogleUploadLB, GoogleLB, GoogleShare, GoogleLike, GoogleExitGame, umengOnEventValue})
        record(m);
    record(GetScreenWidth, 720);
    record(GetScreenHeight, 1280);
    record(GetNativeTime, 3);
    record(GoogleHasNative, 1);
    record(GetVideoADStatus, 1);
    record(GetVideoADPlayStatus, 5);
    record(GetBillingStatus, 0);

    EXPECT_EQ(HostBridge::GetScreenWidth(), 720);
    EXPECT_EQ(HostBridge::GetScreenHeight(), 1280);
    EXPECT_EQ(HostBridge::GetNativeTime(), 3);
    EXPECT_EQ(HostBridge::GoogleHasNative(), 1);
    EXPECT_EQ(HostBridge::GetVideoADStatus(), 1);
    EXPECT_EQ(HostBridge::GetVideoADPlayStatus(), 5);
    EXPECT_EQ(HostBridge::GetBillingStatus(), 0);
    // Drops the seven getter calls made above, so the list below starts at the first
    // GoogleShowNative.
    calls.clear();

    HostBridge::GoogleShowNative(1, 2, 3, 4);
    HostBridge::GoogleShowNativeWithControl(1, 2, 3, 4, 205);
    HostBridge::GoogleHideNative();
    HostBridge::GoogleShowBanner(0);
    HostBridge::GoogleRemoveBanner();
    HostBridge::GoogleShowIcon(5, 6, 7, 8);
    HostBridge::GoogleHideIcon();
    HostBridge::GoogleShowInterstitial(0, 0);
    HostBridge::GoogleShowInterstitial2(1, 2, 0);
    HostBridge::GoogleShowMoreGame();
    HostBridge::PlayVideoAD();
    HostBridge::DoBilling("gems_1", 0.99, "Gems");
    HostBridge::GoogleSetLevel(12);
    HostBridge::GoogleUploadLB(900, 1);
    HostBridge::GoogleLB();
    HostBridge::GoogleShare();
    HostBridge::GoogleLike();
    HostBridge::GoogleExitGame();
    HostBridge::umengOnEventValue("Levels", "star3", "7", 0);

    // Same order as the calls above. Most arguments within a call differ, so a swapped pair shows
    // up as a mismatch.
    const std::vector<Recorded> expected = {
        {"GoogleShowNative", {1, 2, 3, 4}},
        {"GoogleShowNativeWithControl", {1, 2, 3, 4, 205}},
        {"GoogleHideNative", {}},
        {"GoogleShowBanner", {0}},
        {"GoogleRemoveBanner", {}},
        {"GoogleShowIcon", {5, 6, 7, 8}},
        {"GoogleHideIcon", {}},
        {"GoogleShowInterstitial", {0, 0}},
        {"GoogleShowInterstitial2", {1, 2, 0}},
        {"GoogleShowMoreGame", {}},
        {"PlayVideoAD", {}},
        {"DoBilling", {std::string("gems_1"), 0.99, std::string("Gems")}},
        {"GoogleSetLevel", {12}},
        {"GoogleUploadLB", {900, 1}},
        {"GoogleLB", {}},
        {"GoogleShare", {}},
        {"GoogleLike", {}},
        {"GoogleExitGame", {}},
        {"umengOnEventValue", {std::string("Levels"), std::string("star3"), std::string("7"), 0}},
    };
    // Must stop the test on a difference, because the loop indexes both lists by the expected
    // size.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].name, expected[i].name);
        EXPECT_EQ(calls[i].args, expected[i].args) << expected[i].name;
    }
}

TEST_F(HostBridgeTest, LookupIsByNameAndSignature) {
    // A host whose method has another signature is, for the game, a host without it.
    auto& reg = HostMethodRegistry::instance();
    int hits = 0;
    // Registration succeeds, since "(II)V" is a valid signature. The bridge passes four integers,
    // so its lookup must miss this entry and leave hits at 0.
    ASSERT_TRUE(reg.add("GoogleShowIcon", "(II)V", [&hits](const HostArgs&) { return ++hits; }));
    // The name is right but the signature promises no result. Reading 99 below would mean the
    // lookup went by name alone.
    ASSERT_TRUE(reg.add("GetScreenWidth", "()V", [](const HostArgs&) { return 99; }));
    HostBridge::GoogleShowIcon(1, 2, 3, 4);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(HostBridge::GetScreenWidth(), 0);
    // Arguments that do not fit the signature are refused rather than passed on.
    EXPECT_FALSE(reg.call("GoogleShowIcon", "(II)V", {1.5, 2}).has_value());
    // 1.5 is a real where the signature asks for an integer. The count still at 0 shows that the
    // refusal came before the handler ran.
    EXPECT_EQ(hits, 0);
}

// A parsed signature gives one letter per argument and one for the result, with S for a string: a
// string, a double and a string become S, D, S. The failing cases lack a result, use an unknown
// letter, have text after the result, lack the opening bracket or lack the semicolon that ends a
// class name.
TEST(HostSignature, ParsesTheKindsTheBridgeUses) {
    struct Case {
        const char* sig;
        bool ok;
        std::vector<char> args;
        char result;
    };
    const Case cases[] = {
        {"()I", true, {}, 'I'},
        {"(IIII)V", true, {'I', 'I', 'I', 'I'}, 'V'},
        {"(Ljava/lang/String;DLjava/lang/String;)V", true, {'S', 'D', 'S'}, 'V'},
        {"()", false, {}, 0},
        {"(X)V", false, {}, 0},
        {"(I)Z", false, {}, 0},
        {"(I)VV", false, {}, 0},
        {"I)V", false, {}, 0},
        {"(Ljava/lang/String)V", false, {}, 0},
    };
    for (const Case& c : cases) {
        auto p = HostMethodRegistry::parseSignature(c.sig);
        EXPECT_EQ(p.ok, c.ok) << c.sig;
        // Arguments and result are compared for accepted signatures only; a refused one promises
        // nothing about them.
        if (c.ok) {
            EXPECT_EQ(p.args, c.args) << c.sig;
            EXPECT_EQ(p.result, c.result) << c.sig;
        }
    }
    // A signature that does not parse is refused at registration, so nothing is left behind in the
    // shared registry.
    EXPECT_FALSE(HostMethodRegistry::instance().add("Bad", "(Q)V", [](const HostArgs&) { return 0; }));
}

}  // namespace
