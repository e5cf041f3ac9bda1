/*
 * Builds a bar of three counts, each with a plus button, and keeps it in step with the save along
 * two paths. The counts are rewritten when RefreshItemsMsg arrives, while the countdown, the
 * icon's fill and the scroll display are worked out anew from the save and the clock on each
 * scheduled tick. The tick compares a saved stamp with the present time instead of adding up frame
 * times, so a pause between ticks is accounted for at the next one. Observers live from onEnter to
 * onExit, and placeBar needs the bg_ that init makes.
 */
#include "game/map/ItemsLayer.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/LabelFit.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/core/MsgNames.h"
#include "game/data/Data.h"
#include "game/data/DocSchema.h"
#include "game/data/GlobalData.h"
#include "game/rules/level/ItemRules.h"
#include "game/rules/map/PowerRules.h"
#include "game/ui/SaveChanges.h"
#include "game/ui/Dialogs.h"
#include "game/core/RunState.h"

namespace Key = DocSchema::Save;

namespace {

constexpr char kScrollAni[] = "front2/ani_scrollpower.ExportJson";
constexpr char kCdFont[] = "front2/power_cd_font.fnt";

// A darker look made from the same file: 166 of 255 on each channel is about 65 percent of full
// brightness. Gives null when the picture cannot be created.
eng::Sprite* tinted(const std::string& file) {
    eng::Sprite* s = eng::Sprite::create(file);
    if (s) s->setColor(eng::Color3B{166, 166, 166});
    return s;
}

// Hangs the label at z 3 of its parent, above the plates, which sit at z 1 of the bar. The result
// can be null, and members filled from here are checked before each use.
eng::LabelBMFont* label(const std::string& text, const std::string& font, eng::Node* parent, eng::Vec2 at) {
    eng::LabelBMFont* l = eng::LabelBMFont::create(text, font);
    if (l && parent) {
        l->setPosition(at);
        parent->addChild(l, 3);
    }
    return l;
}

// Room for each count between its icon and its "+" on the bar; longer numbers shrink into it.
constexpr float kPowerRoom = 56, kCoinRoom = 94, kGemsRoom = 60;
// Room for a countdown ("MAX", "ERROR", "12:34") on its plate.
constexpr float kPlateMargin = 14;

// The text goes in before the fit, because the room has to be compared with the new string's width
// and not with that of the old one.
void setFitted(eng::LabelBMFont* l, const std::string& text, float room) {
    if (!l) return;
    l->setString(text);
    eng::LabelFit::shrinkToFit(l, room);
}

// The width a countdown may take: a plate 100 wide leaves 100 - 14 = 86. Without a plate the room
// is 0.
float plateRoom(eng::Node* plate) { return plate ? plate->getContentSize().width - kPlateMargin : 0; }

// Takes null so that callers can pass parts whose picture was not created.
void show(eng::Node* n, bool on) {
    if (n) n->setVisible(on);
}

}  // namespace

std::string ItemsLayer::formatTime(int64_t seconds) { return PowerRules::formatCountdown(seconds); }

// A layer whose init fails is released here and the caller gets null.
ItemsLayer* ItemsLayer::create() {
    auto* p = new ItemsLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

ItemsLayer::~ItemsLayer() { eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kScrollAni); }

