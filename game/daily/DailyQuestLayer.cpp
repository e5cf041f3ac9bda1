/*
 * Shows the quests of the day and carries out claims, always drawing from the save. Creation first
 * posts the loading message, so that DailyQuestBackLayer updates the save, then builds the panel;
 * the list follows once the panel has landed. showTableView reads the save into list_, which feeds
 * both the table cells and the totals of the big bar. A claim, from a row's notification or from
 * the big button, goes through QuestRules and SaveChanges, may open the reward dialog, and
 * schedules showTableView again. bigState_ tells how the big reward stands: 0 closed, 1 ready, 2
 * taken.
 */
#include "game/daily/DailyQuestLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/Clock.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/LabelFit.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/daily/BoxBar.h"
#include "game/daily/DailyQuestBackLayer.h"
#include "game/rules/daily/QuestRules.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/data/Data.h"
#include "game/data/GlobalData.h"
#include "game/ui/BaseButton.h"
#include "game/ui/SaveChanges.h"
#include "game/ui/StrExt.h"
#include "game/ui/NodeExt.h"

namespace {

// Marks the big reward button among the panel's children, so that updateGetBtnInfo can find and
// remove an earlier one.
constexpr int kBigRewardButtonTag = 11122;


const Json::Value& questConfig() { return GlobalData::Instance()->getConfigValue()["DailyQuest"]; }
const Json::Value& rewardTypes() { return GlobalData::Instance()->getConfigValue()["rewards"]["type"]; }

std::string text(const char* key) {
    eng::Dictionary* texts = GlobalData::Instance()->getConfigDic()->dictForKey("text");
    return texts ? texts->stringForKey(key) : "";
}

// Puts a grant into the dictionary form that showRewardDialog passes on, for single quests and the
// big reward alike.
eng::Dictionary* grantEntry(const QuestRules::Grant& g) {
    eng::Dictionary* d = eng::Dictionary::create();
    d->setObject(eng::Integer::create(g.count), "count");
    d->setObject(eng::String::create(g.itemName), "itemName");
    d->setObject(eng::String::create(g.img), "img");
    d->setObject(eng::Integer::create(g.itemType), "itemType");
    return d;
}

}  // namespace

DailyQuestLayer* DailyQuestLayer::create() {
    auto* layer = new DailyQuestLayer();
    // The table source and the totals use list_ without a null check, so it is set before anything
    // can ask for it.
    layer->list_ = eng::Array::create();
    // Saves the play time, renews the day's set and marks finished quests before anything shows.
    eng::NotificationCenter::getInstance()->postNotification(Msg::LoadingLayerMsg);
    // This has to come before init, because showInfo creates the trophy animation straight away.
    for (const char* f : kAnimationFiles) eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(f);
    if (!layer->init()) {
        // Dropping the only reference runs the destructor, which takes the animation files out
        // again.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

DailyQuestLayer::~DailyQuestLayer() {
    for (const char* f : kAnimationFiles) eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(f);
}

bool DailyQuestLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    dimBackground();
    showInfo();
    // Just longer than the panel's drop of 0.5 seconds, so the table is built when the panel is at
    // rest.
    scheduleOnce(&DailyQuestLayer::showTableView, 0.51f);
    return true;
}

void DailyQuestLayer::onEnter() {
    BaseDialogLayer::onEnter();
    // Claims are heard only while the dialog is on the stage; onExit takes the observer away
    // again.
    eng::NotificationCenter::getInstance()->addObserver(this, &DailyQuestLayer::waitBoxBarMsg, Msg::BoxBarMsg);
}

void DailyQuestLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, Msg::BoxBarMsg);
    BaseDialogLayer::onExit();
}

bool DailyQuestLayer::CheckIsAlert() { return QuestRules::checkIsAlert(GlobalData::Instance()->saveDocument()); }

