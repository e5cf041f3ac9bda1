#include "tests/map/MapFixture.h"

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/ui/TableView.h"
#include "game/app/GameApp.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/map/GameFrontLayer.h"
#include "game/map/ItemsLayer.h"
#include "game/ui/IAPCallBack.h"
#include "game/shop/ItemsInfoBar.h"
#include "game/shop/ScrollPassLvLayer.h"
#include "game/shop/ShopMainLayer.h"
#include "game/shop/ShopOffers.h"
#include "game/ui/AlertMsgLayer.h"
#include "game/ui/BaseButton.h"
#include "game/ui/RadioButton.h"
#include "game/core/RunState.h"
#include "host/desktop/DesktopHost.h"
#include "game/rules/shop/ItemCatalog.h"

namespace {

// Records the notifications a shop posts about itself.
class Listener : public eng::Node {
public:
    ENG_CREATE_FUNC(Listener)
    void listen(const char* name) {
        // A message without a payload is recorded as false, so the expected lists show false both
        // for that and for a real false.
        eng::NotificationCenter::getInstance()->addObserver(
            this, [this, name](eng::Ref* v) { heard.emplace_back(name, v ? eng::toBool(v) : false); }, name);
    }
    // The callbacks capture this node, so they have to be taken off before its memory goes.
    ~Listener() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    std::vector<std::pair<std::string, bool>> heard;
};

class ShopTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // Starting from zero lets a test compare the balance directly with the amount an offer
        // gives, without subtracting an earlier one.
        editSave([](Json::Value& s) {
            s["items"]["gems"] = 0;
            s["items"]["coin"] = 0;
            s["items"]["power"] = 3;
        });
    }

    // Opens the shop the way the currency bar does and waits for its list.
    ShopMainLayer* open(const std::string& tab) {
        ShopMainLayer* shop = ShopMainLayer::openSwitching(tab);
        // The list is not there in the frame that opens the shop, so a press or a row lookup made
        // earlier could miss it.
        frames(35);
        return shop;
    }
    // Counts direct children of the scene, which is where the shop is placed. Adding a bool gives
    // 1 for a shop and 0 for anything else.
    static int shopsOnScene(eng::Scene* scene) {
        int n = 0;
        for (eng::Node* c : scene->getChildren()) n += dynamic_cast<ShopMainLayer*>(c) != nullptr;
        return n;
    }
    // The row of the offer at `place` (0 = first) of the tab shown.
    ItemsInfoBar* row(ShopMainLayer* shop, unsigned place) {
        // The table numbers its rows from the bottom, so the place is counted back from the end:
        // with 5 cells, place 0 is cell 4 and place 1 is cell 3. The result is null when the cell
        // is out of sight or holds no offer.
        eng::TableView* t = shop->table();
        const unsigned cells = t->numberOfCells();
        eng::TableViewCell* cell = t->cellAtIndex(cells - 1 - place);
        return cell ? find<ItemsInfoBar>(cell) : nullptr;
    }
    bool toastShows(const std::string& key) {
        // A key without a text gives an empty string, which would match an empty label, so such a
        // key never counts as shown.
        const std::string text = MapText::get(key);
        for (eng::Node* c : scene_->getChildren())
            if (dynamic_cast<AlertMsgLayer*>(c) && !text.empty() && hasText(c, text)) return true;
        return false;
    }
    static bool hasText(eng::Node* n, const std::string& text);
    // The host answers purchases with `status`, and what was billed and reported is kept.
    void store(int status) {
        // The handlers capture this fixture and the given status, so a test calls this again to
        // change the answer, and clears the two lists itself when it runs several cases.
        auto& r = HostMethodRegistry::instance();
        r.add("DoBilling", "(Ljava/lang/String;DLjava/lang/String;)V", [this](const HostArgs& a) {
            billed.push_back(a);
            return 0;
        });
        // The flag is read at each poll, so a test can hold a purchase at 0, still waiting, and
        // let it finish later by setting the flag.
        r.add("GetBillingStatus", "()I", [this, status](const HostArgs&) { return billingAnswer ? status : 0; });
        // The four arguments are joined with spaces into one line, so that an expected event can
        // be written as plain text and whole lists compared.
        r.add("umengOnEventValue", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
              [this](const HostArgs& a) {
                  events.push_back(std::get<std::string>(a[0]) + " " + std::get<std::string>(a[1]) + " " +
                                   std::get<std::string>(a[2]) + " " + std::to_string(std::get<int>(a[3])));
                  return 0;
              });
    }
    ShowItemsGiftLayer* reveal() const { return find<ShowItemsGiftLayer>(); }

    std::vector<HostArgs> billed;
    std::vector<std::string> events;
    bool billingAnswer = true;
};

