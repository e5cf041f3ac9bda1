/*
 * Runs the shop: a panel with three tabs, a list of offers and a button for free coins earned by a
 * video. The openers put one shop on the running scene, and each tab change schedules a new list
 * filled through the table callbacks. Rows post their money purchases as notifications; the shop
 * starts a store flow for each, and its callback credits the save before showing the reward. A
 * watched video pays in the same order. Entering the stage pauses a countdown below, and closed(),
 * run once on leaving, releases it and drops a pending video.
 */
#include "game/shop/ShopMainLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/GameIds.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/bridge/HostBridge.h"
#include "game/core/Post.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/data/DocSchema.h"
#include "game/data/GlobalData.h"
#include "game/rules/shop/ItemCatalog.h"
#include "game/core/JsonRead.h"
#include "game/ui/MapText.h"
#include "game/ui/IAPCallBack.h"
#include "game/shop/ItemsInfoBar.h"
#include "game/ui/PlayVideoADCallBck.h"
#include "game/shop/ScrollPassLvLayer.h"
#include "game/shop/ShopOffers.h"
#include "game/rules/shop/PurchaseRules.h"
#include "game/ui/BaseButton.h"
#include "game/ui/RadioButton.h"
#include "game/ui/SaveChanges.h"
#include "game/ui/RewardRecords.h"
#include "game/core/RunState.h"
#include "game/ui/NodeExt.h"

// Set by onEnter when empty. closed() and the destructor clear it only if it still points to the
// shop in question, so an old shop being freed late cannot wipe out a newer one.
ShopMainLayer* ShopMainLayer::m_instance = nullptr;

namespace {

constexpr int kLevelPage = idOf(PageID::Level);
// The item type of the free coins; their name in the save and their picture are both looked up by
// it.
constexpr int kCoinType = 7;

// The record a reveal reads for one reward. itemName is left out when empty, so a reader finds the
// key just where a name was given.
eng::Dictionary* rewardEntry(const std::string& img, int count, const std::string& itemName = "") {
    auto* d = eng::Dictionary::create();
    d->setObject(eng::String::create(img), "img");
    d->setObject(eng::Integer::create(count), "count");
    if (!itemName.empty()) d->setObject(eng::String::create(itemName), "itemName");
    return d;
}

// Adds `amount` to the saved count of every item named, in one save, and tells the currency bars;
// false when the save cannot be read (nothing is then written).
bool credit(const std::vector<std::pair<std::string, int>>& grants) {
    return SaveChanges::apply(PurchaseRules::credit(GlobalData::Instance()->getDataJsonValue(), grants));
}

// The catalogue is keyed by type, so the name is turned into a type first and the picture is then
// read by that.
std::string pictureOf(const std::string& itemName) {
    return ItemCatalog::getItemsInfoByType(GlobalData::Instance()->getConfigValue(),
                                           ItemCatalog::getItemsTypeByName(itemName), "img");
}

}  // namespace

// ---- openers -----------------------------------------------------------------------------------

ShopMainLayer* ShopMainLayer::findOpen() {
    // The cast guards against another kind of node under the same tag. Null when no scene runs or
    // no shop is on it.
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<ShopMainLayer*>(scene->getChildByTag(kTag)) : nullptr;
}

// Keeps an open shop and changes its tab, where openReplacing would throw it away and build a new
// one. A tab name the shop does not know leaves an open shop as it was.
ShopMainLayer* ShopMainLayer::openSwitching(const std::string& tab) {
    if (ShopMainLayer* open = findOpen()) {
        open->setItemsName(tab);
        return open;
    }
    return openReplacing(tab);
}

// Old shops go before the new one enters, and the order matters: a leaving shop may post that the
// countdown can run, and the entering one then posts that it must wait. The other way round, the
// countdown would run under the open shop.
ShopMainLayer* ShopMainLayer::openReplacing(const std::string& tab) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    while (eng::Node* old = scene->getChildByTag(kTag)) old->removeFromParent();
    ShopMainLayer* shop = create();
    if (!shop) return nullptr;
    shop->showInfo(tab);
    scene->addChild(shop, kZOrder, kTag);
    return shop;
}