void DailyQuestLayer::showInfo() {
    bg_ = NodeExt::spriteOrEmpty("common2/common2_bg_0.png");
    eng::Vec2 centre = getScreenCenter();
    // Starts 50 above the centre and bounces down to it.
    bg_->setPosition(centre.x, centre.y + 50);
    bg_->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(0.5f, centre)));
    addChild(bg_);
    setPanel(bg_);
    // The panel's centre in its own coordinates. The children are placed from it, and 2 * c_.x is
    // the panel's full width.
    c_ = eng::Vec2(bg_->getContentSize().width / 2, bg_->getContentSize().height / 2);

    // Gives back null when the picture is missing, so a caller that needs the sprite has to test
    // it.
    auto place = [this](const char* file, float x, float y) {
        eng::Sprite* s = eng::Sprite::create(file);
        if (s) {
            s->setPosition(x, y);
            bg_->addChild(s);
        }
        return s;
    };
    place("dailyquest/dailyquest_title.png", c_.x - 10, c_.y + 220);
    eng::Sprite* panel = place("dailyquest/dailyquest_bg_1.png", c_.x, c_.y + 110);
    place("dailyquest/dailyquest_bg_0.png", c_.x, c_.y - 95);

    // On the middle of the plate set into the bottom rim, at a size a phone can read.
    countdown_ = eng::LabelTTF::create(StrExt::stringWithFormat("%s...", text("dailyquestText0").c_str()), "", 19);
    // The text with dots stands in until scheduTomorrowTime first runs, which happens only after
    // the list has been read.
    countdown_->setColor(eng::Color3B{50, 90, 100});
    countdown_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    countdown_->setPosition(c_.x, kFooterMiddle);
    bg_->addChild(countdown_);

    // The big bar, its label and its icon all hang on this panel. If a picture is missing their
    // pointers stay null, and the methods that update them test for that.
    if (panel) {
        eng::Armature* trophy = eng::Armature::create("ani_chengjiu");
        trophy->setPosition(70, 10);
        trophy->getAnimation()->play("ani_chengjiu_0");
        panel->addChild(trophy);
        if (auto* frame = eng::Sprite::create("dailyquest/dailyquest_progress_bg_0.png")) {
            frame->setAnchorPoint(eng::Vec2(0, 0.5f));
            frame->setPosition(130, 30);
            panel->addChild(frame);
            const eng::Size fs = frame->getContentSize();
            if (auto* fill = eng::Sprite::create("dailyquest/dailyquest_progress_bg_1.png")) {
                bigBar_ = eng::ProgressTimer::create(fill);
                bigBar_->setType(eng::ProgressTimer::Type::Bar);
                bigBar_->setMidpoint(eng::Vec2(0, 0));
                bigBar_->setBarChangeRate(eng::Vec2(1, 0));
                bigBar_->setPercentage(0);
                bigBar_->setPosition(fs.width / 2, fs.height / 2);
                frame->addChild(bigBar_);
            }
            bigLabel_ = eng::LabelBMFont::create("0/0", "dailyquest/dailyquest_font_0.fnt");
            if (bigLabel_) {
                bigLabel_->setPosition(fs.width / 2, fs.height / 2);
                frame->addChild(bigLabel_, 1);
            }
            // This picture comes from the frame cache, not from a file of its own, so its sheet
            // must already be loaded for the icon to appear.
            if (auto* f = eng::SpriteFrameCache::getInstance()->spriteFrameByName("cjliwu.png")) {
                bigIcon_ = eng::Sprite::createWithSpriteFrame(f);
                bigIcon_->setPosition(fs.width, fs.height / 2 + 10);
                frame->addChild(bigIcon_, 2);
            }
        }
    }

    BaseButton* exit = BaseButton::create("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", false);
    if (exit) {
        exit->setTouchPriority(-1);
        // pressBtn tells its buttons apart by this number: 0 closes the dialog, 1 claims the big
        // reward.
        exit->setID(0);
        // The default sound is off because pressBtn plays the closing sound itself.
        exit->setIsPlayDefaultEffect(false);
        exit->setPosition(2 * c_.x - 10, 2 * c_.y - 10);
        exit->setTouchEvent(this, &DailyQuestLayer::pressBtn);
        bg_->addChild(exit, 5);
    }
}