// Searches the node itself and then everything below it, stopping at the first label whose text is
// exactly equal.
bool ShopTest::hasText(eng::Node* n, const std::string& text) {
    if (auto* label = dynamic_cast<eng::LabelTTF*>(n); label && label->getString() == text) return true;
    for (eng::Node* c : n->getChildren())
        if (hasText(c, text)) return true;
    return false;
}

// Goes through the ways of opening the shop one after another, with a shop already open each time,
// and checks that one shop is left and shows the wanted tab.
TEST_F(ShopTest, OneShopAtMostOpenersSwitchOrReplaceIt) {
    auto* bar = ItemsLayer::create();
    scene_->addChild(bar, 1);
    bar->setVisible(true);
    GameApp::registerScreenProbes();  // the bar's "+" items are pressed by their tag
    frames(1);

    ShopMainLayer* first = open("power");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTag(), ShopMainLayer::kTag);
    EXPECT_EQ(ShopMainLayer::getInstance(), first);
    EXPECT_TRUE(ShopMainLayer::anyOpen());

    struct Case {
        const char* opener;
        std::function<void()> open;
        const char* tab;
        bool sameShop;
    };
    // The order matters, because each case starts from the shop and tab the one before it left.
    // Only the replacing opener may produce a new object; the others must switch the tab of the
    // shop that is there.
    const Case cases[] = {
        {"currency bar gems +", [&] { press("ItemsLayer", 8); }, "gems", true},
        {"currency bar coin +", [&] { press("ItemsLayer", 7); }, "coin", true},
        {"switching opener", [] { ShopMainLayer::openSwitching("power"); }, "power", true},
        {"replacing opener", [] { ShopMainLayer::openReplacing("coin"); }, "coin", false},
        {"currency bar power +", [&] { press("ItemsLayer", 9); }, "power", true},
    };
    ShopMainLayer* shop = first;
    // Holding the first shop keeps its memory from being reused, so a new shop cannot turn up at
    // the same address and pass for the old one. It also lets the test ask afterwards whether the
    // first shop is still running.
    eng::RefPtr<ShopMainLayer> keep(first);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        c.open();
        frames(35);
        ShopMainLayer* now = ShopMainLayer::findOpen();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now == shop, c.sameShop);
        EXPECT_EQ(now->getItemsName(), c.tab);
        EXPECT_EQ(shopsOnScene(scene_), 1);
        EXPECT_EQ(ShopMainLayer::getInstance(), now);
        EXPECT_TRUE(ShopMainLayer::anyOpen());
        // The list and the highlighted tab button are checked separately, since a switch could
        // change one and leave the other behind.
        EXPECT_EQ(now->offerIds(), ShopOffers::ids(c.tab));
        EXPECT_TRUE(now->tabButton(ShopOffers::tabButtonId(c.tab))->isShowingSelected());
        shop = now;
    }
    EXPECT_FALSE(first->isRunning());

    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kExit));
    EXPECT_EQ(ShopMainLayer::findOpen(), nullptr);
    EXPECT_EQ(ShopMainLayer::getInstance(), nullptr);
    EXPECT_FALSE(ShopMainLayer::anyOpen());
}