// ---- life --------------------------------------------------------------------------------------

ShopMainLayer::ShopMainLayer() = default;

ShopMainLayer* ShopMainLayer::create() {
    auto* shop = new ShopMainLayer();
    if (!shop->init()) {
        // The shop is not in the autorelease pool yet, so a failed init has to release it
        // directly.
        shop->release();
        return nullptr;
    }
    shop->autorelease();
    return shop;
}

// A shop made but never shown was never open: nothing to tell anyone.
ShopMainLayer::~ShopMainLayer() {
    if (m_instance == this) m_instance = nullptr;
}

void ShopMainLayer::onEnter() {
    BaseDialogLayer::onEnter();
    if (!m_instance) m_instance = this;
    // A countdown under the shop waits for it, and a video still pending elsewhere is dropped.
    post(Msg::ResumeMagicTimeMsg, eng::Bool::create(false));
    post(Msg::RemovePlayVideoADCallBckMsg);
    auto* nc = eng::NotificationCenter::getInstance();
    // The two messages posted by the rows are heard only while the shop is on stage; onExit takes
    // both observers away again.
    nc->addObserver(this, [this](eng::Ref* o) { waitShopIAPMsg(o); }, Msg::ShopIAPMsg);
    nc->addObserver(this, [this](eng::Ref* o) { waitShopGiftBagIAPMsg(o); }, Msg::ShopGiftBagIAPMsg);
}

void ShopMainLayer::onExit() {
    auto* nc = eng::NotificationCenter::getInstance();
    nc->removeObserver(this, Msg::ShopIAPMsg);
    nc->removeObserver(this, Msg::ShopGiftBagIAPMsg);
    BaseDialogLayer::onExit();
    // The shop lives on the running scene for its whole life, so leaving it is closing. A
    // purchase still waiting for the store keeps the object, not the open shop.
    closed();
}

void ShopMainLayer::closed() {
    // Makes the messages below go out once per shop, however often closing is reported.
    if (closed_) return;
    closed_ = true;
    if (m_instance == this) m_instance = nullptr;
    // With the scroll dialog still open beneath, the countdown has to go on waiting; that dialog
    // posts the same message when it leaves.
    if (!ScrollPassLvLayer::isOpen()) post(Msg::ResumeMagicTimeMsg, eng::Bool::create(true));
    // The message carries false on the level page and true on other pages.
    post(Msg::ShowItemsLayerMsg, eng::Bool::create(RunState::current().pageID != kLevelPage));
    // A video started here holds a plain pointer to this shop as its target, so the flow is
    // dropped before the shop can be freed.
    post(Msg::RemovePlayVideoADCallBckMsg);
}

bool ShopMainLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    dimBackground();

    bg_ = NodeExt::spriteOrEmpty("common2/common2_bg_2.png");
    const eng::Vec2 centre = getScreenCenter();
    bg_->setPosition(centre.x, centre.y + 50);
    // The panel starts 50 above the centre and takes 0.5 s to land; changeBtnZorder waits a little
    // longer than this before the list is built.
    bg_->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(0.5f, centre)));
    addChild(bg_);
    // Half the panel's size. The children below are placed from it in the panel's own coordinates,
    // with 2 * c_ as the top right corner.
    c_ = eng::Vec2(bg_->getContentSize().width / 2, bg_->getContentSize().height / 2);

    if (eng::Sprite* title = eng::Sprite::create("shop2/shopTitle.png")) {
        title->setPosition(c_.x, 2 * c_.y - 50);
        bg_->addChild(title, 4);
    }
    if (BaseButton* exit = BaseButton::create("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", false)) {
        exit->setTouchPriority(-1);
        exit->setID(kExit);
        exit->setIsPlayDefaultEffect(false);
        exit->setPosition(2 * c_.x - 10, 2 * c_.y - 10);
        exit->setTouchEvent(this, &ShopMainLayer::pressBtn);
        bg_->addChild(exit, 5);
    }

    freePanel_ = NodeExt::spriteOrEmpty("new/tmp/shop_free_coin_bg.png");
    freePanel_->setPosition(c_.x, c_.y + 155);
    bg_->addChild(freePanel_, 2);
    const eng::Size ps = freePanel_->getContentSize();
    // Remembered because checkBtnFreeType makes the button anew and needs the same place each
    // time.
    freeBtnAt_ = eng::Vec2(ps.width - 8, ps.height / 2);
    if (eng::Sprite* badge = eng::Sprite::create("new/tmp/new_font_bg.png")) {
        badge->setPosition(40, 25);
        freePanel_->addChild(badge, 1);
        const eng::Size bs = badge->getContentSize();
        const std::string count = "X" + std::to_string(ShopOffers::videoCoins());
        if (auto* label = eng::LabelBMFont::create(count, "new/tmp/new_font.fnt")) {
            label->setPosition(bs.width / 2, bs.height / 2 + 2);
            badge->addChild(label);
        }
    }
    checkBtnFreeType();
    setKeypadEnabled(true);
    return true;
}