void DailyQuestLayer::readData() {
    // The old table goes before the list is emptied, since its cells are made from that list. The
    // pointer is cleared because the panel, not this field, owns the table.
    if (table_) {
        table_->removeFromParent();
        table_ = nullptr;
    }
    list_->removeAllObjects();
    // Midnight may have passed while the dialog was open, so the day is checked again before the
    // list is read.
    DailyQuestBackLayer::InitDailyQuest();
    readData_0();
}

// Joins two sources: the save gives the IDs and statuses, the configuration gives the text and
// numbers. A quest that is no longer in the configuration still gets an entry, with empty text and
// zeros.
void DailyQuestLayer::readData_0() {
    const Json::Value& info = GlobalData::Instance()->saveDocument()["DailyQuest"]["DailyQuest_info"];
    const Json::Value& pool = questConfig();
    if (info.isObject()) {
        // Text order puts an ID "10" before "2".
        for (const std::string& id : info.getMemberNames()) {  // ascending text order
            const Json::Value& q = pool[id];
            eng::Dictionary* entry = eng::Dictionary::create();
            entry->setObject(eng::String::create(id), "dailyQuestID");
            entry->setObject(eng::Integer::create(info[id].isInt() ? info[id].asInt() : 0), "status");
            entry->setObject(eng::String::create(q["info"].isString() ? q["info"].asString() : ""), "info");
            for (const char* key : {"type", "param", "itemType", "count"})
                entry->setObject(eng::Integer::create(q[key].isInt() ? q[key].asInt() : 0), key);
            list_->addObject(entry);
        }
    }
    // Comes after the loop because the totals are counted from the finished list.
    showProgress();
}

// Runs when the dialog opens and again after each claim; readData removes the previous table
// first.
void DailyQuestLayer::showTableView(float) {
    readData();
    // Three whole rows, inside the rim of the plate behind them.
    table_ = eng::TableView::create(this, eng::Size(386, 3 * cellSizeForTable(nullptr).height));
    table_->setDelegate(this);
    // 193 is half the table's width of 386, which centres it on the panel.
    table_->setPosition(c_.x - 193, 52);
    table_->setTouchPriority(-1);
    bg_->addChild(table_, 1);
    table_->reloadData();
    // Returns the list to where it stood when a row was last claimed. On first opening nothing has
    // been saved and the table keeps its own start position.
    if (restoreOffset_) table_->setContentOffset(savedOffset_);
}

unsigned DailyQuestLayer::numberOfCellsInTableView(eng::TableView*) {
    // At least five cells, so a short list still fills the three visible rows.
    return static_cast<unsigned>(std::max<std::size_t>(list_->count(), 5));
}

eng::TableViewCell* DailyQuestLayer::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A reused cell still carries the row it showed before.
    cell->removeAllChildren();
    const unsigned cells = numberOfCellsInTableView(table);
    // With 3 quests there are 5 cells: index 4 gives entry 0, index 2 gives entry 2, and indexes 1
    // and 0 give entries 3 and 4, past the end of the list.
    const unsigned entry = cells - 1 - idx;  // the first quest at the top, empty rows below
    if (auto* e = dynamic_cast<eng::Dictionary*>(list_->objectAtIndex(entry))) {
        // The row is built anew each time the table asks for it, so its count starts from zero
        // again.
        BoxBar* bar = BoxBar::create();
        bar->setPosition(0, 0);
        cell->addChild(bar);
        bar->showInfo(e, table->viewRectInWorld());
    }
    return cell;
}