TEST_F(ShopTest, TheMapsShopButtonOpensTheGemsTabAndAStrayTaggedNodeIsReplaced) {
    checkedInToday();
    auto* map = GameFrontLayer::create();
    scene_->addChild(map);
    frames(2);
    // A plain node takes the shop's tag, so a lookup by tag finds something that is not a shop.
    // The opener must not treat it as one, and in the end the tag must belong to the real shop.
    scene_->addChild(eng::Node::create(), 0, ShopMainLayer::kTag);
    ASSERT_TRUE(press("GameFrontLayer", 4));
    ShopMainLayer* shop = ShopMainLayer::findOpen();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getItemsName(), "gems");
    EXPECT_EQ(scene_->getChildByTag(ShopMainLayer::kTag), shop);

    // The back key closes the shop and leaves the map where it is.
    int pageChanges = 0;
    auto* ears = eng::Node::create();
    scene_->addChild(ears);
    // Counts page changes, since the same back key could also have made the map leave its page.
    eng::NotificationCenter::getInstance()->addObserver(ears, [&](eng::Ref*) { ++pageChanges; }, Msg::ChangeLayerMsg);
    eng::Director::getInstance()->getKeypadDispatcher().dispatchBackClicked();
    frames(1);
    EXPECT_EQ(ShopMainLayer::findOpen(), nullptr);
    EXPECT_EQ(pageChanges, 0);
    eng::NotificationCenter::getInstance()->removeAllObservers(ears);
}

TEST_F(ShopTest, WhileAPurchaseWaitsTheBackKeyDoesNothingAndAfterTheGiveUpThePlayerIsToldItIsComing) {
    checkedInToday();
    RunState::current().pageID = 2;
    auto* map = GameFrontLayer::create();
    scene_->addChild(map);
    frames(2);
    store(1);
    // Every poll now answers 0, so the purchase stays undecided until the flag is set near the
    // end.
    billingAnswer = false;
    int pageChanges = 0, resumes = 0;
    auto* ears = eng::Node::create();
    scene_->addChild(ears);
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(ears, [&](eng::Ref*) { ++pageChanges; }, Msg::ChangeLayerMsg);
    // Adds 1 for a true payload and 0 for a false one, so the false posted when the shop opens is
    // not counted and any resume would be.
    nc->addObserver(ears, [&](eng::Ref* v) { resumes += eng::toBool(v); }, Msg::ResumeMagicTimeMsg);
    ASSERT_TRUE(press("GameFrontLayer", 4));
    frames(35);
    ShopMainLayer* shop = ShopMainLayer::findOpen();
    ASSERT_NE(shop, nullptr);
    const auto& ids = shop->offerIds();
    // Row buttons are tagged by position, not by offer id, so the position of offer "1" in the
    // tab's list is looked up first.
    const int place = static_cast<int>(std::find(ids.begin(), ids.end(), "1") - ids.begin());
    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kRowButtonBase + place));
    ASSERT_TRUE(scene_->getChildByTag(IAPCallBack::kTagLoading));
    // Several presses are tried, each with a frame of its own, so that a close put off to the next
    // frame would show too.
    for (int i = 0; i < 3; ++i) {
        eng::Director::getInstance()->getKeypadDispatcher().dispatchBackClicked();
        frames(1);
    }
    EXPECT_EQ(ShopMainLayer::findOpen(), shop);
    EXPECT_EQ(pageChanges, 0);
    EXPECT_EQ(resumes, 0);

    // A store that never answers: the overlay goes with the truth, not a failure.
    frames(60 * 60);
    // After a minute of frames the overlay is gone. The notice must be the one for a purchase
    // still on its way and not the failure text, because the store may yet confirm it.
    EXPECT_FALSE(scene_->getChildByTag(IAPCallBack::kTagLoading));
    EXPECT_TRUE(toastShows("shop_text3CH"));
    EXPECT_FALSE(toastShows("shop_text2CH"));
    // Lets the first notice disappear, so that finding the same text after the next press proves
    // that a new one was shown.
    frames(60 * 4);
    EXPECT_FALSE(toastShows("shop_text3CH"));
    // Another buy while that one is pending opens nothing and says why.
    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kRowButtonBase + place));
    // The second press must not reach the store, or the player could be charged twice.
    EXPECT_EQ(billed.size(), 1u);
    EXPECT_TRUE(toastShows("shop_text3CH"));
    frames(60 * 4);
    billingAnswer = true;
    frames(3);
    // The late answer is still credited, and once only: the balance began at 0 and now equals the
    // offer's amount.
    EXPECT_EQ(item("gems"), ShopOffers::offer("gems", "1")["num"].asInt());
    EXPECT_NE(reveal(), nullptr);
    nc->removeAllObservers(ears);
}