bool ItemsLayer::init() {
    // Registered ahead of the first early return, so the destructor's removal has its matching add
    // even when init fails. It must also come before Armature::create below, which looks the
    // animation up by name.
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kScrollAni);
    if (!eng::Layer::init()) return false;

    bg_ = eng::Sprite::create("front2/items_bg_0.png");
    if (!bg_) return false;
    // Drawn at its design size along the top edge: a wide window centres it rather than
    // blowing it up.
    bg_->setAnchorPoint(eng::Vec2(0.5f, 1.f));
    // The anchor has to be set first: placeBar hands over the middle of the top edge, which fits
    // only an anchor of (0.5, 1).
    placeBar();
    addChild(bg_);

    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    menu_->setTouchPriority(kMenuPriority);
    bg_->addChild(menu_, 2);
    struct Plus {
        const char* tab;
        float x;
        int tag;
    };
    // Filled in the order of pluses: 0 is power, 1 coin, 2 gems. The icons further down are hung
    // on these buttons by that index, so the two orders must change together.
    eng::MenuItemSprite* items[3] = {};
    // Tagged with the item type of their currency, so scripts can press them.
    const Plus pluses[3] = {{"power", 170, 9}, {"coin", 396, 7}, {"gems", 600, 8}};
    for (int i = 0; i < 3; ++i) {
        auto* item = eng::MenuItemSprite::create(eng::Sprite::create("front2/item_buy_btn.png"),
                                                 tinted("front2/item_buy_btn.png"),
                                                 [this](eng::Ref* s) { pressMenuBtn(s); });
        // The tab name travels with the button; pressMenuBtn reads it back to choose the shop's
        // tab, so one callback serves the three buttons.
        item->setUserObject(eng::String::create(pluses[i].tab));
        item->setPosition(pluses[i].x, 62);
        item->setTag(pluses[i].tag);
        menu_->addChild(item);
        items[i] = item;
    }

    // The refill plate and the scroll plate share nearly the same place, and showScrollPower shows
    // one of them at a time. Each countdown is a child of its plate and so is hidden along with
    // it.
    cdPlate_ = eng::Sprite::create("front2/power_cd_bg.png");
    if (cdPlate_) {
        cdPlate_->setPosition(120, 13);
        bg_->addChild(cdPlate_, 1);
        const eng::Size s = cdPlate_->getContentSize();
        cdLabel_ = label("00:00", kCdFont, cdPlate_, eng::Vec2(s.width / 2, s.height / 2 - 5));
    }
    scrollPlate_ = eng::Sprite::create("front2/scrollpower_cd_bg.png");
    if (scrollPlate_) {
        scrollPlate_->setPosition(120, 5);
        bg_->addChild(scrollPlate_, 1);
        const eng::Size s = scrollPlate_->getContentSize();
        scrollLabel_ = label("00:00", "front2/scrollpower_cd_font.fnt", scrollPlate_,
                             eng::Vec2(s.width / 2 + 5, s.height / 2));
    }
    eng::Dictionary* owned = GlobalData::Instance()->getDataJsonDic()->dictForKey(Key::items);
    // A save without an items entry reads as 0 for each currency rather than failing.
    auto count = [owned](const char* k) { return std::to_string(owned ? owned->intForKey(k) : 0); };
    powerLabel_ = label(count("power"), kCdFont, bg_, eng::Vec2(112, 62));
    scrollBadge_ = eng::Sprite::create("front2/scrollpower_bg_0.png");
    if (scrollBadge_) {
        scrollBadge_->setPosition(112, 62);
        bg_->addChild(scrollBadge_, 3);
    }
    coinLabel_ = label(count("coin"), kCdFont, bg_, eng::Vec2(316, 62));
    gemsLabel_ = label(count("gems"), kCdFont, bg_, eng::Vec2(540, 62));
    // The labels already hold these texts; setting them again through setFitted is what shrinks
    // long numbers from the start, before the first refresh message.
    setFitted(powerLabel_, count("power"), kPowerRoom);
    setFitted(coinLabel_, count("coin"), kCoinRoom);
    setFitted(gemsLabel_, count("gems"), kGemsRoom);

    // Icons are children of their plus button, in its coordinates, so a negative dx puts them to
    // the left of it, on the far side of the count.
    auto icon = [](eng::Node* item, const char* file, float dx) {
        if (eng::Sprite* s = eng::Sprite::create(file)) {
            s->setPosition(dx, item->getContentSize().height / 2);
            item->addChild(s);
        }
    };
    icon(items[2], "common2/gems.png", -95);
    icon(items[1], "common2/coins.png", -130);

    // One point for both the power icon and the scroll animation, so that one takes the other's
    // place exactly when showScrollPower swaps them.
    const eng::Vec2 powerAt(-90, items[0]->getContentSize().height / 2);
    powerIcon_ = eng::Node::create();
    powerIcon_->setPosition(powerAt);
    items[0]->addChild(powerIcon_);
    // Back, fill and front are added in drawing order: the fill has to lie between the other two
    // for the level to show inside the icon.
    if (eng::Sprite* back = eng::Sprite::create("common2/power_0.png")) powerIcon_->addChild(back);
    if (eng::Sprite* fill = eng::Sprite::create("common2/power_1.png")) {
        powerFill_ = eng::ProgressTimer::create(fill);
        powerFill_->setType(eng::ProgressTimer::Type::Bar);
        // A midpoint at the bottom with a change rate of (0, 1) makes the bar grow upwards at full
        // width: at 40 percent the lower two fifths of the picture show. It stands at 100 until
        // the first tick sets the real value.
        powerFill_->setMidpoint(eng::Vec2(0, 0));
        powerFill_->setBarChangeRate(eng::Vec2(0, 1));
        powerFill_->setPercentage(100);
        powerIcon_->addChild(powerFill_);
    }
    if (eng::Sprite* front = eng::Sprite::create("common2/power_2.png")) powerIcon_->addChild(front);
    if (eng::Armature* ani = eng::Armature::create("ani_scrollpower")) {
        ani->setPosition(powerAt);
        ani->getAnimation()->play("ani_scrollpower_0");
        items[0]->addChild(ani);
        scrollIcon_ = ani;
    }
    // Both displays start out visible; this call settles which one shows before the first tick.
    showScrollPower();
    schedule(&ItemsLayer::scheduCheckCountDown);
    return true;
}