// A quest counts as done with any status but 0, whether or not its reward was taken. Statuses 1, 2
// and 0 give 2 of 3: the label ends at 2/3, the bar at about 67 percent, and the count ticks every
// 0.25 seconds.
void DailyQuestLayer::showProgress() {
    bigTotal_ = static_cast<int>(list_->count());
    bigDone_ = 0;
    for (std::size_t i = 0; i < list_->count(); ++i)
        if (auto* e = dynamic_cast<eng::Dictionary*>(list_->objectAtIndex(i)))
            if (e->intForKey("status") != 0) ++bigDone_;
    // The presence of this key alone says that the big reward was taken; its value is not read.
    const bool hasBig = GlobalData::Instance()->saveDocument()["DailyQuest"].isMember("big_reward");
    if (bigTotal_ > 0 && bigDone_ == bigTotal_) bigState_ = hasBig ? 2 : 1;
    // With no quests at all the bar stays empty and the big reward closed.
    const float fraction = bigTotal_ > 0 ? std::clamp(static_cast<float>(bigDone_) / bigTotal_, 0.f, 1.f) : 0.f;
    if (bigBar_) {
        // A refresh can come while the last fill is still running, and two at once would both set
        // the percentage.
        bigBar_->stopAllActions();
        bigBar_->runAction(eng::ProgressFromTo::create(0.5f, 0, fraction * 100.f));
    }
    bigShown_ = 0;
    if (bigLabel_) bigLabel_->setString(StrExt::stringWithFormat("%d/%d", bigShown_, bigTotal_));
    // The earlier timer is stopped first, since its interval was worked out from the old number of
    // finished quests.
    unschedule(&DailyQuestLayer::countUpBig);
    // Count up only when something is done: a fresh morning has nothing to count.
    if (bigDone_ > 0) schedule(&DailyQuestLayer::countUpBig, 0.5f / static_cast<float>(bigDone_));
    updateGetBtnInfo();
    // Started here, so the countdown begins with the first reading of the list.
    schedule(&DailyQuestLayer::scheduTomorrowTime);
}

void DailyQuestLayer::countUpBig(float) {
    if (bigShown_ < bigDone_) ++bigShown_;
    if (bigLabel_) bigLabel_->setString(StrExt::stringWithFormat("%d/%d", bigShown_, bigTotal_));
    if (bigShown_ >= bigDone_) unschedule(&DailyQuestLayer::countUpBig);
}

void DailyQuestLayer::updateGetBtnInfo() {
    // Removing the old button first keeps repeated calls from stacking several on the panel.
    if (bg_->getChildByTag(kBigRewardButtonTag)) bg_->removeChildByTag(kBigRewardButtonTag);
    if (!bigIcon_) return;
    if (bigState_ == 1) {
        // The icon's own picture is hidden and the sprite serves as the holder for the gift bag
        // animation. Its children are cleared so that a second call doesn't add another bag.
        bigIcon_->setOpacity(0);
        bigIcon_->removeAllChildren();
        const eng::Size is = bigIcon_->getContentSize();
        eng::Armature* bag = eng::Armature::create("ani_dailyquest_giftbag");
        bag->setPosition(is.width / 2, is.height / 2);
        bag->getAnimation()->play("ani_dailyquest_giftbag_0");
        bigIcon_->addChild(bag);
        if (BaseButton* get = BaseButton::create("huanraok1.png", true)) {
            get->setPosition(c_.x, c_.y + 110);
            get->setTouchPriority(-1);
            get->setID(1);
            // pressBtn makes the claim only when it finds this 1 on the button.
            get->setUserObject(eng::Integer::create(1));
            // The button's picture is invisible and only gives it its touch area; what the player
            // sees is the glow added to it.
            get->setOpacity(0);
            get->setTouchEvent(this, &DailyQuestLayer::pressBtn);
            eng::Armature* glow = eng::Armature::create("ani_dailyquest_get");
            glow->setPosition(get->getContentSize().width / 2, get->getContentSize().height / 2);
            glow->getAnimation()->play("ani_dailyquest_get_0");
            get->addChild(glow);
            bg_->addChild(get, 3, kBigRewardButtonTag);
        }
    } else if (bigState_ == 2) {
        // The parent and position are read before the removal, which can free the old icon. If the
        // new picture is missing, bigIcon_ becomes null and later calls stop at the test above.
        eng::Node* parent = bigIcon_->getParent();
        eng::Vec2 at = bigIcon_->getPosition();
        bigIcon_->removeFromParent();
        bigIcon_ = eng::Sprite::create("dailyquest/dailyquest_reward_btn.png");
        if (bigIcon_ && parent) {
            bigIcon_->setPosition(at);
            parent->addChild(bigIcon_, 2);
        }
    }
}

