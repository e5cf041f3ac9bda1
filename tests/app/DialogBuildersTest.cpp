#include "tests/map/MapFixture.h"

#include "engine/math/Geometry.h"
#include "game/app/DialogBuilders.h"
#include "game/core/GameIds.h"
#include "game/core/NodeClass.h"
#include "game/rules/board/Grid.h"
#include "game/shop/ShopMainLayer.h"
#include "game/ui/Dialogs.h"

namespace {

class DialogBuildersTest : public MapFixture {};

constexpr int kNoTag = eng::Node::kInvalidTag;

}  // namespace

// What the app registers at start: each dialog is built as its own class, set up with what the
// opener handed over and put under the opener's parent at its z-order and tag.
TEST_F(DialogBuildersTest, EachDialogIsItsOwnClassPutWhereTheOpenerSaid) {
    RunState::current().guideTenLv = true;  // the challenge tour's last step is due
    const Grid grid;
    struct Case {
        DialogID id;
        const char* cls;
        int z;
        int tag;
        const char* name;
    };
    const Case cases[] = {
        {DialogID::DailyQuests, "DailyQuestLayer", 10, kNoTag, ""},
        {DialogID::CheckIn, "RewardLayer", 10, kNoTag, ""},  // a first start: day 1 waits
        {DialogID::LuckySpin, "LuckySpinLayer", 10, kNoTag, ""},
        {DialogID::BuffPower, "BuffPowerLayer", 10, kNoTag, ""},
        {DialogID::ItemBuy, "ItemBuyLayer", 3, kNoTag, "fire"},
        {DialogID::PassScroll, "ScrollPassLvLayer", 0, idOf(SceneTag::PassScroll), ""},
        {DialogID::NewPlayerTour, "NewPlayerGuideLayer", 2, kNoTag, ""},
        {DialogID::ItemsTour, "ItemsGuideLayer", 2, kNoTag, ""},
        {DialogID::BuffTour, "BuffGuideLayer", 20, idOf(SceneTag::BuffGuide), "buff_ovix"},
        {DialogID::LuckySpinTour, "LuckySpinGuideLayer", 20, idOf(SceneTag::FeatureGuide), ""},
        {DialogID::TenLevelTour, "TenLvGuideLayer", 20, idOf(SceneTag::FeatureGuide), ""},
        {DialogID::TenLevelTourEnd, "TenLvGuideLayer", 20, idOf(SceneTag::FeatureGuide), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        eng::Node* parent = eng::Node::create();
        scene_->addChild(parent);
        Dialogs::Args args{.parent = parent, .z = c.z, .tag = c.tag, .name = c.name, .grid = &grid};
        args.buttons = [](int) -> eng::Node* { return nullptr; };
        args.target = [] { return eng::Rect(100, 100, 300, 35); };
        eng::Node* dialog = Dialogs::open(c.id, args);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(NodeClass::nameOf(dialog), c.cls);
        EXPECT_EQ(dialog->getParent(), parent);
        EXPECT_EQ(dialog->getZOrder(), c.z);
        EXPECT_EQ(dialog->getTag(), c.tag);
        parent->removeFromParent();
        frames(1);
    }
}

// The gates of the dialogs that open only when due, and the openers' two ways with an open shop.
TEST_F(DialogBuildersTest, DueDialogsStayShutAndTheShopSwitchesOrIsReplaced) {
    checkedInToday();
    RunState::current().guideTenLv = false;
    const Dialogs::Args onScene{.parent = scene_, .z = 10};
    EXPECT_EQ(Dialogs::open(DialogID::CheckIn, onScene), nullptr);
    EXPECT_EQ(Dialogs::open(DialogID::TenLevelTourEnd, onScene), nullptr);

    EXPECT_FALSE(Dialogs::isOpen(DialogID::Shop));
    auto* coin = dynamic_cast<ShopMainLayer*>(
        Dialogs::open(DialogID::Shop, {.name = "coin", .shop = Dialogs::ShopMode::Replace}));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getParent(), scene_);
    EXPECT_EQ(coin->getTag(), idOf(SceneTag::Shop));
    EXPECT_EQ(coin->getItemsName(), "coin");
    EXPECT_TRUE(Dialogs::isOpen(DialogID::Shop));
    EXPECT_EQ(Dialogs::open(DialogID::Shop, {.name = "power", .shop = Dialogs::ShopMode::Switch}), coin);
    EXPECT_EQ(coin->getItemsName(), "power");
    auto* gems = dynamic_cast<ShopMainLayer*>(
        Dialogs::open(DialogID::Shop, {.name = "gems", .shop = Dialogs::ShopMode::Replace}));
    ASSERT_NE(gems, nullptr);
    EXPECT_NE(gems, coin);
    EXPECT_EQ(gems->getItemsName(), "gems");
    gems->removeFromParent();
    EXPECT_FALSE(Dialogs::isOpen(DialogID::Shop));

    EXPECT_FALSE(Dialogs::isOpen(DialogID::LuckySpin));
    ASSERT_NE(Dialogs::open(DialogID::LuckySpin, onScene), nullptr);
    EXPECT_TRUE(Dialogs::isOpen(DialogID::LuckySpin));
    EXPECT_FALSE(Dialogs::isBusy(DialogID::LuckySpin));  // it turns only when pressed
}

// A screen asking for a dialog nobody registered gets nothing, and no answer means "not open".
TEST_F(DialogBuildersTest, WithoutBuildersNothingOpens) {
    Dialogs::clear();
    EXPECT_EQ(Dialogs::open(DialogID::LuckySpin, {.parent = scene_, .z = 10}), nullptr);
    EXPECT_EQ(Dialogs::open(DialogID::Shop), nullptr);
    EXPECT_EQ(scene_->getChildren().size(), 0u);
    EXPECT_FALSE(Dialogs::isOpen(DialogID::Shop));
    EXPECT_FALSE(Dialogs::isBusy(DialogID::LuckySpin));
    DialogBuilders::registerAll();
}
