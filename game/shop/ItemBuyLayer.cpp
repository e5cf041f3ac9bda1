/*
 * Sells one in-level item in three coin packages. The opener must call showInfo after create,
 * since that sets the item and builds the contents. A tap on a package carries its number through
 * pressBtn to buyItems, which asks PurchaseRules for the change, applies it, refreshes the owned
 * count and sends a picture of the item flying up. While on the stage the dialog also holds play
 * paused and keeps the currency bar showing, both through messages.
 */
#include "game/shop/ItemBuyLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/LabelFit.h"
#include "game/core/GameIds.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/core/Post.h"
#include "game/data/DocSchema.h"
#include "game/data/GlobalData.h"
#include "game/rules/level/ItemRules.h"
#include "game/core/JsonRead.h"
#include "game/ui/MapText.h"
#include "game/rules/shop/PurchaseRules.h"
#include "game/shop/ShopMainLayer.h"
#include "game/ui/BaseButton.h"
#include "game/ui/Localization.h"
#include "game/ui/SaveChanges.h"
#include "game/ui/StrExt.h"
#include "game/core/RunState.h"

namespace Key = DocSchema::Save;

namespace {

constexpr int kPageLevel = idOf(PageID::Level);

// Gives a reference into the loaded configuration, not a copy, so callers read from it at once and
// do not keep it.
const Json::Value& itemConfig(const std::string& item) {
    return JsonRead::member(JsonRead::member(GlobalData::Instance()->getConfigValue(), DocSchema::Config::items), item);
}

std::string configText(const std::string& item, const std::string& key) {
    return JsonRead::stringOf(JsonRead::member(itemConfig(item), key));
}

// Never hands back the null of a failed load, so callers can place and measure the label without a
// check; a missing font costs only the look.
eng::LabelBMFont* countLabel(const std::string& text, const std::string& font) {
    eng::LabelBMFont* label = eng::LabelBMFont::create(text, font);
    if (!label) {
        eng::log("error : missing font %s", font.c_str());
        label = eng::LabelBMFont::create();
    }
    return label;
}

}  // namespace

ItemBuyLayer::ItemBuyLayer() = default;

ItemBuyLayer::~ItemBuyLayer() = default;

