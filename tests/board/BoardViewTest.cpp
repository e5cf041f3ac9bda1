/*
 * Opens small two-tile levels on a level page, posts the game's notifications, steps frames and
 * looks at the nodes that appear and leave. The fog test follows the waves through their times and
 * through a pause. The combo test checks the fever banners and the score font for each count, and
 * the effects test sends one message per action and watches the new child of the effects layer
 * until it is removed. Each test opens its level first, since the layers are found among that
 * page's children.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/level/BoardPage.h"

// The board's view on a level page: the fog, the combo's fever and score fonts, the tile effects.

TEST_F(BoardPage, FogWavesComeAndGoAndPauseDelaysThem) {
    // One wave over three cells: it shows 1 s after the start and lasts 0.5 s. The third cell,
    // (3,1), has no tile, yet it counts among the three clouds expected below.
    open("{\"(1,1)\": " + tile(1) + ", \"(2,1)\": " + tile(1) + "}",
         R"J("fog": {"type": 2, "fogID": [1], "1": {"info": {"createTime": 1.0, "lastTime": 0.5},
             "content": ["(1,1)", "(2,1)", "(3,1)"]}},)J");
    FogLayer* fog = nullptr;
    for (eng::Node* n : page_->getChildren())
        if (auto* f = dynamic_cast<FogLayer*>(n)) fog = f;
    ASSERT_NE(fog, nullptr);
    ASSERT_NE(fog->cloudNode(), nullptr);
    frames(65);  // the level started on the first frame: 1 s later the wave shows
    EXPECT_EQ(fog->cloudNode()->getChildrenCount(), 3u);
    frames(70);  // faded out after 0.5 s
    EXPECT_EQ(fog->cloudNode()->getChildrenCount(), 0u);
    eng::NotificationCenter::getInstance()->postNotification(Msg::PauseOrResumeMsg, eng::Integer::create(0));
    frames(60);  // the next wave (2 s after the first) would be up now, but waits while paused
    EXPECT_EQ(fog->cloudNode()->getChildrenCount(), 0u);
    eng::NotificationCenter::getInstance()->postNotification(Msg::PauseOrResumeMsg, eng::Integer::create(1));
    // The pause held the wave's clock. Counted at 60 frames a second, 135 frames had run before
    // the pause, so 60 more make 195, past the second wave's start at 3 s. Had the clock run on
    // through the pause it would stand at 255, and that wave would have come and gone.
    frames(60);
    EXPECT_EQ(fog->cloudNode()->getChildrenCount(), 3u);
}

TEST_F(BoardPage, FeverFollowsTheComboAndScoreFontsGrowWithIt) {
    open("{\"(1,1)\": " + tile(1) + ", \"(2,1)\": " + tile(1) + "}");
    GameEffectsLayer* effects = nullptr;
    for (eng::Node* n : page_->getChildren())
        if (auto* e = dynamic_cast<GameEffectsLayer*>(n)) effects = e;
    ASSERT_NE(effects, nullptr);
    auto combo = [](int n) {
        eng::NotificationCenter::getInstance()->postNotification(Msg::ComboCountMsg, eng::Integer::create(n));
    };
    // Fever begins at 10: 9 is off, 10 and 12 are on. The drop to 3 and the return to 10 check
    // that it ends and can start again.
    const struct { int combo; bool fever; } steps[] = {{9, false}, {10, true}, {12, true}, {3, false}, {10, true}};
    std::vector<eng::Node*> banners;
    // The two fever banners are told from the layer's other children by their z order of 2.
    for (eng::Node* n : effects->getChildren())
        if (n->getZOrder() == 2) banners.push_back(n);
    ASSERT_EQ(banners.size(), 2u);
    for (auto& s : steps) {
        combo(s.combo);
        EXPECT_EQ(effects->feverShown(), s.fever) << s.combo;
        // An idle banner plays no movement, so the part after the slash is empty.
        for (eng::Node* b : banners)
            EXPECT_EQ(playing(b), s.fever ? "ani_tenCombo2/ani_tenCombo2_0" : "ani_tenCombo2/") << s.combo;
    }
    const std::pair<int, const char*> fonts[] = {{0, "gameui2/combo_score_0.fnt"}, {3, "gameui2/combo_score_0.fnt"},
                                                 {4, "gameui2/combo_score_1.fnt"}, {5, "gameui2/combo_score_1.fnt"},
                                                 {6, "gameui2/combo_score_2.fnt"}};
    for (auto [n, font] : fonts) EXPECT_EQ(ShowScoreLayer::scoreFont(n), font) << n;
}

TEST_F(BoardPage, TileEffectsPlayAtTheCellAndLeaveWhenTheirMovementEnds) {
    open("{\"(1,1)\": " + tile(1) + ", \"(2,1)\": " + tile(1) + "}");
    GameEffectsLayer* effects = childOf<GameEffectsLayer>(page_);
    ASSERT_NE(effects, nullptr);
    const int gnp = page_->board().gnpOf({2, 1});
    const eng::Vec2 centre = page_->grid().GpToGCP(eng::Vec2(2, 1));
    // Posts one effect message and returns the child it added to the layer, or null when it added
    // none.
    auto effect = [&](LinkAction type, bool special) -> eng::Node* {
        // A copy of the children, taken before the post, so that the newcomer can be told from
        // effects already there.
        std::vector<eng::Node*> before = effects->getChildren();
        auto* d = eng::Dictionary::create();
        d->setObject(eng::Integer::create(idOf(type)), "type");
        d->setObject(eng::Integer::create(gnp), "gnp");
        // The key is left out for a plain effect rather than set to 0. It must keep this spelling:
        // it is what makes the two BonusPair effects below differ.
        if (special) d->setObject(eng::Integer::create(1), "specail");
        eng::NotificationCenter::getInstance()->postNotification(Msg::EffectMsg, d);
        for (eng::Node* n : effects->getChildren())
            if (std::find(before.begin(), before.end(), n) == before.end()) return n;
        return nullptr;
    };
    const struct { LinkAction type; bool special; const char* shows; } cases[] = {
        {LinkAction::Remove, false, "ani_remove/ani_remove_0"},
        {LinkAction::BonusPair, true, "ani_ovix_bomb/ani_ovix_bomb_0"},
        {LinkAction::Fire, false, "ani_meteor/ani_meteor_0"},
        {LinkAction::Bomb, false, "ani_chanzi/ani_chanzi_0"},
        {LinkAction::BreakIce, false, "ani_icebreak/ani_icebreak_0"},
        {LinkAction::SweepBomb, false, "ani_passlv_ani/ani_passlv_ani_0"},
        {LinkAction::OvixBuff, false, "ani_create_ovix/ani_create_ovix_0"},
        {LinkAction::EasyBuff, false, "ani_buff_easy/ani_buff_easy_0"},
    };
    for (auto& c : cases) {
        // The reference keeps the node alive once the layer drops it, so its parent can still be
        // asked for.
        eng::RefPtr<eng::Node> shown(effect(c.type, c.special));
        ASSERT_NE(shown.get(), nullptr) << c.shows;
        EXPECT_EQ(playing(shown.get()), c.shows);
        // The meteor is placed 30 left of and 70 below the cell's centre; the other effects sit on
        // the centre.
        eng::Vec2 at = c.type == LinkAction::Fire ? eng::Vec2(centre.x - 30, centre.y - 70) : centre;  // blocks scale 1
        EXPECT_EQ(shown->getPosition(), at) << c.shows;
        // Counts the frames until the effect leaves. The loop gives up at 600, so an effect that
        // stays fails the test instead of hanging it.
        int n = 0;
        while (shown->getParent() && n < 600) frames(1), ++n;
        EXPECT_EQ(shown->getParent(), nullptr) << c.shows << " still shown after " << n << " frames";
        EXPECT_GT(n, 1) << c.shows;  // it left on its movement's end, not at once
    }
    // A shell break and a hint show nothing.
    for (LinkAction type : {LinkAction::BreakShell, LinkAction::FindMark})
        EXPECT_EQ(effect(type, false), nullptr) << idOf(type);
    // A bonus pair without the buff: seventeen leaf frames of 0.1 s on a plain sprite.
    eng::RefPtr<eng::Node> leaves(effect(LinkAction::BonusPair, false));
    // The cast gives null for a missing node as well, so this also covers an effect that never
    // appeared.
    ASSERT_NE(dynamic_cast<eng::Sprite*>(leaves.get()), nullptr);
    EXPECT_EQ(leaves->getZOrder(), 1);
    // At 60 frames a second 95 frames are about 1.58 s, short of the 1.7 s the leaves take; the 15
    // after them bring it to about 1.83 s, past the end.
    frames(95);
    EXPECT_NE(leaves->getParent(), nullptr);
    frames(15);
    EXPECT_EQ(leaves->getParent(), nullptr);
}
