/*
 * Shows a one-item offer and carries out its purchase. Pack size and price are read from the
 * configuration through offerValue, both for the labels and for the purchase, so what is drawn is
 * what is charged. pressBtn asks the rule for a changed save, applies it and reveals the reward on
 * top of the dialog. The owned count has one writer, waitRefreshItemsMsg, which init calls once by
 * hand and the message calls afterwards.
 */
#include "game/map/ScrollTenLvLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/ui/SaveChanges.h"
#include "game/data/GlobalData.h"
#include "game/rules/shop/ItemCatalog.h"
#include "game/rules/level/ItemRules.h"
#include "game/ui/MapText.h"
#include "game/rules/map/TenLvRules.h"
#include "game/ui/BaseButton.h"
#include "game/data/DocSchema.h"
#include "game/ui/Dialogs.h"

namespace {

// The one name used for the offer in the configuration, the count in the save and the catalogue
// lookup; the three have to agree on it.
constexpr char kItem[] = "scroll_tenLv";

eng::Dictionary* offer() {
    eng::Dictionary* items = GlobalData::Instance()->getConfigDic()->dictForKey(DocSchema::Config::items);
    return items ? items->dictForKey(kItem) : nullptr;
}

// A missing items table or a missing entry reads as 0, so the labels then say "X0" and "x0".
int offerValue(const char* key) {
    eng::Dictionary* o = offer();
    return o ? o->intForKey(key) : 0;
}

}  // namespace

// Without its panel picture init fails, the layer is released and the caller gets null.
ScrollTenLvLayer* ScrollTenLvLayer::create() {
    auto* p = new ScrollTenLvLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

bool ScrollTenLvLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    dimBackground();
    panel_ = eng::Sprite::create("shop2/scroll_tenLv_bg.png");
    if (!panel_) return false;
    const eng::Vec2 c = getScreenCenter();
    panel_->setPosition(c.x, c.y + 50);
    // The panel starts 50 above the centre and drops onto it in half a second with a bounce.
    panel_->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(0.5f, c)));
    addChild(panel_);
    setPanel(panel_);
    const float W = panel_->getContentSize().width, H = panel_->getContentSize().height;
    // The middle in the panel's own coordinates, unlike c, which is in the layer's. Children of
    // the panel are placed from this one.
    centre_ = eng::Vec2(W / 2, H / 2);

    if (eng::Sprite* glow = eng::Sprite::create("shop2/shop2_scroll_effect.png")) {
        glow->setPosition(centre_.x, centre_.y + 30);
        // A quarter turn each half second, repeated without end: one full turn takes 2 seconds.
        glow->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 90)));
        panel_->addChild(glow);
    }
    if (eng::Sprite* scroll = eng::Sprite::create("shop2/scroll_tenLv_bg_0.png")) {
        scroll->setPosition(centre_.x, centre_.y + 30);
        panel_->addChild(scroll);
    }
    if (auto* pack = eng::LabelBMFont::create("X" + std::to_string(offerValue("count")), "common2/common_font_3.fnt")) {
        pack->setPosition(centre_.x, centre_.y - 60);
        panel_->addChild(pack);
    }
    badge_ = eng::Sprite::create("shop2/shop2_item_buy_count_bg.png");
    if (badge_) {
        badge_->setPosition(centre_.x + 75, centre_.y + 103);
        // Hidden and without text until the count is known; waitRefreshItemsMsg decides on both.
        badge_->setVisible(false);
        panel_->addChild(badge_, 2);
        owned_ = eng::LabelBMFont::create("", "shop2/shop2_item_buy_count_font.fnt");
        if (owned_) {
            owned_->setPosition(badge_->getContentSize().width / 2, badge_->getContentSize().height / 2);
            badge_->addChild(owned_);
        }
    }

    if (BaseButton* close = BaseButton::create("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", false)) {
        close->setTouchPriority(-1);
        // The IDs are what pressBtn goes by: 0 closes, 1 buys. The default sound is off here
        // because pressBtn plays the closing sound itself.
        close->setID(0);
        close->setIsPlayDefaultEffect(false);
        close->setTouchEvent(this, &ScrollTenLvLayer::pressBtn);
        close->setPosition(W - 10, H - 10);
        panel_->addChild(close, 1);
    }
    if (BaseButton* buy = BaseButton::create("shop2/buy_btn.png", false)) {
        buy->setID(1);
        buy->setTouchPriority(-1);
        buy->setTouchEvent(this, &ScrollTenLvLayer::pressBtn);
        buy->setAnchorPoint(eng::Vec2(0.5f, 0));
        buy->setPosition(centre_.x, 8);
        panel_->addChild(buy, 1);
        // The price reads "<gem> x20" in the middle of the button, as on the pass-scroll dialog.
        const eng::Vec2 at(buy->getContentSize().width / 2, buy->getContentSize().height / 2 + 3);
        // The gem is anchored at its right edge and the price at its left edge, both at the same
        // point, so they meet there without overlapping however many digits the price has.
        if (eng::Sprite* gem = eng::Sprite::create("common2/gems.png")) {
            gem->setAnchorPoint(eng::Vec2(1, 0.5f));
            gem->setScale(0.8f);
            gem->setPosition(at);
            buy->addChild(gem);
        }
        if (auto* price = eng::LabelBMFont::create("x" + std::to_string(offerValue("price")),
                                                   "shop2/shop2_item_coount_font_0.fnt")) {
            price->setAnchorPoint(eng::Vec2(0, 0.5f));
            price->setPosition(at);
            buy->addChild(price);
        }
    }
    // Comes last because it needs the badge and its label to exist.
    waitRefreshItemsMsg(nullptr);
    return true;
}