// Covers the short gap between crediting the coins and showing them. The shop closes inside that
// gap, and the reveal must then appear on the scene instead of being lost with the shop.
TEST_F(ShopTest, VideoCoinsCreditedAsTheShopClosesAreStillRevealedOnTheScene) {
    answer("GetVideoADStatus", "()I", 1);
    HostMethodRegistry::instance().add("PlayVideoAD", "()V", [](const HostArgs&) { return 0; });
    HostMethodRegistry::instance().add("GetVideoADPlayStatus", "()I", [](const HostArgs&) { return 1; });
    ShopMainLayer* shop = open("coin");
    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kFreeCoins));
    // Three frames are enough for the first poll to answer 1 and the coins to be credited, yet
    // well short of the delay before the reveal.
    frames(3);
    ASSERT_EQ(item("coin"), ShopOffers::videoCoins());
    ASSERT_EQ(reveal(), nullptr);  // the reveal follows 0.3 s later
    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kExit));
    EXPECT_EQ(ShopMainLayer::findOpen(), nullptr);
    (void)shop;
    // Thirty frames are half a second, which is past the delay of 0.3 seconds.
    frames(30);
    ASSERT_NE(reveal(), nullptr);
    EXPECT_EQ(reveal()->getParent(), scene_);
    EXPECT_EQ(reveal()->tiles()[0].count, ShopOffers::videoCoins());
}

// The list keeps five rows even when the tab has fewer offers, so the three offers here have to
// fill the upper rows and leave the lower two empty.
TEST_F(ShopTest, AFewOffersFillTheTopRowsOfFiveAndALoneAmountIsCentred) {
    ShopMainLayer* shop = open("power");
    ASSERT_EQ(shop->offerIds().size(), 3u);
    eng::TableView* table = shop->table();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->numberOfCells(), 5u);
    // Row 0 lies at the bottom of the list: the offers take rows 4, 3 and 2, in order.
    for (unsigned place = 0; place < 5; ++place) {
        // Places 0, 1 and 2 are cells 4, 3 and 2 and must hold the offers in order. Places 3 and 4
        // must have no offer bar, whether the cell is empty or not there at all.
        SCOPED_TRACE(place);
        eng::TableViewCell* cell = table->cellAtIndex(4 - place);  // null when scrolled out of sight
        ItemsInfoBar* bar = cell ? find<ItemsInfoBar>(cell) : nullptr;
        if (place >= 3) {
            EXPECT_EQ(bar, nullptr);
            continue;
        }
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->offerId(), shop->offerIds()[place]);
    }
    // Confirms the direction the loop above relies on: a higher index lies higher on the screen.
    EXPECT_GT(table->rowBottom(4), table->rowBottom(2));

    // Offer 1 has no bonus (num2 0): one line, centred; offer 2 shows both lines.
    ASSERT_EQ(ShopOffers::offer("power", "1")["num2"].asInt(), 0);
    ItemsInfoBar* lone = row(shop, 0);
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->bonusLine(), nullptr);
    ASSERT_NE(lone->amountLine(), nullptr);
    // A vertical anchor of one half together with half the row's height puts the middle of the
    // line on the middle of the row.
    EXPECT_FLOAT_EQ(lone->amountLine()->getAnchorPoint().y, 0.5f);
    EXPECT_FLOAT_EQ(lone->amountLine()->getPositionY(), ItemsInfoBar::kHeight / 2);
    ItemsInfoBar* both = row(shop, 1);
    ASSERT_NE(both->bonusLine(), nullptr);
    EXPECT_GT(both->amountLine()->getPositionY(), both->bonusLine()->getPositionY());
}

