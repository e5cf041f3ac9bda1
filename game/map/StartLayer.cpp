/*
 * Shows a level's preparation dialog and starts the level from it. init builds the parts from the
 * level set in RunState, which must be there beforehand. Each buff keeps a state in buffStates_; a
 * press pays for or returns it in the save at once, and onExit gives the chosen ones back unless
 * started_ is set. startGame checks the level and the power, stores the start and hands over to a
 * short animation, whose end reaches delayToStartGame_0 and its page change. The guides launched
 * here hang on the scene, not on the dialog.
 */
#include "game/map/StartLayer.h"

#include <algorithm>

#include <json/json.h>

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelFit.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/core/GameIds.h"
#include "game/bridge/HostBridge.h"
#include "game/core/Post.h"
#include "game/data/Data.h"
#include "game/data/DocSchema.h"
#include "game/data/GlobalData.h"
#include "game/rules/daily/LuckySpinRules.h"
#include "game/rules/map/LevelRecords.h"
#include "game/rules/level/ItemRules.h"
#include "game/rules/guide/TutorialRules.h"
#include "game/rules/board/LevelSetup.h"
#include "game/rules/map/BuffRules.h"
#include "game/ui/MapText.h"
#include "game/map/GameFrontLayer.h"
#include "game/rules/map/LevelStartRules.h"
#include "game/rules/map/PowerRules.h"
#include "game/ui/BaseButton.h"
#include "game/ui/Dialogs.h"
#include "game/ui/Localization.h"
#include "game/ui/SaveChanges.h"
#include "game/core/RunState.h"

namespace Key = DocSchema::Save;

namespace {

const char* const kFiles[] = {"start2/ani_zhunbei.ExportJson", "start2/ani_usepower.ExportJson",
                              "start2/ani_start_btn.ExportJson"};
// The buffs' order is shared by kGuideLevels, kLooks, buffBtns_, buffStates_, countLabels_ and the
// choices handed to the level. Button IDs are this index plus 1. The names also serve as keys in
// the save and the configuration, so they cannot be changed here alone.
const char* const kBuffNames[3] = {"buff_addTime", "buff_ovix", "buff_easy"};
// The level at which each buff is introduced, in the order above: 5 for buff_addTime, 7 for
// buff_ovix and 9 for buff_easy.
const int kGuideLevels[3] = {5, 7, 9};
// The buff buttons, a little smaller than drawn, leave room for their tags above the rim.
constexpr float kBuffScale = 0.85f;
// The first picture of each pair is the equipped look, the second the one a buff has while it is
// not chosen.
const char* const kLooks[3][2] = {{"start2/item_buff_addtime_0.png", "start2/item_buff_addtime_1.png"},
                                  {"start2/item_buff_ovix_0.png", "start2/item_buff_ovix_1.png"},
                                  {"start2/item_buff_easy_0.png", "start2/item_buff_easy_1.png"}};
constexpr int kTagBuffGuide = idOf(SceneTag::BuffGuide);

// Creates, anchors, places and attaches a picture in one call. Null when the file gives no sprite,
// so callers that go on to use the result test it first.
eng::Sprite* sprite(const std::string& file, eng::Node* parent, eng::Vec2 at, eng::Vec2 anchor = {0.5f, 0.5f},
                    int z = 0) {
    eng::Sprite* s = eng::Sprite::create(file);
    if (!s) return nullptr;
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    if (parent) parent->addChild(s, z);
    return s;
}

eng::Dictionary* configDict(const char* key) { return GlobalData::Instance()->getConfigDic()->dictForKey(key); }

// Rewards are keyed by the level number as text, so level 12 is looked up under "12".
bool hasLevelReward(int lv) {
    eng::Dictionary* rewards = configDict("lv_reward");
    return rewards && rewards->dictForKey(std::to_string(lv)) != nullptr;
}

// 0 without a luckySpin entry; the start button then draws no stars, and the start rule is given 0
// as well.
int maxSpinCount() {
    eng::Dictionary* spin = configDict("luckySpin");
    return spin ? spin->intForKey("max_lv_count") : 0;
}

// 99 stays "99" at full size; 100 becomes "99+" at 0.8 so that three characters fit the badge. The
// scale is also set back to 1 when the count falls again.
void setCount(eng::LabelBMFont* label, int n) {
    if (!label) return;
    label->setString(n > 99 ? "99+" : std::to_string(n));
    label->setScale(n > 99 ? 0.8f : 1.f);
}

}  // namespace