std::string DailyQuestLayer::countdownText() const { return countdown_ ? countdown_->getString() : ""; }

void DailyQuestLayer::scheduTomorrowTime(float) {
    const int64_t now = eng::Clock::now();
    // Seconds to the next local midnight: at 22:00, 79200 seconds into the day, 86400 - 79200
    // leaves 7200.
    const int64_t remaining = eng::Clock::localMidnight(now) + 86400 - now;
    if (remaining <= 0 || !countdown_) return;
    countdown_->setString(QuestRules::tomorrowCountdown(remaining, text("dailyquestText0"), text("dailyquestText1"),
                                                        text("dailyquestText2"), text("dailyquestText3")));
    // Fitted again after each change, because the new text may be wider than the last.
    eng::LabelFit::shrinkToFit(countdown_, kCountdownWidth);
}

void DailyQuestLayer::waitBoxBarMsg(eng::Ref* questID) {
    const std::string id = eng::toString(questID);
    if (table_) {
        // The position is kept now because the coming rebuild throws this table away.
        savedOffset_ = table_->getContentOffset();
        restoreOffset_ = true;
    }
    const QuestRules::Claim claim =
        QuestRules::claim(GlobalData::Instance()->getDataJsonValue(), questConfig(), rewardTypes(), id);
    // The reward dialog opens only if the change was applied, so a refused claim shows nothing.
    if (SaveChanges::apply(claim.change)) {
        eng::Array* list = eng::Array::create();
        for (const auto& g : claim.grants) list->addObject(grantEntry(g));
        showRewardDialog(list);
    }
    // The rebuild is scheduled even after a refused claim, so the rows again match the save. It
    // waits because this call comes from inside the row's own button handler, and rebuilding at
    // once would remove that row while it is still running.
    scheduleOnce(&DailyQuestLayer::showTableView, 0.1f);
}

void DailyQuestLayer::pressBtn(BaseButton* button) {
    if (button->getID() == 0) {
        // Leaving the parent can drop the last reference to this dialog, so it is held until the
        // handler has finished.
        eng::RefPtr<DailyQuestLayer> hold(this);
        removeFromParent();
        GameSound::playEffect("sound/close.mp3");
        return;
    }
    if (button->getID() != 1) return;
    if (eng::toInt(button->getUserObject()) == 1) {
        const QuestRules::Claim claim =
            QuestRules::claimBig(GlobalData::Instance()->getDataJsonValue(), questConfig(), rewardTypes());
        SaveChanges::apply(claim.change);
        if (!claim.grants.empty()) {
            eng::Array* list = eng::Array::create();
            for (const auto& g : claim.grants) list->addObject(grantEntry(g));
            showRewardDialog(list);
        }
        // Reads the save again shortly afterwards, which also recounts the totals and the state of
        // the big reward.
        scheduleOnce(&DailyQuestLayer::showTableView, 0.1f);
    }
    // Set at once, without waiting for the scheduled rebuild, so the button disappears and can't
    // be pressed a second time.
    bigState_ = 2;
    updateGetBtnInfo();
}

void DailyQuestLayer::showRewardDialog(eng::Array* rewards) {
    ShowItemsGiftLayer* reveal = ShowItemsGiftLayer::create();
    if (!reveal) return;
    reveal->showReward(rewards, this, false);
    // The order of 10 draws the rewards above the panel, which was added with the default order.
    addChild(reveal, 10);
}
