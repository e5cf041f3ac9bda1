/*
 * Builds one row of the shop list and turns a tap on its buy button into a purchase. showInfo
 * keeps the tab and the offer id, then passes control to one of two builders, for a plain offer or
 * a gift bag. The builder attaches an id or key to the button, and the press handler reads it
 * back. A power row spends gems at once and shows the reward itself. The other offers and the gift
 * bags cost money: their handlers just post a notification, and ShopMainLayer, which listens for
 * it, runs the payment and credits the items.
 */
#include "game/shop/ItemsInfoBar.h"

#include "engine/actions/Actions.h"
#include "engine/anim/Animation.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"
#include "game/data/GlobalData.h"
#include "game/rules/shop/ItemCatalog.h"
#include "game/core/JsonRead.h"
#include "game/ui/MapText.h"
#include "game/rules/shop/PurchaseRules.h"
#include "game/ui/IAPCallBack.h"
#include "game/shop/ShopMainLayer.h"
#include "game/shop/ShopOffers.h"
#include "game/ui/BaseButton.h"
#include "game/ui/FrameAnimation.h"
#include "game/ui/NodeExt.h"
#include "game/ui/SaveChanges.h"

namespace Key = DocSchema::Save;

namespace {

constexpr const char* kAmountText = "shop2/shop_huode_text.png";
constexpr const char* kBonusText = "shop2/shop_zengsong_text.png";
constexpr const char* kAmountFont = "shop2/shop_gems_count_font.fnt";
constexpr const char* kBonusFont = "shop2/shop_gems_count_font_0.fnt";
constexpr const char* kPriceFont = "shop2/shop_font_1.fnt";
// The item type under which the catalogue is asked for the picture shown after a power purchase.
constexpr int kPowerType = 9;

// Walks up the parents from the row to the shop that contains it, and falls back to a shop open on
// the running scene. The result may be null; ShopMainLayer::showGrant then puts the reveal on the
// scene instead.
ShopMainLayer* shopHolding(eng::Node* node) {
    for (eng::Node* p = node; p; p = p->getParent())
        if (auto* shop = dynamic_cast<ShopMainLayer*>(p)) return shop;
    return ShopMainLayer::findOpen();
}

}  // namespace

// The bar has no picture of its own, so its size is set by hand. With the anchor at the lower left
// corner, the position a list cell gives it is that corner. The bar is autoreleased, so the caller
// has to add it to a parent to keep it.
ItemsInfoBar* ItemsInfoBar::create() {
    auto* bar = new ItemsInfoBar();
    bar->init();
    bar->setContentSize(eng::Size(kWidth, kHeight));
    bar->setAnchorPoint(eng::Vec2(0, 0));
    bar->autorelease();
    return bar;
}

// Meant for one call per bar: it adds children and removes none, so a second call would stack a
// second row over the first. The shop list makes a new bar each time it fills a cell.
void ItemsInfoBar::showInfo(const std::string& tab, const std::string& offerId, const eng::Rect& touchRect,
                            int buttonId) {
    tab_ = tab;
    offerId_ = offerId;
    bg_ = eng::Sprite::create("shop2/shop_bar_bg.png");
    if (bg_) {
        bg_->setPosition(kWidth / 2, kHeight / 2);
        addChild(bg_);
    }
    giftBag_ = ShopOffers::isGiftBagRow(ShopOffers::offer(tab_, offerId_));
    if (giftBag_)
        showGiftBag(touchRect, buttonId);
    else
        showOffer(touchRect, buttonId);
}

// Gives back a button that is not yet on any parent: the caller still sets its position, user
// object and handler and adds it. Null when the button cannot be made, so both builders test for
// it.
BaseButton* ItemsInfoBar::addBuyButton(const char* image, const eng::Rect& touchRect, int buttonId) {
    BaseButton* button = BaseButton::create(image, false);
    if (!button) return nullptr;
    button->setTouchPriority(-1);
    button->setID(buttonId);
    button->setXYTouch(25, 25);  // a drag of the list is not a purchase
    button->setTouchRect(touchRect);
    return button;
}