ItemBuyLayer* ItemBuyLayer::create() {
    auto* p = new ItemBuyLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

// Only the empty panel is made here, because the item is not known until showInfo.
bool ItemBuyLayer::init() { return initPanel("common2/common2_bg_0.png"); }

// The currency bar shows the coins while the dialog is on the screen, and play waits meanwhile:
// from the moment it opens to the moment it closes, not whenever the object happens to be freed.
void ItemBuyLayer::onEnter() {
    PurchaseDialogLayer::onEnter();
    post(Msg::ShowItemsLayerMsg, eng::Bool::create(true));
    // The payload 0 pauses play and the 1 sent in onExit resumes it, so the two posts must stay
    // paired.
    post(Msg::PauseOrResumeMsg, eng::Integer::create(0));
    // Added after the post above, as the dialog needs to hear only what others say about the bar.
    eng::NotificationCenter::getInstance()->addObserver(this, &ItemBuyLayer::waitShowItemsLayerMsg,
                                                        Msg::ShowItemsLayerMsg);
}

void ItemBuyLayer::onExit() {
    // The observer must go before the post below: otherwise the dialog would hear its own request
    // to hide the bar and schedule it to come back.
    if (auto* nc = eng::NotificationCenter::existing()) nc->removeObserver(this, Msg::ShowItemsLayerMsg);
    // Only the level page has the bar hidden again; on other pages it is left showing.
    if (RunState::current().pageID == kPageLevel) post(Msg::ShowItemsLayerMsg, eng::Bool::create(false));
    post(Msg::PauseOrResumeMsg, eng::Integer::create(1));
    PurchaseDialogLayer::onExit();
}

void ItemBuyLayer::waitShowItemsLayerMsg(eng::Ref* shown) {
    // A shop closing over this dialog hides the currency bar, as it does on the level page; the
    // prices here still need the coins beside them, so the bar comes back on the next frame.
    if (!eng::toBool(shown)) scheduleOnce(&ItemBuyLayer::delayShowItemsBar, 0.f);
}

// This post reaches waitShowItemsLayerMsg as well, but that reacts only to a false payload, so the
// two do not chase each other.
void ItemBuyLayer::delayShowItemsBar(float) { post(Msg::ShowItemsLayerMsg, eng::Bool::create(true)); }

void ItemBuyLayer::showInfo(const std::string& itemName) {
    // Stored first because createBtnByInfo and showOwned below read the item from this field, not
    // from a parameter.
    itemName_ = itemName;
    place("shop2/shop2_item_bg.png", bg_, eng::Vec2(c_.x, c_.y + 85));
    // The picture's key in the configuration depends on the language, as does the key of the
    // description below.
    place(configText(itemName, Localization::getNation("titleImg")), bg_, eng::Vec2(c_.x, c_.y + 210), {0.5f, 0.5f},
          1);
    place(configText(itemName, "itemImg"), bg_, eng::Vec2(c_.x + 70, c_.y + 80), {0.5f, 0.5f}, 1);
    place("shop2/item_info_bg.png", bg_, eng::Vec2(c_.x, c_.y - 50));
    eng::LabelTTF* info = eng::LabelTTF::create(configText(itemName, Localization::getNation("info")), "", 20,
                                                eng::Size(320, 0), eng::TextAlignment::Center);
    info->setColor(eng::Color3B{93, 59, 51});
    info->setAnchorPoint(eng::Vec2(0, 0.5f));
    // Anchored at its left edge 160 left of centre, the 320-wide text block ends up centred on the
    // panel.
    info->setPosition(c_.x - 160, c_.y - 50);
    bg_->addChild(info, 1);
    // Offsets of -140, 0 and 140 put package 2 in the middle with 1 and 3 on either side.
    for (int i = 1; i <= 3; ++i) createBtnByInfo(i, eng::Vec2(c_.x + 140 * static_cast<float>(i - 2), c_.y - 175));
    // Created empty and filled by showOwned, so the first text and later refreshes are made in one
    // place.
    owned_ = addFooter("");
    showOwned();
}

void ItemBuyLayer::showOwned() {
    // There is no footer until showInfo has run.
    if (!owned_) return;
    owned_->setString(MapText::get("itemBuyText0") + std::to_string(ItemRules::getItemsCountByName(
                                                         GlobalData::Instance()->saveDocument(), itemName_)));
    // Fitted again after each change of text, since a longer count or translation may need a
    // smaller scale.
    eng::LabelFit::shrinkToFit(owned_, kFooterWidth);
}

std::string ItemBuyLayer::ownedText() const { return owned_ ? owned_->getString() : ""; }

void ItemBuyLayer::createBtnByInfo(int package, eng::Vec2 at) {
    eng::Sprite* panel = place("shop2/shop2_item_bg_0.png", bg_, at, {0.5f, 0.5f}, 1);
    const eng::Vec2 h(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
    const std::optional<PurchaseRules::Package> pack =
        PurchaseRules::package(GlobalData::Instance()->getConfigValue(), itemName_, package);
    // A package that is not on sale is still drawn, with "x0" for price and count, so the row
    // keeps its three panels; its button takes no taps.
    const PurchaseRules::Package shown = pack.value_or(PurchaseRules::Package{});

    // The package number doubles as the button's ID, which pressBtn hands to buyItems.
    if (BaseButton* buy = addButton("common2/common2_btn_0.png", package, panel, eng::Vec2(h.x, h.y - 35))) {
        // The whole package panel answers the tap, not only the price plate.
        buy->expansionTouchRect(-5, -10, 10, 95);
        if (!pack) buy->setIsTouch(false);
    }
    place("common2/coins_mini.png", panel, eng::Vec2(h.x, h.y - 20), {0.5f, 0.5f}, 3);
    eng::LabelBMFont* price = countLabel("x" + std::to_string(shown.coins), "common2/common_font_2.fnt");
    price->setPosition(h.x, h.y - 45);
    // Smaller than the font's own size, so four digits stay on the price plate under the coin.
    const float room = 2 * h.x - 16, wide = price->getContentSize().width;
    // On a panel 120 wide the room is 104: a price 160 wide is scaled to 0.65, while one 100 wide
    // would allow 1.04 and is held to 0.75. The test on `wide` avoids dividing by zero when the
    // label is empty.
    price->setScale(wide > 0 ? std::min(0.75f, room / wide) : 0.75f);
    panel->addChild(price, 3);
    place(configText(itemName_, "miniItemImg"), panel, eng::Vec2(h.x - 10, h.y + 43), {1.f, 0.5f}, 3);
    eng::LabelBMFont* counts = countLabel("x" + std::to_string(shown.counts), "shop2/shop2_item_coount_font_0.fnt");
    // The picture ends at h.x - 10 and the count starts at h.x - 5, so they keep a gap of 5
    // whatever their widths.
    counts->setAnchorPoint(eng::Vec2(0, 0.5f));
    counts->setPosition(h.x - 5, h.y + 43);
    panel->addChild(counts, 3);
}

void ItemBuyLayer::pressBtn(BaseButton* button) {
    if (!button) return;
    const int id = button->getID();
    // IDs 1 to 3 belong to the packages; any other button is left to the base class.
    if (id >= 1 && id <= 3)
        buyItems(id);
    else
        PurchaseDialogLayer::pressBtn(button);
}

bool ItemBuyLayer::buyItems(int package) {
    GlobalData* data = GlobalData::Instance();
    const Json::Value& config = data->getConfigValue();
    // The price and amount are worked out afresh from the configuration, not taken from what the
    // labels show.
    const SaveChange change = PurchaseRules::buyPackage(data->getDataJsonValue(), config, itemName_, package);
    if (change.refused == "package") {
        eng::log("error : no package %d of %s", package, itemName_.c_str());
        return false;
    }
    // Nothing was bought, so the sound, the store and the flying picture are all skipped, and the
    // shop is opened on "coin" instead.
    if (!change.changed) {
        ShopMainLayer::openReplacing("coin");
        MapText::toast(Localization::getNation("alert1"));
        return false;
    }
    GameSound::playEffect("sound/getmoney.mp3");
    SaveChanges::apply(change);
    // Must follow apply, because the count is read from the stored save and would otherwise be the
    // old one.
    showOwned();
    // The change holds the new save but not the amount bought, so the package is looked up again
    // for it.
    flyItems(itemName_, PurchaseRules::package(config, itemName_, package).value_or(PurchaseRules::Package{}).counts);
    return true;
}

void ItemBuyLayer::flyItems(const std::string& itemName, int counts) {
    eng::Sprite* item = place(StrExt::stringWithFormat("common2/%s_0.png", itemName.c_str()), bg_, eng::Vec2(c_.x, c_.y + 115), {0.5f, 0.5f}, 10);
    eng::LabelBMFont* label = countLabel("x" + std::to_string(counts), "shop2/shop_items_count_font.fnt");
    label->setAnchorPoint(eng::Vec2(0, 0.5f));
    // A child's position is measured from the picture's lower left corner, so the count starts at
    // its right edge, halfway up.
    label->setPosition(item->getContentSize().width, item->getContentSize().height / 2);
    item->addChild(label);
    // The count rides on the picture and fades with it.
    item->setCascadeOpacityEnabled(true);
    // The rise, fade and growth run together for one second, and only then does the picture remove
    // itself; without that last step each purchase would leave an invisible sprite on the panel.
    item->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(1.f, eng::Vec2(0, 200)), eng::FadeTo::create(1.f, 0),
                           eng::ScaleTo::create(1.f, 1.5f)),
        eng::RemoveSelf::create()));
}
