/*
 * Checks the dialogs that sell items in the middle of a level: what a purchase takes and gives,
 * what happens when the money runs out, and how play is held meanwhile. Messages are recorded with
 * their payloads in the order they are posted, and the tests compare those lists to prove that
 * each pause has its resume. Prices and counts are read from the game's configuration, and the
 * save is set from them so that the money runs out at a known point. When it does, the shop opens
 * above the dialog, and closing it hands control back to that dialog.
 */
#include "tests/level/LevelFixture.h"

#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/level/GameUILayer.h"
#include "game/level/MagicTimeLayer.h"
#include "game/shop/ItemBuyLayer.h"
#include "game/shop/ScrollPassLvLayer.h"
#include "game/shop/ShopMainLayer.h"
#include "game/ui/AlertMsgLayer.h"
#include "game/core/RunState.h"

namespace {

class PurchaseDialogsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        RunState::current().pageID = 4;
        // These messages are recorded in addition to those the base fixture provides. Each payload
        // is kept in a RefPtr, so it can still be read long after the post has returned.
        for (const char* name : {Msg::PauseOrResumeMsg, Msg::ShowItemsLayerMsg, Msg::ResumeMagicTimeMsg})
            eng::NotificationCenter::getInstance()->addObserver(
                extra.get(), [this, name](eng::Ref* o) { posts.push_back({name, eng::RefPtr<eng::Ref>(o)}); }, name);
    }
    void TearDown() override {
        // The callbacks write into this fixture's list, so they must be gone before the fixture is
        // torn down.
        eng::NotificationCenter::getInstance()->removeAllObservers(extra.get());
        LevelTest::TearDown();
    }
    // Looks at direct children only and keeps their order. An empty result therefore means that no
    // such layer hangs on this node itself, though one could still sit deeper.
    template <class T>
    static std::vector<T*> childrenOf(eng::Node* n) {
        std::vector<T*> out;
        for (eng::Node* child : n->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
        return out;
    }
    // Gives the payloads in posting order, so comparing the whole list checks the number of
    // messages as well as their values.
    std::vector<bool> bools(const char* name) const {
        std::vector<bool> out;
        for (eng::Ref* r : payloads(name)) out.push_back(eng::toBool(r));
        return out;
    }
    eng::RefPtr<eng::Node> extra{eng::Node::create()};
};