// The number is a child of the picture, so moving or re-anchoring the returned line carries both;
// showOffer relies on this when it centres a lone amount. The number starts 15 to the right of the
// picture: one 60 wide puts it at x 75. A missing font leaves the picture alone.
eng::Sprite* ItemsInfoBar::addLine(const char* picture, const char* font, int amount, eng::Vec2 anchor, eng::Vec2 at) {
    eng::Sprite* line = NodeExt::spriteOrEmpty(picture);
    line->setAnchorPoint(anchor);
    line->setPosition(at);
    addChild(line, 1);
    const eng::Size s = line->getContentSize();
    if (auto* label = eng::LabelBMFont::create("x" + std::to_string(amount), font)) {
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
        label->setPosition(s.width + 15, s.height / 2);
        line->addChild(label);
    }
    return line;
}

// Lays out an offer around the row's middle, (205, 43.5), with the button centred at x 330. A
// money price is written on the button as its name. A gem price is made of separate children of
// the row, at z 1 so that they draw over the button at z 0.
void ItemsInfoBar::showOffer(const eng::Rect& touchRect, int buttonId) {
    const Json::Value& offer = ShopOffers::offer(tab_, offerId_);
    const eng::Vec2 c(kWidth / 2, kHeight / 2);
    const bool power = tab_ == "power";
    const int price = JsonRead::intOf(offer["price"]);

    buyBtn_ = addBuyButton("shop2/shop2_btn_0.png", touchRect, buttonId);
    if (buyBtn_) {
        buyBtn_->setPosition(c.x + 125, c.y);
        // pressBtn finds the offer again through this id.
        buyBtn_->setUserObject(eng::String::create(offerId_));
        buyBtn_->setTouchEvent(this, &ItemsInfoBar::pressBtn);
        addChild(buyBtn_);
        if (!power) {
            if (auto* label = eng::LabelBMFont::create(ShopOffers::priceText(price), kPriceFont)) {
                buyBtn_->setBtnName(label);
                // Raised after setBtnName because the shift of 8 starts from the y the label has
                // once it is the button's name.
                label->setPositionY(label->getPositionY() + 8);
            }
        }
    }
    if (power) {
        if (eng::Sprite* gem = eng::Sprite::create("common2/gems_mini.png")) {
            // The gem ends at x 310 and the number begins at x 315, so the gap of 5 holds however
            // many digits the price has.
            gem->setAnchorPoint(eng::Vec2(1, 0.5f));
            gem->setPosition(c.x + 105, c.y + 3);
            addChild(gem, 1);
        }
        if (auto* label = eng::LabelBMFont::create("x" + std::to_string(price), kAmountFont)) {
            label->setAnchorPoint(eng::Vec2(0, 0.5f));
            label->setPosition(c.x + 110, c.y + 3);
            addChild(label, 1);
        }
    }

    if (eng::Sprite* picture = eng::Sprite::create(JsonRead::stringOf(offer["img"]))) {
        picture->setAnchorPoint(eng::Vec2(0, 0.5f));
        picture->setPosition(power ? 10 : 5, c.y);
        addChild(picture);
    }
    const float amountX = power ? 110 : 100, bonusX = power ? 100 : 90;
    // Anchored at its bottom edge 3 above the middle, while the bonus line hangs by its top edge 3
    // below it, which keeps the two 6 apart whatever their heights. num1 and num2 are read here
    // for display; the amount a purchase grants is `num`, read in pressBtn.
    amountLine_ = addLine(kAmountText, kAmountFont, JsonRead::intOf(offer["num1"]), eng::Vec2(0, 0),
                          eng::Vec2(amountX, c.y + 3));
    const int bonus = JsonRead::intOf(offer["num2"]);
    if (bonus != 0) {
        bonusLine_ = addLine(kBonusText, kBonusFont, bonus, eng::Vec2(0, 1), eng::Vec2(bonusX, c.y - 3));
    } else {
        // Without a bonus the amount stands alone, centred in the row.
        amountLine_->setAnchorPoint(eng::Vec2(0, 0.5f));
        amountLine_->setPosition(amountX, c.y);
    }
}