// The button's picture depends on whether the host has a video ready and is fixed when the button
// is made, so a change of state means a new button. Both kinds carry the same id and handler.
// Called from init and again after a video has been paid out.
void ShopMainLayer::checkBtnFreeType() {
    if (!freePanel_) return;
    if (freeBtn_) {
        freeBtn_->removeFromParent();
        freeBtn_ = nullptr;
    }
    freeBtn_ = HostBridge::GetVideoADStatus() == 1
                   ? BaseButton::create("new/tmp/free_btn_0.png", "new/tmp/free_btn_1.png", false)
                   : BaseButton::create("new/tmp/free_btn_2.png", false);
    if (!freeBtn_) return;
    freeBtn_->setID(kFreeCoins);
    freeBtn_->setAnchorPoint(eng::Vec2(1, 0.5f));
    freeBtn_->setPosition(freeBtnAt_);
    freeBtn_->setTouchPriority(-1);
    freeBtn_->setIsPlayDefaultEffect(false);
    freeBtn_->setTouchEvent(this, &ShopMainLayer::pressBtn);
    freePanel_->addChild(freeBtn_, 2);
}

// ---- tabs and the list -------------------------------------------------------------------------

void ShopMainLayer::showInfo(const std::string& tab) {
    // An unknown tab name falls back to gems here, while setItemsName ignores it. Meant for one
    // call per shop, since each call adds another frame to the panel.
    tab_ = ShopOffers::isTab(tab) ? tab : "gems";
    if (eng::Scale9Sprite* frame = eng::Scale9Sprite::create("shop2/shop2_bg_0.png")) {
        const eng::Size s = frame->getOriginalSize();
        frame->setPreferredSize(eng::Size(s.width, s.height + 20));
        frame->setPosition(c_.x, c_.y - 130);
        bg_->addChild(frame, 2);
    }
    changeBtnZorder();
}

void ShopMainLayer::setItemsName(const std::string& tab) {
    // Choosing the tab already shown must not tear down and reload its list.
    if (!ShopOffers::isTab(tab) || tab == tab_) return;
    tab_ = tab;
    changeBtnZorder();
}

// Brings the tab buttons and the list in line with tab_, which the callers set first. The buttons
// change at once, the list after a delay.
void ShopMainLayer::changeBtnZorder() {
    reAddAllRadioBtn();
    // The old list is just hidden here; showTableView removes it when the new one is due.
    if (table_) table_->setVisible(false);
    const int selected = ShopOffers::tabButtonId(tab_);
    for (int id = kTabGems; id <= kTabPower; ++id) {
        RadioButton* b = tabButton(id);
        if (!b) continue;
        // The frame lies at z 2, so the chosen tab at 3 stands in front of it and the others at 1
        // are tucked behind.
        b->getParent()->reorderChild(b, id == selected ? 3 : 1);
        if (id == selected) b->recoverBtnDisFrame();
    }
    // Restarts the wait, so several quick tab changes end in one reload, for the last tab chosen.
    unschedule(&ShopMainLayer::showTableView);
    // Just longer than the panel's drop of 0.5 s. Each row stores the list's rectangle on screen
    // when it is built, and one taken while the panel still moves would leave the buy buttons
    // reacting in the wrong place.
    scheduleOnce(&ShopMainLayer::showTableView, 0.51f);
}