// Listening begins when the dialog enters the scene and ends in onExit, which keeps the callback's
// plain pointer from outliving the dialog.
void ScrollTenLvLayer::onEnter() {
    BaseDialogLayer::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(this, [this](eng::Ref* o) { waitRefreshItemsMsg(o); },
                                                        Msg::RefreshItemsMsg);
}

void ScrollTenLvLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, Msg::RefreshItemsMsg);
    BaseDialogLayer::onExit();
}

void ScrollTenLvLayer::waitRefreshItemsMsg(eng::Ref*) {
    if (!owned_) return;
    const int n = ItemRules::getItemsCountByName(GlobalData::Instance()->saveDocument(), kItem);
    // 99 is written out and 100 becomes "99+", so the text never exceeds three characters for a
    // count of zero or more.
    owned_->setString(n > 99 ? "99+" : std::to_string(n));
    // The badge tells what the player already holds; with none there is nothing to tell.
    if (badge_) badge_->setVisible(n > 0);
}

std::string ScrollTenLvLayer::ownedText() const {
    return badge_ && badge_->isVisible() && owned_ ? owned_->getString() : "";
}

void ScrollTenLvLayer::pressBtn(BaseButton* button) {
    if (button->getID() == 0) {
        GameSound::playEffect("sound/close.mp3", false);
        // The parent may hold the last reference, so removeFromParent could free the dialog in the
        // middle of its own method. The extra reference keeps it alive until the return.
        eng::RefPtr<ScrollTenLvLayer> hold(this);
        removeFromParent();
        return;
    }
    if (button->getID() != 1) return;
    GlobalData* data = GlobalData::Instance();
    const int count = offerValue("count");
    // Works out the new save without storing it; nothing is spent until SaveChanges::apply below.
    const SaveChange bought = TenLvRules::buyScrolls(data->getDataJsonValue(), offerValue("price"), count);
    // An unchanged save is the sign that the purchase was refused, and the shop then opens on its
    // gems tab.
    if (!bought.changed) {
        Dialogs::open(DialogID::Shop, {.name = "gems", .shop = Dialogs::ShopMode::Replace});
        MapText::toast("alert2CH");
        return;
    }
    // Stored before the reveal is built, so the purchase stands even when the reveal cannot be
    // created.
    SaveChanges::apply(bought);
    auto* reward = eng::Dictionary::create();
    reward->setObject(eng::String::create(ItemCatalog::getItemsInfoByType(
                          data->getConfigValue(), ItemCatalog::getItemsTypeByName(kItem), "img")),
                      "img");
    reward->setObject(eng::Integer::create(count), "count");
    // The reveal takes a list of rewards, so the single pack is wrapped in an array of one entry
    // with its picture and count.
    auto* rewards = eng::Array::create();
    rewards->addObject(reward);
    if (ShowItemsGiftLayer* reveal = ShowItemsGiftLayer::create()) {
        reveal->showReward(rewards, this, false);
        addChild(reveal, 10);
    }
}