// The tab's row gives just the picture and, in key_name, the key of the bag. The price is looked
// up under that key in the bag's own record.
void ItemsInfoBar::showGiftBag(const eng::Rect& touchRect, int buttonId) {
    const Json::Value& row = ShopOffers::offer(tab_, offerId_);
    const std::string key = JsonRead::stringOf(row["key_name"]);
    const eng::Vec2 c(kWidth / 2, kHeight / 2);
    // The usual row background is made invisible, as the bag's picture fills the row.
    if (bg_) bg_->setOpacity(0);

    eng::Sprite* bag = NodeExt::spriteOrEmpty(JsonRead::stringOf(row["img"]));
    bag->setAnchorPoint(eng::Vec2(0, 1));
    bag->setPosition(0, kHeight - 3);
    addChild(bag);

    if (eng::Sprite* glow = eng::Sprite::create("giftbag/giftbag_effect_0.png")) {
        glow->setPosition(c.x, c.y - 10);
        addChild(glow, 1);
        eng::Animation* frames = FrameAnimation::createWithFile("giftbag/giftbag_effect_", 2, 0.3f);
        // A lone frame would give the loop nothing to alternate, so the glow then stays a still
        // picture.
        if (frames->frameCount() > 1) glow->runAction(eng::RepeatForever::create(eng::Animate::create(frames)));
    }

    buyBtn_ = addBuyButton("shop2/shop2_btn_1.png", touchRect, buttonId);
    if (!buyBtn_) return;
    const eng::Size bs = bag->getContentSize();
    // The button is a child of the bag, so its place is reckoned from the bag picture's size and
    // not from the row's.
    buyBtn_->setPosition(bs.width / 2 + 125, bs.height / 2 - 5);
    // Carries the bag's key, not the offer id, since pressGiftbagBtn posts this string as it is.
    buyBtn_->setUserObject(eng::String::create(key));
    buyBtn_->setTouchEvent(this, &ItemsInfoBar::pressGiftbagBtn);
    bag->addChild(buyBtn_, 2);
    const int price = JsonRead::intOf(ShopOffers::giftBag(key)["price"]);
    if (auto* label = eng::LabelBMFont::create(ShopOffers::priceText(price), kPriceFont)) {
        buyBtn_->setBtnName(label);
        label->setPositionY(label->getPositionY() + 8);
    }
}

// Looks the offer up again by the button's id and takes one of two ways: gems are spent here and
// now, while a money offer becomes a request for the shop.
void ItemsInfoBar::pressBtn(BaseButton* button) {
    const std::string id = eng::toString(button->getUserObject());
    const Json::Value& offer = ShopOffers::offer(tab_, id);
    // An id without an offer in the configuration makes the tap do nothing.
    if (!offer.isObject()) return;
    const int price = JsonRead::intOf(offer["price"]);
    const int num = JsonRead::intOf(offer["num"]);
    if (tab_ == "power") {
        GlobalData* data = GlobalData::Instance();
        const SaveChange change = PurchaseRules::buyWithGems(data->getDataJsonValue(), Key::power, price, num);
        // A shop already open is switched to its gems tab. That hides the list at once but
        // rebuilds it 0.51 s later, so this row outlives the handler running in it.
        if (change.refused == "gems") {
            ShopMainLayer::openSwitching("gems");
            MapText::toast("alert2CH");
            return;
        }
        // The reward below is shown only once the change has been applied to the save.
        if (!SaveChanges::apply(change)) return;
        auto* reward = eng::Dictionary::create();
        reward->setObject(
            eng::String::create(ItemCatalog::getItemsInfoByType(data->getConfigValue(), kPowerType, "img")),
            "img");
        reward->setObject(eng::Integer::create(num), "count");
        auto* rewards = eng::Array::create();
        rewards->addObject(reward);
        ShopMainLayer::showGrant(shopHolding(this), rewards);
        return;
    }
    auto* request = eng::Dictionary::create();
    // The field holding the store's product id is itself chosen at run time by
    // IAPStr::GetIAPStr().
    request->setObject(eng::String::create(JsonRead::stringOf(offer[IAPStr::GetIAPStr()])), "iapID");
    request->setObject(eng::Integer::create(price), "price");
    request->setObject(eng::Integer::create(num), "num");
    request->setObject(eng::String::create(tab_), "itemName");
    request->setObject(eng::String::create(JsonRead::stringOf(offer["iap_name"])), "iap_name");
    eng::NotificationCenter::getInstance()->postNotification(Msg::ShopIAPMsg, request);
}

void ItemsInfoBar::pressGiftbagBtn(BaseButton* button) {
    eng::NotificationCenter::getInstance()->postNotification(
        Msg::ShopGiftBagIAPMsg, eng::String::create(eng::toString(button->getUserObject())));
}