void ShopMainLayer::reAddAllRadioBtn() {
    struct Tab {
        const char* normal;
        const char* selected;
        float dx;
    };
    static const Tab kTabs[3] = {{"shop2/gems_btn_1.png", "shop2/gems_btn_0.png", -135},
                                 {"shop2/coin_btn_1.png", "shop2/coin_btn_0.png", 0},
                                 {"shop2/power_btn_1.png", "shop2/power_btn_0.png", 135}};
    // Ids are counted up from kTabGems, so the order of kTabs has to match the ids of the gems,
    // coin and power tabs. An image that cannot be loaded leaves a null entry, which
    // changeBtnZorder skips.
    for (int i = 0; i < 3; ++i) {
        if (tabs_[i]) tabs_[i]->removeFromParent();
        tabs_[i] = RadioButton::create(kTabs[i].normal, kTabs[i].selected, false, kRadioGroup);
        if (!tabs_[i]) continue;
        tabs_[i]->setID(kTabGems + i);
        tabs_[i]->setAnchorPoint(eng::Vec2(0.5f, 1));
        tabs_[i]->setPosition(c_.x + kTabs[i].dx, 2 * c_.y - 232);
        tabs_[i]->setTouchPriority(-1);
        tabs_[i]->setTouchEvent(this, &ShopMainLayer::pressBtn);
        bg_->addChild(tabs_[i], 1);
    }
}

void ShopMainLayer::showTableView(float) {
    if (table_) {
        table_->removeFromParent();
        table_ = nullptr;
    }
    // Must be filled before the table is made, because the table's callbacks take both the number
    // of rows and their offers from ids_.
    ids_ = ShopOffers::ids(tab_);
    table_ = eng::TableView::create(this, eng::Size(410, 320));
    table_->setDelegate(this);
    // Half of the list's width of 410, which is also a row's width, so the list is centred on the
    // panel.
    table_->setPosition(c_.x - 205, 25);
    table_->setTouchPriority(-1);
    bg_->addChild(table_, 2);
    table_->reloadData();
}

unsigned ShopMainLayer::numberOfCellsInTableView(eng::TableView*) {
    // At least five rows, so a short tab has empty cells below its offers.
    return static_cast<unsigned>(std::max<std::size_t>(ids_.size(), 5));
}

eng::TableViewCell* ShopMainLayer::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A reused cell still holds the row it showed before.
    cell->removeAllChildren();
    const unsigned cells = numberOfCellsInTableView(table);
    // With three offers there are five cells: index 4 gives offer 0, index 2 gives offer 2, and
    // index 1 gives 3, which is past the end and stays empty. With seven offers, index 6 gives
    // offer 0 and index 0 gives offer 6.
    const unsigned offer = cells - 1 - idx;  // the first offer at the top, empty rows below
    if (offer < ids_.size()) {
        if (ItemsInfoBar* bar = ItemsInfoBar::create()) {
            bar->setPosition(0, 5);
            cell->addChild(bar);
            bar->showInfo(tab_, ids_[offer], table->viewRectInWorld(), kRowButtonBase + static_cast<int>(offer));
        }
    }
    return cell;
}

// ---- buttons -----------------------------------------------------------------------------------

void ShopMainLayer::pressBtn(BaseButton* button) {
    switch (button->getID()) {
        // Shares the back key's path, so the exit button too is held while a purchase waits for
        // the store.
        case kExit: keyBackClicked(); break;
        case kTabGems:
        case kTabCoin:
        case kTabPower: setItemsName(ShopOffers::tabOfButton(button->getID())); break;
        case kFreeCoins:
            GameSound::playEffect("sound/uibutton.mp3", false);
            // One video at a time, so one watched video pays once.
            if (PlayVideoADCallBck::isPlaying()) break;
            // Asked again at the tap, since the button's picture shows the state at the time it
            // was made.
            if (HostBridge::GetVideoADStatus() != 1) {
                MapText::toast("alert17");
                break;
            }
            if (PlayVideoADCallBck* flow = PlayVideoADCallBck::CreateIAPCallBack()) {
                // The callback has to be in place before the video starts, as the flow calls it
                // once and then removes itself.
                flow->setCallBack(this, &ShopMainLayer::playVideoADCallBck);
                flow->startPlayAD();
            }
            break;
        default: break;
    }
}