StartLayer* StartLayer::create() {
    // Loaded ahead of init, which creates two of these animations by name. The third plays when
    // power is spent, and the destructor drops the three together.
    for (const char* f : kFiles) eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(f);
    auto* p = new StartLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

StartLayer::~StartLayer() {
    for (const char* f : kFiles) eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(f);
}

// An index outside 0 to 2 gives an empty name instead of reading past the table.
std::string StartLayer::getBuffNameByIndex(int index) {
    return index >= 0 && index < 3 ? kBuffNames[index] : "";
}

int StartLayer::getBuffGuideStatus(const std::string& name) const {
    eng::Dictionary* guide = GlobalData::Instance()->getDataJsonDic()->dictForKey("guide");
    return guide ? guide->intForKey(name) : 0;
}

int StartLayer::getBuffCount(const std::string& name) const {
    eng::Dictionary* items = GlobalData::Instance()->getDataJsonDic()->dictForKey(Key::items);
    return items ? items->intForKey(name) : 0;
}

std::string StartLayer::getBuffInfo(const std::string& name) const {
    eng::Dictionary* items = configDict(DocSchema::Config::items);
    eng::Dictionary* item = items ? items->dictForKey(name) : nullptr;
    return item ? item->stringForKey("info") : "";
}

// Tells how a buff's button behaves: 0 is locked, 1 is unlocked but of no use on a tutorial level,
// 2 can be chosen. A ten-level run yields 2 whatever its level number, because the tutorial test
// is skipped for it.
int StartLayer::getBuffStatus(const std::string& name) const {
    GlobalData* data = GlobalData::Instance();
    if (!BuffRules::isBuffSwitchOpen(data->saveDocument(), name)) return 0;
    const int lv = RunState::current().level;
    if (RunState::current().tenLevel || !isTutorialLevel(lv)) return 2;
    return 1;
}

bool StartLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    dimBackground();
    panel_ = eng::Sprite::create("common2/common2_bg_1.png");
    if (!panel_) return false;
    const eng::Vec2 c = getScreenCenter();
    panel_->setPosition(c.x, c.y + 100);
    panel_->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(0.5f, c)));
    addChild(panel_);
    setPanel(panel_);
    GlobalData* data = GlobalData::Instance();
    // Cleared here and again in onExit, so a value set while one dialog was open does not carry
    // over to the next.
    RunState::current().effectLv = 0;
    eng::Dictionary* info = data->getLevelInfo(RunState::current().level, RunState::current().tenLevel);
    // Needed before addPageBtn, which prints the time. A level without info counts as 0 seconds.
    levelTime_ = info ? info->intForKey("time") : 0;
    addPageBtn();
    addItemsBuyBtn();
    addStarAndRainbow();
    addOtherInfo();
    // Comes last, when the dialog's buttons are in place for a tour to follow.
    launchGuide();
    return true;
}

void StartLayer::launchGuide() {
    GlobalData* data = GlobalData::Instance();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // At most one tutorial at a time: a buff that was just unlocked, then the first free spin,
    // then the first challenge scroll. A tour already under way (it outlives the dialog that
    // launched it) is not started twice.
    if (scene->getChildByTag(kTagBuffGuide) || scene->getChildByTag(idOf(SceneTag::FeatureGuide))) return;
    if (!RunState::current().tenLevel) {
        // Level 7, for example, matches only index 1, so it can launch the buff_ovix tour alone,
        // and not even that once isGuideBuff reports it for this save. Other levels fall through
        // to the feature tours.
        for (int i = 0; i < 3; ++i) {
            if (RunState::current().level != kGuideLevels[i] ||
                TutorialRules::isGuideBuff(data->saveDocument(), kBuffNames[i]))
                continue;
            // The scene is the parent, so the tour is not a child of this dialog; onExit finds it
            // again by its tag.
            Dialogs::open(DialogID::BuffTour, {.parent = scene, .z = 20, .tag = kTagBuffGuide, .name = kBuffNames[i]});
            return;
        }
    }
    eng::Dictionary* guides = data->getDataJsonDic()->dictForKey("guide");
    // A save without guide entries reads as 0, which starts neither of the two tours below.
    const auto guideValue = [guides](const char* key) { return guides ? guides->intForKey(key) : 0; };
    // The tours go on to the map's side menu: they find its buttons through the map.
    const auto mapButtons = [](int id) -> eng::Node* {
        GameFrontLayer* map = GameFrontLayer::getInstance();
        return map ? map->getMenuItem(id) : nullptr;
    };
    // The spin tour needs something to spin with: a free turn waiting in the save or a video ad
    // status of 1. Otherwise the scroll tour gets its chance.
    if (guideValue("luckSpinGude") == 1 &&
        (LuckySpinRules::freeTurnWaiting(data->saveDocument()) || HostBridge::GetVideoADStatus() == 1)) {
        Dialogs::open(DialogID::LuckySpinTour,
                      {.parent = scene, .z = 20, .tag = idOf(SceneTag::FeatureGuide), .buttons = mapButtons});
        return;
    }
    // The tour needs at least one scroll in the save to show its subject with.
    if (guideValue("TenLvGuide") == 1 &&
        ItemRules::getItemsCountByName(data->saveDocument(), "scroll_tenLv") > 0) {
        Dialogs::open(DialogID::TenLevelTour,
                      {.parent = scene, .z = 20, .tag = idOf(SceneTag::FeatureGuide), .buttons = mapButtons});
    }
}