// Four observers are added here and the same four are removed in onExit. A new one has to go into
// both, since the callbacks hold a plain pointer to this layer.
void ItemsLayer::onEnter() {
    eng::Layer::onEnter();
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, [this](eng::Ref* o) { waitShowItemsLayerMsg(o); }, Msg::ShowItemsLayerMsg);
    nc->addObserver(this, [this](eng::Ref* o) { waitRefreshItemsMsg(o); }, Msg::RefreshItemsMsg);
    nc->addObserver(this, [this](eng::Ref* o) { waitUseScrollPowerMsg(o); }, Msg::UseScrollPowerMsg);
    nc->addObserver(this, [this](eng::Ref*) { placeBar(); }, eng::Director::kVisibleAreaChanged);
}

void ItemsLayer::placeBar() {
    auto* director = eng::Director::getInstance();
    const eng::Size vs = director->getVisibleSize();
    const eng::Vec2 vo = director->getVisibleOrigin();
    // The origin is added because the visible area need not start at zero: with origin (0, 40) and
    // size 960 x 560 the bar hangs from (480, 600).
    bg_->setPosition(vo.x + vs.width / 2, vo.y + vs.height);
}

void ItemsLayer::onExit() {
    auto* nc = eng::NotificationCenter::getInstance();
    nc->removeObserver(this, Msg::ShowItemsLayerMsg);
    nc->removeObserver(this, Msg::RefreshItemsMsg);
    nc->removeObserver(this, Msg::UseScrollPowerMsg);
    nc->removeObserver(this, eng::Director::kVisibleAreaChanged);
    eng::Layer::onExit();
}

// The click sound is posted before the checks, so a tap is heard even when the lucky spin is busy
// and the shop stays shut.
void ItemsLayer::pressMenuBtn(eng::Ref* sender) {
    eng::NotificationCenter::getInstance()->postNotification(Msg::BASE_BUTTON_SOUND_EFFECT);
    if (Dialogs::isBusy(DialogID::LuckySpin)) return;
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    // An open shop switches to the tapped currency's tab rather than a second one stacking up.
    Dialogs::open(DialogID::Shop, {.name = eng::toString(item->getUserObject()), .shop = Dialogs::ShopMode::Switch});
}

void ItemsLayer::waitShowItemsLayerMsg(eng::Ref* on) { setVisible(eng::toBool(on)); }

// Rewrites the three counts from the save. The tick does not touch them, so a change of items
// shows up here only after RefreshItemsMsg has been posted.
void ItemsLayer::waitRefreshItemsMsg(eng::Ref*) {
    eng::Dictionary* items = GlobalData::Instance()->getDataJsonDic()->dictForKey(Key::items);
    auto text = [items](const char* k) { return std::to_string(items ? items->intForKey(k) : 0); };
    setFitted(coinLabel_, text("coin"), kCoinRoom);
    setFitted(gemsLabel_, text("gems"), kGemsRoom);
    setFitted(powerLabel_, text("power"), kPowerRoom);
}