void ShopMainLayer::keyBackClicked() {
    // A purchase waiting for the store keeps the shop, and what stands under it, as they are.
    if (!isOpen() || IAPCallBack::isLoadingLayerUp()) return;
    // Leaving the scene gives up the scene's hold on the shop; this reference keeps it alive until
    // the handler is done.
    eng::RefPtr<ShopMainLayer> self(this);
    removeFromParent();
    GameSound::playEffect("sound/close.mp3", false);
}

// ---- money purchases ---------------------------------------------------------------------------

void ShopMainLayer::waitShopIAPMsg(eng::Ref* payload) {
    // Any payload that is not a dictionary is ignored. Nothing is credited in this method: it
    // starts the store flow, and iapCallBack does the rest.
    auto* offer = dynamic_cast<eng::Dictionary*>(payload);
    if (!offer) return;
    IAPCallBack* flow = IAPCallBack::CreateIAPCallBack();
    if (!flow) return;
    flow->setIAPCallBack(this, &ShopMainLayer::iapCallBack);
    flow->setIAPStr(offer->stringForKey("iapID"), offer->intForKey("price"), offer->stringForKey("iap_name"));
    // The flow carries its own record of the offer, which iapCallBack reads when the store
    // answers. The tab may have changed by then, so the item name is fixed now.
    auto* info = eng::Dictionary::create();
    info->setObject(eng::String::create(offer->stringForKey("iapID")), "iapID");
    info->setObject(eng::Integer::create(offer->intForKey("price")), "price");
    info->setObject(eng::Integer::create(offer->intForKey("num")), "num");
    info->setObject(eng::String::create(offer->stringForKey("iap_name")), "iap_name");
    info->setObject(eng::String::create(tab_), "itemName");
    flow->setUserObject(info);
    flow->startIAP();
}

// Status 1 is the one that credits anything. Status 2 shows a message, and other values end the
// purchase silently.
void ShopMainLayer::iapCallBack(IAPCallBack* flow) {
    auto* info = flow ? dynamic_cast<eng::Dictionary*>(flow->getUserObject()) : nullptr;
    if (!info) return;
    const int status = flow->getIAPStatus();
    if (status == 2) {
        MapText::toast("shop_text2CH");
        return;
    }
    if (status != 1) return;
    // Paid for: credited and saved whether or not the shop is still open.
    const std::string itemName = info->stringForKey("itemName");
    const int num = info->intForKey("num");
    const int price = info->intForKey("price");
    if (!credit({{itemName, num}})) eng::log("shop: could not read the save to credit %d %s", num, itemName.c_str());
    auto* rewards = eng::Array::create();
    rewards->addObject(rewardEntry(pictureOf(itemName), num));
    showGrant(this, rewards);
    // Run on the scene and not on the shop, so the delayed sound is heard even if the shop closes
    // within those 0.2 s.
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
        scene->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::CallFunc::create([] {
            GameSound::playEffect("sound/getmoney.mp3", false);
        })));
    HostBridge::umengOnEventValue("BUY_EVENT", itemName, itemName + "_SUCCESS_" + std::to_string(price), 0);
}

// The payload is just the bag's key, so price and product id come from the configuration here. The
// key travels on with the flow, and giftbagIAPCallBack uses it to look up the contents.
void ShopMainLayer::waitShopGiftBagIAPMsg(eng::Ref* payload) {
    const std::string key = eng::toString(payload);
    const Json::Value& bag = ShopOffers::giftBag(key);
    if (!bag.isObject()) {
        eng::log("shop: no gift bag '%s' in the configuration", key.c_str());
        return;
    }
    IAPCallBack* flow = IAPCallBack::CreateIAPCallBack();
    if (!flow) return;
    flow->setIAPCallBack(this, &ShopMainLayer::giftbagIAPCallBack);
    flow->setIAPStr(JsonRead::stringOf(bag[IAPStr::GetIAPStr()]), JsonRead::intOf(bag["price"]),
                    JsonRead::stringOf(bag["iap_name"]));
    flow->setUserObject(eng::String::create(key));
    flow->startIAP();
}