// The owned counts follow the save while the dialog is on the scene; onExit ends this.
void StartLayer::onEnter() {
    BaseDialogLayer::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(this, [this](eng::Ref* o) { waitRefreshItemsMsg(o); },
                                                        Msg::RefreshItemsMsg);
}

// Closing the dialog without starting gives the chosen buffs back and ends the buff tour with
// it, when it closes rather than whenever the object is freed.
void StartLayer::onExit() {
    // Removed before the refunds, so a refresh set off by them no longer reaches a dialog that is
    // leaving.
    eng::NotificationCenter::getInstance()->removeObserver(this, Msg::RefreshItemsMsg);
    giveBackBuffAndCoin();
    RunState::current().effectLv = 0;
    // The buff tour explains this dialog's buttons and goes with them. The feature tours carry
    // another tag and stay, because they go on to the map.
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
        if (eng::Node* guide = scene->getChildByTag(kTagBuffGuide)) guide->removeFromParent();
    BaseDialogLayer::onExit();
}

// Builds the frame of the dialog: close and start buttons, level number, time plate and the
// opening words. Needs panel_ and levelTime_.
void StartLayer::addPageBtn() {
    const eng::Size ps = panel_->getContentSize();
    const float W = ps.width, H = ps.height;
    GlobalData* data = GlobalData::Instance();
    if (BaseButton* close = BaseButton::create("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", false)) {
        close->setTouchPriority(-1);
        // IDs 10 and 11 lie clear of 1 to 3, which belong to the buffs; pressBtn tells the buttons
        // apart by these numbers.
        close->setID(10);
        close->setIsPlayDefaultEffect(false);
        close->setTouchEvent(this, &StartLayer::pressBtn);
        close->setPosition(W - 10, H - 10);
        panel_->addChild(close, 6);
    }
    eng::Dictionary* spin = data->getDataJsonDic()->dictForKey("LuckySpin");
    // With a free spin in hand the start button gets its other picture and the row of stars
    // counting towards the spin is left out.
    const bool free = spin && spin->intForKey("free") == 1;
    startBtn_ = free ? BaseButton::create("start2/start_btn_1_0.png", "start2/start_btn_1_1.png", false)
                     : BaseButton::create("start2/start_btn_0.png", "start2/start_btn_1.png", false);
    if (startBtn_) {
        startBtn_->setTouchPriority(-1);
        startBtn_->setID(11);
        startBtn_->setTouchEvent(this, &StartLayer::pressBtn);
        startBtn_->setAnchorPoint(eng::Vec2(0.5f, 1.f));
        startBtn_->setPosition(W / 2, -20);
        panel_->addChild(startBtn_, 3);
        const eng::Size bs = startBtn_->getContentSize();
        eng::Armature* shine = eng::Armature::create("ani_start_btn");
        shine->getAnimation()->play("ani_start_btn_0");
        shine->setPosition(bs.width / 2, bs.height / 2);
        startBtn_->addChild(shine, 2);
        if (!free) {
            const int max = maxSpinCount();
            // Held at the maximum so that the text and the stars agree: 7 plays with a maximum of
            // 5 read "5/5" with five full stars.
            const int count = std::min(spin ? spin->intForKey("playTimes") : 0, max);
            if (eng::Sprite* plate = sprite("start2/tenlv_font_bg.png", startBtn_, {10, 12}, {0, 0}, 3)) {
                // The stars are children of the button at z 4, over the plate at z 3, and stand 12
                // apart: the first at x 59, the second at 71.
                for (int t = 1; t <= max; ++t)
                    sprite(t <= count ? "start2/tenlv_star_1.png" : "start2/tenlv_star_0.png", startBtn_,
                           {12.f * t + 47, 12 + plate->getContentSize().height / 2}, {0.5f, 0.5f}, 4);
                if (auto* l = eng::LabelBMFont::create(std::to_string(count) + "/" + std::to_string(max),
                                                       "start2/tenlv_star_count_font.fnt")) {
                    l->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
                    plate->addChild(l);
                }
            }
        }
    }
    if (auto* lv = eng::LabelBMFont::create(std::to_string(RunState::current().level), "start2/start_lv_font.fnt")) {
        lv->setPosition(W / 2, H / 2 + 260);
        panel_->addChild(lv, 2);
    }
    if (eng::Sprite* plate = sprite("start2/star2_time_bg.png", panel_, {35, H / 2 + 120}, {0, 0.5f})) {
        timePlate_ = plate;
        // The remainder keeps the value under an hour, where the text has the form "mm:ss": 150
        // seconds give "02:30", split at the colon into "02" and "30" for the two fields of the
        // plate. Without a colon the whole text goes into the minutes and the seconds stay empty.
        const std::string t = PowerRules::formatCountdown(levelTime_ % 3600);
        const std::size_t colon = t.find(':');
        const eng::Vec2 pc(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        // Two labels rather than one, because the plate has a separate field on either side of its
        // middle.
        minutes_ = eng::LabelBMFont::create(t.substr(0, colon), "start2/start_time_font.fnt");
        seconds_ = eng::LabelBMFont::create(colon == std::string::npos ? "" : t.substr(colon + 1),
                                            "start2/start_time_font.fnt");
        if (minutes_) {
            minutes_->setPosition(pc.x - 48, pc.y - 32);
            plate->addChild(minutes_);
        }
        if (seconds_) {
            seconds_->setPosition(pc.x + 53, pc.y - 32);
            plate->addChild(seconds_);
        }
    }
    // The callback is set before the movement starts, so its end cannot be missed.
    eng::Armature* ready = eng::Armature::create("ani_zhunbei");
    // Once the words have played, the time plate moves to the middle rather than leave half
    // of its row empty.
    ready->getAnimation()->setMovementEventCallFunc(
        [this, W](eng::Armature*, eng::MovementEventType type, const std::string&) {
            // Other events of the movement are ignored, and the time plate may not exist if its
            // picture was not created.
            if (type != eng::MovementEventType::COMPLETE || !timePlate_) return;
            // The plate is anchored at its left edge, so half its width is taken off the middle:
            // in a panel 600 wide a plate of 200 goes to 300 - 100 = 200. The height stays as it
            // is.
            const eng::Vec2 to(W / 2 - timePlate_->getContentSize().width / 2, timePlate_->getPositionY());
            timePlate_->runAction(eng::EaseExponentialOut::create(eng::MoveTo::create(0.3f, to)));
        });
    ready->getAnimation()->play("ani_zhunbei_0");
    ready->setPosition(W / 2 + 120, H / 2 + 80);
    panel_->addChild(ready, 2);
}

// Shows the stars won so far and, on a normal level with a reward, the progress towards it.
// Returns early without a plate, since the rest hangs on that.
void StartLayer::addStarAndRainbow() {
    const eng::Size ps = panel_->getContentSize();
    GlobalData* data = GlobalData::Instance();
    // Above the buff info plate, so the star-reward bar at its foot stays in sight.
    eng::Sprite* plate = sprite("start2/star2_star_bg.png", panel_, {ps.width / 2, ps.height / 2 - 50}, {0.5f, 0.5f}, 1);
    if (!plate) return;
    const int lv = RunState::current().level;
    // The two kinds of run keep separate star records for the same level number. A negative count
    // is treated as no stars.
    const int stars =
        std::max(0, RunState::current().tenLevel ? LevelRecords::getTenLvStarCount(data->saveDocument(), lv)
                                                 : LevelRecords::getLvStarCount(data->saveDocument(), lv));
    // Ten-level runs show no reward even when the configuration has one under the same number.
    const bool reward = !RunState::current().tenLevel && hasLevelReward(lv);
    const float px = plate->getContentSize().width / 2, py = plate->getContentSize().height / 2;
    // With a reward the stars move up 12 more points to make room for the progress bar at the foot
    // of the plate.
    const float d = reward ? 15.f : 3.f;
    const eng::Vec2 at[3] = {{px - 115, py + d}, {px, py + d}, {px + 112, py + d}};
    for (int k = 1; k <= 3; ++k)
        sprite(stars >= k ? "common2/common_star_2.png" : "common2/common_star_0.png", plate, at[k - 1]);
    if (!reward) return;
    sprite("start2/star_reward_progeree_0.png", plate, {px - 25, 20});
    if (eng::Sprite* fill = eng::Sprite::create("start2/star_reward_progeree_1.png")) {
        auto* bar = eng::ProgressTimer::create(fill);
        bar->setType(eng::ProgressTimer::Type::Bar);
        // A midpoint at the left edge with a change rate of (1, 0) fills from left to right. One
        // star gives about 33 percent, two about 67, three 100; the upper bound holds for larger
        // counts.
        bar->setMidpoint(eng::Vec2(0, 0.5f));
        bar->setBarChangeRate(eng::Vec2(1, 0));
        bar->setPercentage(std::min(100.f, stars / 3.f * 100.f));
        bar->setPosition(px - 25, 20);
        plate->addChild(bar, 1);
    }
    if (eng::Sprite* icon = sprite("start2/star_reward_icon.png", plate, {px + 93, 20}, {0, 0.5f}, 2)) {
        // Three stars complete the reward, and the text beside the icon then marks it as received.
        if (stars >= 3)
            sprite("start2/star_reward_already_get_text.png", icon,
                   {icon->getContentSize().width + 3, icon->getContentSize().height / 2}, {0, 0.5f});
    }
}

void StartLayer::addOtherInfo() {
    const eng::Size ps = panel_->getContentSize();
    if (eng::Sprite* plate = sprite("start2/buff_info_bg.png", panel_, {ps.width / 2, ps.height / 2 - 135})) {
        info_ = eng::LabelTTF::create("", "", 20);
        if (info_) {
            info_->setAnchorPoint(eng::Vec2(0, 0.5f));
            info_->setPosition(40, plate->getContentSize().height / 2);
            info_->setColor(eng::Color3B{110, 70, 40});
            plate->addChild(info_);
            // Has to be set before showInfoText, which scales by it. The text starts 40 from the
            // left edge, so taking off 60 leaves a margin of 20 on the right.
            infoWidth_ = plate->getContentSize().width - 60;
            showInfoText(MapText::get("buffText0"));
        }
    }
    // Anchored at its bottom centre so that it can stand on top of a button; hidden until
    // buffInfoFlagAction places it over a chosen buff.
    marker_ = sprite("start2/buff_info_flag.png", panel_, {0, 0}, {0.5f, 0}, 5);
    if (marker_) marker_->setVisible(false);
}

// Puts the three buff buttons in a row, with a look and a callback that depend on the buff's
// status.
void StartLayer::addItemsBuyBtn() {
    const float W = panel_->getContentSize().width;
    for (int i = 0; i < 3; ++i) {
        const std::string name = kBuffNames[i];
        int status = getBuffStatus(name);
        // A buff whose guide value in the save is not 1 counts as locked, except on the level that
        // introduces it: there it must be visible for the tour to explain.
        if (getBuffGuideStatus(name) != 1 && RunState::current().level != kGuideLevels[i]) status = 0;
        const char* image = status == 0 ? "start2/buff_come_soon.png"
                            : status == 1 ? "start2/buff_no_use.png"
                                          : kLooks[i][1];
        BaseButton* b = BaseButton::create(image, false);
        if (!b) continue;
        b->setTouchPriority(-1);
        b->setAnchorPoint(eng::Vec2(0.5f, 0));
        // The default sound is off because pressBtn picks one for equipping, removing or a failed
        // purchase.
        b->setIsPlayDefaultEffect(false);
        b->setID(i + 1);
        // Scaled and raised so that the price tag under each stays inside the panel's rim.
        b->setScale(kBuffScale);
        // Index 1 is the middle: the buttons stand at 130 to the left, in the centre and 130 to
        // the right.
        b->setPosition(W / 2 + 130.f * static_cast<float>(i - 1), 50);
        auto* looks = eng::Dictionary::create();
        looks->setObject(eng::String::create(kLooks[i][0]), "0");
        looks->setObject(eng::String::create(kLooks[i][1]), "1");
        // Both looks travel with the button, "0" equipped and "1" not, so pressBtn can swap the
        // picture without knowing the buff.
        b->setUserObject(looks);
        // Locked buffs and those of no use here get no callback, so pressing them changes nothing.
        if (status == 2) b->setTouchEvent(this, &StartLayer::pressBtn);
        panel_->addChild(b, 4);
        buffBtns_[static_cast<std::size_t>(i)] = b;
        // Called for the locked ones too: it sets the starting state of the buff, and the flag
        // merely hides the tag and badge.
        createItemsCount(b, name, i, status == 2);
    }
}

void StartLayer::createItemsCount(BaseButton* button, const std::string& name, int index, bool visible) {
    const eng::Size bs = button->getContentSize();
    const int owned = getBuffCount(name);
    // The starting state decides how the buff is paid for in this dialog: from the player's stock
    // when there is one, with coins otherwise.
    buffStates_[static_cast<std::size_t>(index)] = owned > 0 ? kOwned : kPriced;
    // A buff the player owns costs nothing: its tag says so, without a coin.
    eng::Sprite* plate = sprite(owned > 0 ? "start2/buff_owned_bg.png" : "start2/buff_price_bg.png", button,
                                {bs.width / 2, 12}, {0.5f, 1.f}, 2);
    if (plate) {
        plate->setVisible(visible);
        const float pw = plate->getContentSize().width, ph = plate->getContentSize().height;
        eng::Sprite* coin = owned > 0 ? nullptr : sprite("common2/coins_mini.png", plate, {20, ph / 2});
        const float cw = coin ? coin->getContentSize().width : 0.f;
        const std::string price =
            owned > 0
                ? "FREE"
                : std::to_string(BuffRules::getBuffPrice(GlobalData::Instance()->getConfigValue(), name));
        if (auto* l = eng::LabelBMFont::create(price, "start2/buff_price_font.fnt")) {
            l->setAnchorPoint(eng::Vec2(coin ? 0.f : 0.5f, 0.5f));
            // With a coin the text begins 4 past the coin's right edge, otherwise it is centred.
            // On a plate 100 wide with a coin 24 wide it starts at 36 and may take 58, ending 6
            // short of the edge.
            l->setPosition(coin ? 20 + cw / 2 + 4 : pw / 2, ph / 2);
            eng::LabelFit::shrinkToFit(l, coin ? pw - 20 - cw / 2 - 10 : pw - 16);
            plate->addChild(l);
        }
    }
    const eng::Rect box = button->boundingBox();
    if (eng::Sprite* badge = sprite("start2/buff_count_bg.png", button,
                                    {box.size.width - 10, box.size.height - 10}, {0.5f, 0.5f}, 2)) {
        badge->setVisible(visible && owned > 0);
        auto* l = eng::LabelBMFont::create("", "start2/items_count_font.fnt");
        if (l) {
            l->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
            badge->addChild(l);
            // Goes through setCount from the start, so the first text follows the same "99+" rule
            // as later refreshes.
            setCount(l, owned);
            countLabels_[static_cast<std::size_t>(index)] = l;
        }
    }
}

// Changes the numbers alone; tags, badges and buff states stay as they are. setCount skips buttons
// that have no count label.
void StartLayer::waitRefreshItemsMsg(eng::Ref*) {
    for (int i = 0; i < 3; ++i) setCount(countLabels_[static_cast<std::size_t>(i)], getBuffCount(kBuffNames[i]));
}

void StartLayer::showInfoText(const std::string& text) {
    if (!info_) return;
    info_->setString(text);
    // Long texts shrink to stay on their plate.
    const float w = info_->getContentSize().width;
    // The scale is set on each call, so a short text after a long one returns to full size. A text
    // 500 wide on 400 of room is drawn at 0.8.
    info_->setScale(w > infoWidth_ && w > 0 ? infoWidth_ / w : 1.f);
}

std::string StartLayer::infoText() const { return info_ ? info_->getString() : ""; }

std::pair<std::string, std::string> StartLayer::timeTexts() const {
    return {minutes_ ? minutes_->getString() : "", seconds_ ? seconds_->getString() : ""};
}

// The state passed in is the one the buff is to reach, not the one it has. That is why kPriced
// means a refund here and kOwned means putting a used one back. An unknown state changes nothing
// and returns false.
bool StartLayer::buyBuff(const std::string& name, int, int state) {
    using Move = BuffRules::Move;
    Move move;
    switch (state) {
        case kEquippedCoins: move = Move::BuyWithCoins; break;
        case kPriced: move = Move::RefundCoins; break;
        case kEquippedOwned: move = Move::UseOwned; break;
        case kOwned: move = Move::ReturnOwned; break;
        default: return false;
    }
    GlobalData* data = GlobalData::Instance();
    const SaveChange change = BuffRules::move(data->getDataJsonValue(), name,
                                              BuffRules::getBuffPrice(data->getConfigValue(), name), move);
    // Too few coins opens the shop on the coin tab.
    if (change.refused == "coins") {
        Dialogs::open(DialogID::Shop, {.name = "coin", .shop = Dialogs::ShopMode::Replace});
        MapText::toast("alert1CH");
    }
    // The result of storing the change decides in pressBtn whether the button switches its look.
    return SaveChanges::apply(change);
}

void StartLayer::giveBackBuffAndCoin() {
    // Once the level has started the chosen buffs are spent, so leaving the dialog must not return
    // them.
    if (started_) return;
    GlobalData* data = GlobalData::Instance();
    const Json::Value& now = data->getDataJsonValue();
    // Without a proper items entry there is nothing to add a refund to.
    if (!now.isObject() || !now[Key::items].isObject()) return;
    // Every choice undone in one change: one store, one message.
    SaveChange all;
    all.save = now;
    for (int i = 0; i < 3; ++i) {
        const std::string name = kBuffNames[i];
        const int state = buffStates_[static_cast<std::size_t>(i)];
        if (state == kEquippedCoins || state == kEquippedOwned) {
            // Each move builds on the result of the one before, not on the save as it was. With
            // two buffs bought for 100 coins each, the second refund is added to a save that
            // already holds the first, giving 200 back; starting from the old save twice would
            // keep just one.
            const SaveChange one = BuffRules::move(
                all.save, name, BuffRules::getBuffPrice(data->getConfigValue(), name),
                state == kEquippedCoins ? BuffRules::Move::RefundCoins : BuffRules::Move::ReturnOwned);
            if (one.changed) {
                all.save = one.save;
                all.changed = true;
                // Replaced, not appended, so that several refunds do not announce the same thing
                // repeatedly.
                all.messages = one.messages;
            }
        }
        // Equipped states go back to their unequipped counterparts, so a second call finds nothing
        // to return and cannot refund twice.
        buffStates_[static_cast<std::size_t>(i)] = state == kEquippedCoins ? kPriced
                                                   : state == kEquippedOwned ? kOwned
                                                                             : state;
    }
    SaveChanges::apply(all);
}

// One handler for the dialog's buttons: 1 to 3 toggle a buff, 10 closes, 11 starts the level.
void StartLayer::pressBtn(BaseButton* button) {
    const int id = button->getID();
    if (id >= 1 && id <= 3) {
        const int index = id - 1;
        const std::string name = kBuffNames[index];
        const int state = buffStates_[static_cast<std::size_t>(index)];
        // A priced buff toggles between being bought and being refunded, so a buff paid for with
        // coins goes back to its price and not into the player's stock.
        const int next = state == kPriced ? kEquippedCoins
                         : state == kOwned ? kOwned - 1
                         : state == kEquippedCoins ? kPriced
                                                   : kOwned;
        if (!buyBuff(name, index, next)) {
            GameSound::playEffect("sound/uibutton.mp3", false);
        } else {
            // The state moves on only after the save has taken the change. A failed purchase
            // leaves state, look and info text alone and plays the plain button sound.
            buffStates_[static_cast<std::size_t>(index)] = next;
            const bool equipped = next == kEquippedCoins || next == kEquippedOwned;
            auto* looks = dynamic_cast<eng::Dictionary*>(button->getUserObject());
            if (looks) button->setTexture(looks->stringForKey(equipped ? "0" : "1"));
            showInfoText(equipped ? getBuffInfo(name) : MapText::get("buffText0"));
            GameSound::playEffect(equipped ? "sound/equip_buff.mp3" : "sound/unequip_buff.mp3", false);
            buffInfoFlagAction(equipped, true, button);
        }
        // Posted after a failed attempt as well, so a listener learns of the press and not of its
        // success.
        post(Msg::BuffBtnMsg);
        return;
    }
    if (id == 10) {
        // Leaving the scene runs onExit and may drop the last reference; this one keeps the dialog
        // alive until the method returns.
        eng::RefPtr<StartLayer> self(this);
        removeFromParent();
        GameSound::playEffect("sound/close.mp3", false);
        post(Msg::LuckySpinGuideBtnMsg, eng::Integer::create(3));
        post(Msg::TenLvGuideBtnMsg, eng::Integer::create(3));
        return;
    }
    if (id == 11) startGame();
}

void StartLayer::buffInfoFlagAction(bool equipped, bool, BaseButton* button) {
    if (!marker_) return;
    // The previous loop has to stop first, or it would go on moving the marker around its old
    // place.
    marker_->stopAllActions();
    marker_->setVisible(equipped);
    if (!equipped) return;
    // The button is anchored at its bottom edge, so adding its height gives a point over it. The
    // height is the unscaled one: at 100 the marker stands at 100 while the button, drawn at 0.85,
    // ends at 85.
    const eng::Vec2 at(button->getPositionX(), button->getPositionY() + button->getContentSize().height);
    marker_->setPosition(at);
    // The stopped loop may have left the marker half faded.
    marker_->setOpacity(255);
    // One round takes a second: up 10 points while fading to 100, then back down to full opacity.
    // It ends where it began, so the repeat shows no jump.
    marker_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.5f, {at.x, at.y + 10}), eng::FadeTo::create(0.5f, 100)),
        eng::Spawn::create(eng::MoveTo::create(0.5f, at), eng::FadeTo::create(0.5f, 255)))));
}