TEST_F(PurchaseDialogsTest, AnItemNoneOwnedOpensItsPackagesAndPackageTwoTakesExactlyItsCoins) {
    const Json::Value& pack = GlobalData::Instance()->getConfigValue()["items"]["refresh"]["2"];
    const int price = pack["coins"].asInt(), counts = pack["counts"].asInt();
    changeSave([&](Json::Value& v) {
        // The player gets exactly the price, so the purchase must succeed on the boundary and
        // leave 0 coins.
        v["items"]["coin"] = price;
        v["items"]["refresh"] = 0;
    });
    GameUILayer* hud = GameUILayer::create();
    page->addChild(hud);
    hud->setParameter(Grid(), nullptr);
    status(0);
    frames();
    hud->useItems(ItemID::Refresh);
    auto dialogs = childrenOf<ItemBuyLayer>(hud);
    ASSERT_EQ(dialogs.size(), 1u);
    ItemBuyLayer* buy = dialogs[0];
    EXPECT_EQ(buy->getZOrder(), 20);
    EXPECT_EQ(buy->itemName(), "refresh");
    EXPECT_TRUE(payloads(Msg::PropsMsg).empty());
    EXPECT_EQ(ints(Msg::PauseOrResumeMsg), std::vector<int>{0});
    EXPECT_EQ(bools(Msg::ShowItemsLayerMsg), std::vector<bool>{true});
    // The clock's ticks are remembered here and compared twice: after 40 frames with the dialog
    // open they must be unchanged, and after it closes they must have grown.
    const int ticks = hud->clock().ticks();
    frames(40);
    EXPECT_EQ(hud->clock().ticks(), ticks);  // play waits while the dialog is open

    BaseButton* second = findButton(buy, 2);
    ASSERT_NE(second, nullptr);
    tap(second);
    EXPECT_EQ(save()["items"]["coin"], 0);
    EXPECT_EQ(save()["items"]["refresh"], counts);
    EXPECT_EQ(payloads(Msg::RefreshItemsMsg).size(), 1u);
    auto* badge = static_cast<eng::Node*>(hud->itemButton(ItemID::Refresh)->getUserData());
    // The number on the item's badge is checked as well as the save, because the purchase has to
    // reach the level's display and not just the stored count.
    EXPECT_EQ(dynamic_cast<eng::LabelBMFont*>(badge->getChildByTag(1))->getString(), std::to_string(counts));
    // The bought item flies up off the panel and is gone after a second.
    const size_t panelChildren = buy->panel()->getChildrenCount();
    frames(62);
    // The count was taken after the purchase, with the flying item already on the panel, so
    // exactly one child fewer means that the item, and nothing else, has gone.
    EXPECT_EQ(buy->panel()->getChildrenCount(), panelChildren - 1);

    // Out of coins: nothing changes, the player is told so and a new shop opens on its coins.
    ShopMainLayer* gemsShop = ShopMainLayer::openSwitching("gems");
    // A shop is already open on another tab, so the failed purchase has to replace it rather than
    // merely find it. The checks below expect one shop, a different object, showing coins.
    ASSERT_NE(gemsShop, nullptr);
    const std::string before = GlobalData::Instance()->getSaveText();
    EXPECT_FALSE(buy->buyItems(1));
    EXPECT_EQ(GlobalData::Instance()->getSaveText(), before);
    EXPECT_FALSE(childrenOf<AlertMsgLayer>(scene).empty());
    ASSERT_EQ(childrenOf<ShopMainLayer>(scene).size(), 1u);
    ShopMainLayer* shop = ShopMainLayer::findOpen();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop, gemsShop);
    EXPECT_EQ(shop->getItemsName(), "coin");
    shop->removeFromParent();
    // The shop hides the currency bar as it closes on the level page; the dialog brings it back.
    EXPECT_FALSE(bools(Msg::ShowItemsLayerMsg).back());
    // The bar comes back a frame after the shop closes, not in the same call, which is why the
    // last payload is false before this frame and true after it.
    frames(1);
    EXPECT_TRUE(bools(Msg::ShowItemsLayerMsg).back());

    frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) + 2);  // the toast has gone
    tap(findButton(buy, 0));
    EXPECT_TRUE(childrenOf<ItemBuyLayer>(hud).empty());
    // One pause and one resume over the dialog's whole life: opening the shop in between must not
    // add another pair.
    EXPECT_EQ(ints(Msg::PauseOrResumeMsg), (std::vector<int>{0, 1}));
    EXPECT_FALSE(bools(Msg::ShowItemsLayerMsg).back());
    frames(2);
    EXPECT_GT(hud->clock().ticks(), ticks);
}