// Tests both sides of the limit with the same offer: one gem short must change nothing, and the
// exact price must succeed and leave 0.
TEST_F(ShopTest, PowerForExactlyItsPriceInGemsLeavesNoneAndTooFewSendsToTheGemsTab) {
    const int price = ShopOffers::offer("power", "1")["price"].asInt();
    const int num = ShopOffers::offer("power", "1")["num"].asInt();
    ShopMainLayer* shop = open("power");
    editSave([price](Json::Value& s) { s["items"]["gems"] = price - 1; });
    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kRowButtonBase + 0));
    EXPECT_EQ(item("gems"), price - 1);
    EXPECT_EQ(item("power"), 3);
    // Besides refusing, the shop moves to the tab where the missing gems can be bought, which is
    // why the test has to switch back before its second try.
    EXPECT_EQ(shop->getItemsName(), "gems");
    EXPECT_TRUE(toastShows("alert2CH"));
    EXPECT_EQ(reveal(), nullptr);

    // The notice is given time to go, and the tab is set again and its list rebuilt, before the
    // row is pressed once more.
    frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) + 2);
    shop->setItemsName("power");
    frames(35);
    editSave([price](Json::Value& s) { s["items"]["gems"] = price; });
    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kRowButtonBase + 0));
    EXPECT_EQ(item("gems"), 0);
    // The save starts with 3 power, so the result is 3 plus the offer's amount.
    EXPECT_EQ(item("power"), 3 + num);
    ASSERT_NE(reveal(), nullptr);
    // While the shop is open the reveal hangs on the shop itself; once the shop has closed it goes
    // to the scene, as other tests here check.
    EXPECT_EQ(reveal()->getParent(), shop);
    ASSERT_EQ(reveal()->tiles().size(), 1u);
    EXPECT_EQ(reveal()->tiles()[0].count, num);
}

// Runs one purchase for each final answer of the store and compares everything it leaves behind:
// the balance, the reported event, the reveal and the failure notice.
TEST_F(ShopTest, AMoneyOfferBoughtAddsItsAmountOnceAndReportsOneEvent) {
    const Json::Value& offer = ShopOffers::offer("gems", "1");
    const int price = offer["price"].asInt(), num = offer["num"].asInt();
    struct Case {
        int status;
        int gems;
        std::vector<std::string> events;
        bool revealed;
        bool failureToast;
    };
    // Status 1 credits the gems, reports one event and shows the reveal. Status 2 does nothing but
    // show the failure notice. Status 3 ends the purchase silently, with neither gems nor notice.
    const Case cases[] = {
        {1, num, {"BUY_EVENT gems gems_SUCCESS_" + std::to_string(price) + " 0"}, true, false},
        {2, 0, {}, false, true},
        {3, 0, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Each round starts from no gems and empty records, since the fixture lives through all
        // three cases.
        editSave([](Json::Value& s) { s["items"]["gems"] = 0; });
        billed.clear();
        events.clear();
        store(c.status);
        ShopMainLayer* shop = open("gems");
        const auto& ids = shop->offerIds();
        const unsigned place = static_cast<unsigned>(std::find(ids.begin(), ids.end(), "1") - ids.begin());
        ItemsInfoBar* bar = row(shop, place);
        ASSERT_NE(bar, nullptr);
        auto* label = dynamic_cast<eng::LabelBMFont*>(bar->buyButton()->getBtnName());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), ShopOffers::priceText(price));
        // The line above ties the label to the shared formatting function, and this one fixes the
        // format itself: a price of 5 would read $5.
        EXPECT_EQ(label->getString(), "$" + std::to_string(price));

        ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kRowButtonBase + static_cast<int>(place)));
        ASSERT_EQ(billed.size(), 1u);
        EXPECT_EQ(std::get<std::string>(billed[0][0]), offer["iap_str"].asString());
        EXPECT_DOUBLE_EQ(std::get<double>(billed[0][1]), price);
        EXPECT_EQ(std::get<std::string>(billed[0][2]), offer["iap_name"].asString());
        // The overlay swallows a second tap while the store works.
        ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kRowButtonBase + static_cast<int>(place)));
        frames(30);
        // Still one bill after two presses and half a second of frames.
        EXPECT_EQ(billed.size(), 1u);
        EXPECT_EQ(item("gems"), c.gems);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(reveal() != nullptr, c.revealed);
        if (c.revealed) {
            EXPECT_EQ(reveal()->getParent(), shop);
            EXPECT_EQ(reveal()->tiles()[0].count, num);
        }
        EXPECT_EQ(toastShows("shop_text2CH"), c.failureToast);
        EXPECT_EQ(scene_->getChildByTag(IAPCallBack::kTagLoading), nullptr);
        // The shop is closed and the notice given time to go, so that the next case does not find
        // this one's failure text.
        shop->removeFromParent();
        frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) + 2);
    }
}