// Checks first, then commits: the level must exist and the rule must accept the start before
// started_ is set. The new save is worked out early but applied at the very end, so a refused
// start returns with nothing stored.
void StartLayer::startGame() {
    GlobalData* data = GlobalData::Instance();
    if (!LevelSetup::hasLevel(data->getCurLevelDocValue(RunState::current().tenLevel),
                              RunState::current().level)) {
        MapText::toast("levelMissing");  // nothing is spent on a level that cannot open
        return;
    }
    eng::Dictionary* config = data->getConfigDic();
    LevelStartRules::Input input;
    input.powerFree = PowerRules::isScrollPower(data->saveDocument(), eng::Clock::now());
    input.vip = ItemRules::isVip(data->saveDocument());
    input.now = eng::Clock::now();
    for (int i = 0; i < 3; ++i) {
        const int state = buffStates_[static_cast<std::size_t>(i)];
        // Bought and owned buffs count alike from here on; the level learns just whether each was
        // chosen.
        input.buffsChosen[static_cast<std::size_t>(i)] = state == kEquippedCoins || state == kEquippedOwned;
    }
    const SaveChange change = LevelStartRules::start(
        data->getDataJsonValue(), {config->intForKey("maxPower"), config->intForKey("powerTimeSec"), maxSpinCount()},
        input);
    if (change.refused == "save") return;

    if (input.powerFree) {
        // Marks the buffs as spent before the dialog can close, since giveBackBuffAndCoin goes by
        // this flag. No power is used in this case, so the power animation is skipped.
        started_ = true;
        runAction(eng::CallFunc::create([this] { delayToStartGame_0(); }));
    } else if (change.refused == "power") {
        // started_ stays false on this path, so the player can try again, and closing the dialog
        // still returns the chosen buffs.
        Dialogs::open(DialogID::Shop, {.name = "power", .shop = Dialogs::ShopMode::Replace});
        MapText::toast(Localization::getNation("alert3"));
        return;
    } else {
        started_ = true;
        // Takes away the start button's callback, so a second press during the animation cannot
        // start the level again.
        if (startBtn_) startBtn_->setTouchEvent(nullptr, BaseButton::Callback());
        const eng::Size ps = panel_->getContentSize();
        if (eng::Sprite* icon = sprite("common2/power.png", panel_, {ps.width / 2, ps.height}, {0.5f, 0.5f}, 10)) {
            icon->setOpacity(0);
            const eng::Vec2 to = startBtn_ ? eng::Vec2(startBtn_->getPositionX(), startBtn_->getPositionY() - 40)
                                           : eng::Vec2(ps.width / 2, 0);
            // The icon fades in while dropping to the middle in 0.3 seconds, then reaches the
            // start button in another 0.2, so delayToStartGame runs after half a second.
            icon->runAction(eng::Sequence::create(
                eng::Spawn::create(eng::FadeTo::create(0.3f, 255), eng::MoveTo::create(0.3f, {ps.width / 2, ps.height / 2})),
                eng::MoveTo::create(0.2f, to), eng::CallFuncN::create([this](eng::Node* n) { delayToStartGame(n); })));
        } else {
            // Without the icon's picture there is no animation to wait for, and the start goes
            // straight to its last step.
            runAction(eng::CallFunc::create([this] { delayToStartGame_0(); }));
        }
        // An unseen dialog over everything that takes the touches during the animation. Its
        // priority of -4 comes before the -1 of the buttons here and the -3 of the currency bar's
        // menu.
        auto* block = BaseDialogLayer::create();
        block->setOpacity(0);
        block->setTouchPriority(-4);
        addChild(block, 11);
    }

    // Each slot is written as 1 or 0, so a choice from an earlier level does not linger.
    for (int i = 0; i < 3; ++i) RunState::current().setBuffSelected(i, input.buffsChosen[static_cast<std::size_t>(i)] ? 1 : 0);
    SaveChanges::apply(change);
}