void ShopMainLayer::giftbagIAPCallBack(IAPCallBack* flow) {
    if (!flow) return;
    const int status = flow->getIAPStatus();
    if (status == 2) {
        MapText::toast("shop_text2CH");
        return;
    }
    if (status != 1) return;
    const std::string key = eng::toString(flow->getUserObject());
    GlobalData* data = GlobalData::Instance();
    const Json::Value& config = data->getConfigValue();
    const Json::Value& bag = JsonRead::member(JsonRead::member(config, DocSchema::Config::items), key);
    auto* granted = eng::Array::create();
    // Turns the bag's configured reward into records with name, picture and count. The loop below
    // splits them in two: names with counts for the save, pictures with counts for the reveal.
    RewardRecords::append(granted, config, JsonRead::member(bag, "reward"));
    std::vector<std::pair<std::string, int>> grants;
    auto* rewards = eng::Array::create();
    for (std::size_t i = 0; i < granted->count(); ++i) {
        auto* g = dynamic_cast<eng::Dictionary*>(granted->objectAtIndex(i));
        if (!g) continue;
        grants.emplace_back(g->stringForKey("itemName"), g->intForKey("count"));
        rewards->addObject(rewardEntry(g->stringForKey("img"), g->intForKey("count")));
    }
    // The whole bag goes into one call, so its items are saved together and not one by one.
    if (!credit(grants)) eng::log("shop: could not read the save to credit gift bag %s", key.c_str());
    GameSound::playEffect("sound/getmoney.mp3", false);
    showGrant(this, rewards);
}

// Shows rewards already granted and changes nothing in the save. They appear over the shop when it
// is given and open, otherwise directly on the running scene, so a reward that arrives after
// closing is still seen. With no scene running, nothing is shown.
void ShopMainLayer::showGrant(ShopMainLayer* shop, eng::Array* rewards) {
    ShowItemsGiftLayer* reveal = ShowItemsGiftLayer::create();
    if (!reveal) return;
    if (shop && shop->isOpen()) {
        reveal->showReward(rewards, shop, false);
        shop->addChild(reveal, kZReveal);
        return;
    }
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    reveal->showReward(rewards, scene, false);
    scene->addChild(reveal, kZReveal);
}

// ---- free coins --------------------------------------------------------------------------------

void ShopMainLayer::playVideoADCallBck(PlayVideoADCallBck* flow) {
    // A video that ended with any status but 1 pays nothing.
    if (!flow || flow->getPlayStatus() != 1) return;
    // The coins are the player's the moment the video is watched; only the reveal waits.
    videoCoins_ = ShopOffers::videoCoins();
    // The save is credited by item name, while the coins are known here by type, so the catalogue
    // supplies the name.
    const std::string name =
        ItemCatalog::getItemsInfoByType(GlobalData::Instance()->getConfigValue(), kCoinType, "itemName");
    if (!credit({{name, videoCoins_}})) eng::log("shop: could not read the save to credit %d %s", videoCoins_, name.c_str());
    // The delay runs on the scene, so a shop closed meanwhile still lets the player see the coins.
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // The delayed action holds this reference, so delayPostGift can still run on a shop closed
    // during the 0.3 s.
    eng::RefPtr<ShopMainLayer> self(this);
    scene->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f),
                                           eng::CallFunc::create([self] { self->delayPostGift(0); })));
}

// Shows the amount kept in videoCoins_ instead of asking for it again, so the player sees the
// number that was credited.
void ShopMainLayer::delayPostGift(float) {
    GlobalData* data = GlobalData::Instance();
    auto* rewards = eng::Array::create();
    rewards->addObject(
        rewardEntry(ItemCatalog::getItemsInfoByType(data->getConfigValue(), kCoinType, "img"), videoCoins_,
                    ItemCatalog::getItemsInfoByType(data->getConfigValue(), kCoinType, "itemName")));
    showGrant(this, rewards);
    post(Msg::RefreshItemsMsg);
    // A new button is made only for an open shop; it shows whether another video is ready.
    if (isOpen()) checkBtnFreeType();
}