// A paid purchase must not depend on the screen it was made from. Each case closes the shop while
// the store is still undecided, then lets the store confirm and checks the balance, the file and
// the reveal.
TEST_F(ShopTest, APurchaseConfirmedAfterTheShopClosedIsStillCreditedAndShownOnTheScene) {
    struct Case {
        const char* what;
        const char* tab;
        std::string offer;
        std::map<std::string, int> gained;
    };
    const Json::Value& gems1 = ShopOffers::offer("gems", "1");
    const Json::Value& bag = ShopOffers::giftBag(ShopOffers::offer("gems", "6")["key_name"].asString());
    std::map<std::string, int> bagGain;
    // A gift bag lists its contents by item type number, while the save keeps them by name, so
    // each number is translated through the catalog before it can be compared.
    for (const std::string& type : bag["reward"].getMemberNames()) {
        const std::string name =
            ItemCatalog::getItemsInfoByType(GlobalData::Instance()->getConfigValue(), std::stoi(type), "itemName");
        bagGain[name] = bag["reward"][type].asInt();
    }
    // With nothing in the bag the checks below would loop over no items and pass without testing
    // anything.
    ASSERT_FALSE(bagGain.empty());
    const Case cases[] = {
        {"gem offer", "gems", "1", {{"gems", gems1["num"].asInt()}}},
        {"gift bag", "gems", "6", bagGain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editSave([&c](Json::Value& s) {
            // The items to be gained start from 0, so that the final count is the gain itself.
            for (const auto& gained : c.gained) s["items"][gained.first] = 0;
        });
        store(1);
        billingAnswer = false;
        ShopMainLayer* shop = open(c.tab);
        const auto& ids = shop->offerIds();
        const int place = static_cast<int>(std::find(ids.begin(), ids.end(), c.offer) - ids.begin());
        ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kRowButtonBase + place));
        frames(5);
        // The store keeps the player waiting; a page change closes the shop meanwhile.
        shop->removeFromParent();
        // The shop is gone before the store answers, so whatever happens next cannot rely on it.
        frames(5);
        EXPECT_FALSE(ShopMainLayer::anyOpen());
        billingAnswer = true;
        frames(3);
        for (const auto& [name, count] : c.gained) EXPECT_EQ(item(name.c_str()), count) << name;
        // Dropping the loaded data makes the next lookup read the save again, so the second loop
        // proves that the goods were written out and not just held in memory.
        GlobalData::Clean();  // what the file on disk holds
        for (const auto& [name, count] : c.gained) EXPECT_EQ(item(name.c_str()), count) << name << " on disk";
        ASSERT_NE(reveal(), nullptr);
        EXPECT_EQ(reveal()->getParent(), scene_);
        // The reveal is closed through its button, so that the next case starts with none and
        // cannot mistake this one for its own.
        ASSERT_TRUE(press("ShowItemsGiftLayer", 0));
        frames(2);
        EXPECT_EQ(reveal(), nullptr);
    }
}

// First without a video, where the button has its other picture and a press brings only a notice,
// then with one, where the coins are paid once.
TEST_F(ShopTest, FreeCoinsNeedAVideoAndPayOnceWhenOneIsWatched) {
    ShopMainLayer* shop = open("coin");
    EXPECT_EQ(shop->freeButton()->getNormalImage(), "new/tmp/free_btn_2.png");
    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kFreeCoins));
    EXPECT_TRUE(toastShows("alert17"));
    shop->removeFromParent();
    frames(static_cast<int>(AlertMsgLayer::kToastSeconds * 60) + 2);

    int plays = 0, polls = 0;
    answer("GetVideoADStatus", "()I", 1);
    // The comma counts the call and then returns 0, so the count shows how many videos were really
    // started.
    HostMethodRegistry::instance().add("PlayVideoAD", "()V", [&](const HostArgs&) { return ++plays, 0; });
    // The first three polls answer 0 and the fourth and later ones 1, so the video is still
    // running when the button is pressed a second time.
    HostMethodRegistry::instance().add("GetVideoADPlayStatus", "()I", [&](const HostArgs&) { return ++polls > 3 ? 1 : 0; });
    shop = open("coin");
    EXPECT_EQ(shop->freeButton()->getNormalImage(), "new/tmp/free_btn_0.png");
    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kFreeCoins));
    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kFreeCoins));  // one video at a time
    frames(60);
    EXPECT_EQ(plays, 1);
    // The balance began at 0, so a payment made twice would show as double the amount.
    EXPECT_EQ(item("coin"), ShopOffers::videoCoins());
    ASSERT_NE(reveal(), nullptr);
    EXPECT_EQ(reveal()->getParent(), shop);
    EXPECT_EQ(shop->freeButton()->getNormalImage(), "new/tmp/free_btn_0.png");
}