// Runs when the icon reaches the start button and plays the spending effect there. The level opens
// once that effect has ended.
void StartLayer::delayToStartGame(eng::Node* icon) {
    GameSound::playEffect("sound/power.mp3", false);
    icon->runAction(eng::FadeTo::create(0.5f, 0));
    eng::Armature* use = eng::Armature::create("ani_usepower");
    use->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
    // The effect is a child of the fading icon; without this it would fade out together with it.
    use->setCascadeOpacityEnabled(false);
    use->getAnimation()->setMovementEventCallFunc(this, &StartLayer::armatureCallBack);
    use->getAnimation()->play("ani_usepower_0");
    icon->addChild(use);
}

// The name is checked along with the event, so that only the end of the spending effect opens the
// level.
void StartLayer::armatureCallBack(eng::Armature*, eng::MovementEventType type, const std::string& movement) {
    if (type == eng::MovementEventType::COMPLETE && movement == "ani_usepower_0") delayToStartGame_0();
}

// The last step of each starting path. launched_ lets it through once, so the page change is not
// posted twice.
void StartLayer::delayToStartGame_0() {
    if (launched_) return;
    launched_ = true;
    // Ten-level runs are reported 200 higher to tell them from normal levels: level 12 goes out as
    // 212 there and as 12 otherwise.
    HostBridge::GoogleSetLevel(RunState::current().tenLevel ? RunState::current().level + 200 : RunState::current().level);
    post(Msg::ChangeLayerMsg, eng::Integer::create(idOf(PageID::Level)));
}