TEST_F(PurchaseDialogsTest, PassScrollsCanBeBoughtTwiceInARowWhileTheGemsLast) {
    const Json::Value& cfg = GlobalData::Instance()->getConfigValue()["items"]["scroll_passLv"];
    const int price = cfg["price"].asInt(), count = cfg["count"].asInt();
    changeSave([&](Json::Value& v) {
        // Enough for two purchases with one gem over. The first leaves price + 1, the second
        // leaves 1, and the third must then be refused.
        v["items"]["gems"] = 2 * price + 1;
        v["items"]["scroll_passLv"] = 0;
    });
    ScrollPassLvLayer* sell = ScrollPassLvLayer::create();
    scene->addChild(sell, 0, ScrollPassLvLayer::kTag);
    // The dialog is added under its own tag because the tests, and isOpen, look for it on the
    // scene while it is up.
    EXPECT_TRUE(ScrollPassLvLayer::isOpen());
    frames(40);
    BaseButton* buy = findButton(sell, 1);
    ASSERT_NE(buy, nullptr);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        tap(buy);
        EXPECT_EQ(save()["items"]["gems"], 2 * price + 1 - i * price);
        EXPECT_EQ(save()["items"]["scroll_passLv"], i * count);
        auto reveals = childrenOf<ShowItemsGiftLayer>(sell);
        // One reveal per purchase: the previous one was closed at the end of the last round, so a
        // second here would mean that a purchase was shown twice.
        ASSERT_EQ(reveals.size(), 1u);
        ASSERT_EQ(reveals[0]->tiles().size(), 1u);
        EXPECT_EQ(reveals[0]->tiles()[0].count, count);
        EXPECT_EQ(reveals[0]->getZOrder(), 10);
        frames(40);
        tap(findButton(reveals[0], 0));  // the reveal's OK; the dialog stays
        EXPECT_TRUE(childrenOf<ShowItemsGiftLayer>(sell).empty());
        ASSERT_EQ(scene->getChildByTag(ScrollPassLvLayer::kTag), sell);
    }
    const std::string before = GlobalData::Instance()->getSaveText();
    tap(buy);  // one gem left: the shop opens on its gems
    EXPECT_EQ(GlobalData::Instance()->getSaveText(), before);
    EXPECT_TRUE(childrenOf<ShowItemsGiftLayer>(sell).empty());
    EXPECT_FALSE(childrenOf<AlertMsgLayer>(scene).empty());
    ShopMainLayer* shop = ShopMainLayer::findOpen();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getItemsName(), "gems");
    // The shop holds a time-up countdown; closing it hands that on to this dialog.
    shop->removeFromParent();
    // False tells the countdown to stay held, because this dialog is still open. The true that
    // lets it run again comes only when the dialog itself closes, as the last check shows.
    EXPECT_EQ(bools(Msg::ResumeMagicTimeMsg), std::vector<bool>{false});

    frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) + 2);  // the toast has gone
    tap(findButton(sell, 0));
    EXPECT_EQ(scene->getChildByTag(ScrollPassLvLayer::kTag), nullptr);
    EXPECT_FALSE(ScrollPassLvLayer::isOpen());
    EXPECT_EQ(bools(Msg::ResumeMagicTimeMsg), (std::vector<bool>{false, true}));
}

}  // namespace

namespace {

// The buy dialog and the time-up offer hold play while they are on the screen: the pause comes
// when one opens and the resume when it closes, however long something else keeps the object.
TEST_F(PurchaseDialogsTest, DialogsPauseWhileOnScreenNotWhileTheObjectLives) {
    std::vector<eng::RefPtr<eng::Node>> dialogs;
    dialogs.emplace_back(ItemBuyLayer::create());
    dialogs.emplace_back(MagicTimeLayer::create());
    // Both kinds of dialog go through the same steps, and the recorded messages are cleared at the
    // start of each round so that one dialog's posts cannot count for the next.
    for (eng::RefPtr<eng::Node>& dialog : dialogs) {
        ASSERT_TRUE(dialog);
        posts.clear();
        frames();
        EXPECT_TRUE(ints(Msg::PauseOrResumeMsg).empty()) << "made but not shown yet";
        page->addChild(dialog.get(), 20);
        EXPECT_EQ(ints(Msg::PauseOrResumeMsg), std::vector<int>{0});
        dialog->removeFromParent();
        frames();
        EXPECT_EQ(ints(Msg::PauseOrResumeMsg), (std::vector<int>{0, 1})) << "closed while still held";
        posts.clear();
        // This drops the reference the test held, so a resume posted from a destructor would show
        // up here as an extra message.
        dialog = nullptr;
        frames();
        EXPECT_TRUE(ints(Msg::PauseOrResumeMsg).empty()) << "freeing it later changes nothing";
    }
}

}  // namespace