TEST_F(ShopTest, OpeningAndClosingTellTheCountdownTheBarAndPendingVideos) {
    struct Case {
        int page;
        bool passScrollOpen;
        std::vector<std::pair<std::string, bool>> onClose;
    };
    // The page decides whether the currency bar is shown after closing: true on page 2, false on
    // page 4. With the pass-scroll dialog still open the shop does not resume the countdown,
    // because that dialog goes on holding it.
    const Case cases[] = {
        {2, false, {{Msg::ResumeMagicTimeMsg, true}, {Msg::ShowItemsLayerMsg, true}, {Msg::RemovePlayVideoADCallBckMsg, false}}},
        {4, false, {{Msg::ResumeMagicTimeMsg, true}, {Msg::ShowItemsLayerMsg, false}, {Msg::RemovePlayVideoADCallBckMsg, false}}},
        {4, true, {{Msg::ShowItemsLayerMsg, false}, {Msg::RemovePlayVideoADCallBckMsg, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        RunState::current().pageID = c.page;
        eng::RefPtr<ScrollPassLvLayer> passScroll;
        if (c.passScrollOpen) {
            passScroll = ScrollPassLvLayer::create();
            scene_->addChild(passScroll.get(), 0, ScrollPassLvLayer::kTag);
        }
        // The listener is added after the pass-scroll dialog, so messages that dialog posts as it
        // opens are not taken for the shop's.
        auto* ears = Listener::create();
        scene_->addChild(ears);
        for (const char* m : {Msg::ResumeMagicTimeMsg, Msg::ShowItemsLayerMsg, Msg::RemovePlayVideoADCallBckMsg})
            ears->listen(m);
        ShopMainLayer* shop = open("gems");
        const std::vector<std::pair<std::string, bool>> onOpen = {{Msg::ResumeMagicTimeMsg, false},
                                                                  {Msg::RemovePlayVideoADCallBckMsg, false}};
        // Whole lists are compared, so the order of the messages and the absence of others are
        // checked too.
        EXPECT_EQ(ears->heard, onOpen);
        // Cleared between opening and closing, so that the second comparison sees only what
        // closing posts.
        ears->heard.clear();
        ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kExit));
        EXPECT_EQ(ears->heard, c.onClose);
        (void)shop;
        // The listener goes before the pass-scroll dialog, and both go before the next case, which
        // needs a scene without either.
        ears->removeFromParent();
        if (passScroll) passScroll->removeFromParent();
        frames(1);
    }
}

// Uses the desktop host in place of the scripted answers. It has no store and no videos, so the
// free button has its unavailable picture and a purchase has to fail quickly instead of waiting.
TEST_F(ShopTest, WithoutAStoreTheDesktopFailsAPurchaseAtOnceAndOffersNoVideo) {
    DesktopHostConfig config;
    // Points the desktop host at the test's own directory.
    config.writableDir = dir_.string();
    DesktopHost::install(config);
    ShopMainLayer* shop = open("coin");
    EXPECT_EQ(shop->freeButton()->getNormalImage(), "new/tmp/free_btn_2.png");
    const auto& ids = shop->offerIds();
    const int place = static_cast<int>(std::find(ids.begin(), ids.end(), "1") - ids.begin());
    ASSERT_TRUE(press("ShopMainLayer", ShopMainLayer::kRowButtonBase + place));
    frames(2);
    // Two frames are enough for the failure to arrive: the overlay is gone, the purchase mark is
    // clear for another try, the notice is up and no coins were given.
    EXPECT_EQ(scene_->getChildByTag(IAPCallBack::kTagLoading), nullptr);
    EXPECT_FALSE(IAPCallBack::S_IsIAP);
    EXPECT_TRUE(toastShows("shop_text2CH"));
    EXPECT_EQ(item("coin"), 0);
    DesktopHost::uninstall();
}

}  // namespace