void ItemsLayer::waitUseScrollPowerMsg(eng::Ref*) {
    showScrollPower();
}

// Swaps the refill display for the scroll display as a whole. Called from init, from the scroll
// message and from each tick, so the bar also turns back by itself once the rule no longer reports
// a running scroll.
void ItemsLayer::showScrollPower() {
    // Asked first and read after: the elapsed time exists only once the call has set it.
    int64_t elapsed = 0;
    const bool running =
        PowerRules::isScrollPower(GlobalData::Instance()->saveDocument(), eng::Clock::now(), &elapsed);
    // The count is listed beside its plate because it is a child of the bar, not of the plate, and
    // would otherwise stay in sight under the scroll's badge.
    for (eng::Node* n : {static_cast<eng::Node*>(cdPlate_), static_cast<eng::Node*>(powerLabel_), powerIcon_})
        show(n, !running);
    for (eng::Node* n : {static_cast<eng::Node*>(scrollPlate_), static_cast<eng::Node*>(scrollBadge_), scrollIcon_})
        show(n, running);
    // With 600 seconds elapsed, 1800 - 600 = 1200 are left and the label reads "20:00". When
    // nothing is left the text stays as it was instead of showing zero or an empty string.
    if (running && kScrollPowerSeconds - elapsed > 0 && scrollLabel_)
        setFitted(scrollLabel_, formatTime(kScrollPowerSeconds - elapsed), plateRoom(scrollPlate_));
}

// One pass of the refill: read the count and its stamp, let the rule work out the result, draw it,
// then store it. The rule decides; this method passes in the inputs and acts on the answer.
void ItemsLayer::scheduCheckCountDown(float) {
    GlobalData* data = GlobalData::Instance();
    eng::Dictionary* owned = data->getDataJsonDic()->dictForKey(Key::items);
    const int power = owned ? owned->intForKey("power") : 0;
    const int64_t stamp = data->getSaveTime({Key::items, Key::powerCD});
    eng::Dictionary* config = data->getConfigDic();
    // The cap is asked for on each tick because it depends on the VIP state as well as on maxPower
    // from the configuration, and the former can change during a run.
    const int cap = PowerRules::cap(ItemRules::isVip(data->saveDocument()), config->intForKey("maxPower"));
    const PowerRules::Refill r =
        PowerRules::refill(power, stamp, config->intForKey("powerTimeSec"), cap, eng::Clock::now());
    using L = PowerRules::Refill::Label;
    if (cdLabel_) {
        if (r.label == L::Max) setFitted(cdLabel_, "MAX", plateRoom(cdPlate_));
        if (r.label == L::Error) setFitted(cdLabel_, "ERROR", plateRoom(cdPlate_));
        if (r.label == L::Countdown) setFitted(cdLabel_, r.text, plateRoom(cdPlate_));
    }
    // Shares the countdown text with code outside the bar. Max and Error do not write here, so the
    // last countdown text remains in RunState after them.
    if (r.label == L::Countdown) RunState::current().powerCDStr = r.text;
    if (powerFill_) powerFill_->setPercentage(r.fillPercent);
    // Storing depends on r.save, so the save is not written on each tick but only when the rule
    // asks for it.
    if (r.save) SaveChanges::apply(PowerRules::storeRefill(data->getDataJsonValue(), r));
    showScrollPower();
}

// These read the labels themselves and so tell what was last drawn, not what the save holds. The
// texts are returned even while their part of the bar is hidden.
std::string ItemsLayer::refillText() const { return cdLabel_ ? cdLabel_->getString() : ""; }
std::string ItemsLayer::powerText() const { return powerLabel_ ? powerLabel_->getString() : ""; }
float ItemsLayer::fillPercent() const { return powerFill_ ? powerFill_->getPercentage() : 0.f; }
// Asks the plate's own flag; it does not say whether the whole bar was hidden by
// waitShowItemsLayerMsg.
bool ItemsLayer::scrollShown() const { return scrollPlate_ && scrollPlate_->isVisible(); }
std::string ItemsLayer::scrollText() const { return scrollLabel_ ? scrollLabel_->getString() : ""; }
