/*
 * Offers a pack of scrolls for gems, with price and count taken from the configuration. init draws
 * the offer on the shared panel, and pressBtn sends the buy button to buy() and other buttons to
 * the base class. A purchase is saved first and revealed over the dialog afterwards; one that
 * fails for want of gems leads to the shop's gems tab. Leaving the stage posts the message that
 * lets the countdown run again.
 */
#include "game/shop/ScrollPassLvLayer.h"

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/MsgNames.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/data/DocSchema.h"
#include "game/data/GlobalData.h"
#include "game/rules/shop/ItemCatalog.h"
#include "game/core/JsonRead.h"
#include "game/ui/MapText.h"
#include "game/rules/shop/PurchaseRules.h"
#include "game/shop/ShopMainLayer.h"
#include "game/ui/BaseButton.h"
#include "game/ui/Localization.h"
#include "game/ui/SaveChanges.h"

namespace {

// One name serves as configuration entry, as the item credited by the purchase and as the key to
// the catalogue picture.
constexpr char kItem[] = "scroll_passLv";

struct Offer {
    int price = 0;
    int count = 0;
};

// Read anew on each call: init uses it for what is drawn, buy() for what is charged and credited.
Offer offer() {
    const Json::Value& cfg =
        JsonRead::member(JsonRead::member(GlobalData::Instance()->getConfigValue(), DocSchema::Config::items), kItem);
    return {JsonRead::intOf(JsonRead::member(cfg, "price")), JsonRead::intOf(JsonRead::member(cfg, "count"))};
}

// Falls back to an empty label when the font cannot be loaded, so callers can place the result
// without a null test.
eng::LabelBMFont* label(const std::string& text, const std::string& font) {
    eng::LabelBMFont* l = eng::LabelBMFont::create(text, font);
    return l ? l : eng::LabelBMFont::create();
}

}  // namespace

ScrollPassLvLayer::ScrollPassLvLayer() = default;

// Looks only at direct children of the running scene, so the dialog counts as open just when it
// was added there with kTag. ShopMainLayer asks this on closing, to decide whether to restart the
// countdown itself.
bool ScrollPassLvLayer::isOpen() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene && dynamic_cast<ScrollPassLvLayer*>(scene->getChildByTag(kTag)) != nullptr;
}

ScrollPassLvLayer::~ScrollPassLvLayer() = default;

// A time-up countdown under the dialog goes on when the dialog closes, not when the object is freed.
void ScrollPassLvLayer::onExit() {
    // Posts only if a notification centre already exists; none is created for the sake of this
    // message.
    if (auto* nc = eng::NotificationCenter::existing())
        nc->postNotification(Msg::ResumeMagicTimeMsg, eng::Bool::create(true));
    PurchaseDialogLayer::onExit();
}

ScrollPassLvLayer* ScrollPassLvLayer::create() {
    auto* p = new ScrollPassLvLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

bool ScrollPassLvLayer::init() {
    if (!initPanel("common2/common2_bg_3.png", eng::Size(460, 500))) return false;
    const Offer o = offer();
    place("shop2/scroll_passLv_title.png", bg_, eng::Vec2(c_.x, 2 * c_.y - 55), {0.5f, 0.5f}, 3);
    eng::Sprite* scroll = addScrollShowcase("shop2/scroll_passLv_text.png", "shop2/scroll_passLv_bg_0.png", 35);
    eng::LabelBMFont* count = label("X" + std::to_string(o.count), "common2/common_font_3.fnt");
    count->setPosition(scroll->getContentSize().width / 2, 10);
    scroll->addChild(count, 1);

    BaseButton* buy = addButton("shop2/shop2_btn_0.png", 1, bg_, eng::Vec2(c_.x, 5), {0.5f, 0});
    // Without its button the dialog still opens, showing the offer and the exit.
    if (!buy) return true;
    // The meeting point of gem and price: the picture ends here and the number starts here, 5
    // above the button's middle.
    const eng::Vec2 at(buy->getContentSize().width / 2, buy->getContentSize().height / 2 + 5);
    eng::Sprite* gems = place("common2/gems.png", buy, at, {1.f, 0.5f}, 1);
    gems->setScale(0.8f);
    eng::LabelBMFont* price = label("x" + std::to_string(o.price), "shop2/shop_gems_count_font.fnt");
    price->setAnchorPoint(eng::Vec2(0, 0.5f));
    price->setPosition(at);
    buy->addChild(price, 1);
    return true;
}

void ScrollPassLvLayer::pressBtn(BaseButton* button) {
    if (!button) return;
    if (button->getID() == 1)
        buy();
    else
        PurchaseDialogLayer::pressBtn(button);
}

// Nothing is shown as bought until the save has taken the change. The dialog stays where it is on
// each way out.
bool ScrollPassLvLayer::buy() {
    GlobalData* data = GlobalData::Instance();
    const Offer o = offer();
    const SaveChange change = PurchaseRules::buyWithGems(data->getDataJsonValue(), kItem, o.price, o.count);
    if (change.refused == "offer") {
        eng::log("error : no %s on sale", kItem);
        return false;
    }
    // Too few gems has no test of its own: the change is then not applied, and the player gets the
    // message and a fresh shop on the gems tab.
    if (!SaveChanges::apply(change)) {
        MapText::toast(Localization::getNation("alert2"));
        ShopMainLayer::openReplacing("gems");
        return false;
    }
    auto* reward = eng::Dictionary::create();
    reward->setObject(eng::String::create(ItemCatalog::getItemsInfoByType(
                          data->getConfigValue(), ItemCatalog::getItemsTypeByName(kItem), "img")),
                      "img");
    reward->setObject(eng::Integer::create(o.count), "count");
    auto* rewards = eng::Array::create();
    rewards->addObject(reward);
    // The scrolls are saved by now, so a reveal that cannot be made costs the player just the
    // picture, and the result is still true.
    if (ShowItemsGiftLayer* reveal = ShowItemsGiftLayer::create()) {
        reveal->showReward(rewards, this, false);
        addChild(reveal, 10);
    }
    return true;
}
