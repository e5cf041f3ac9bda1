/*
 * Fills one row of the quest list from a dictionary entry and plays its count from zero up to the
 * saved counter. The caller takes an empty row from create, adds it to a cell and hands it the
 * entry through showInfo, which builds the children and passes the bar to showProgress. That
 * starts the timer behind countUp, which works on the label and numbers kept in the row. A press
 * posts the quest's ID as a notification; the row itself changes nothing in the save.
 */
#include "game/daily/BoxBar.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/ProgressTimer.h"
#include "game/core/MsgNames.h"
#include "game/rules/daily/QuestRules.h"
#include "game/data/GlobalData.h"
#include "game/rules/shop/ItemCatalog.h"
#include "game/ui/BaseButton.h"
#include "game/ui/StrExt.h"

BoxBar* BoxBar::create() {
    auto* b = new BoxBar();
    b->init();
    if (!b->setTexture("dailyquest/dailyquest_bar_bg.png")) {
        // Without its picture the row still works, at the cell's size.
        b->setContentSize(eng::Size(386, 88));
    }
    b->setAnchorPoint(eng::Vec2(0, 0));
    b->autorelease();
    return b;
}

// Meant to run once per row, since it adds children without removing earlier ones. A status of 2
// means the reward can be claimed, 1 that it was taken, and other values that the quest is still
// open.
void BoxBar::showInfo(eng::Dictionary* entry, const eng::Rect& touchRect) {
    if (!entry) return;
    questID_ = entry->stringForKey("dailyQuestID");
    const int status = entry->intForKey("status");
    // The centre is the base for the layout: in a row of 386 by 88 it is (193, 44), so the text
    // starts at height 79 and the bar lies at 19.
    const eng::Vec2 c(getContentSize().width / 2, getContentSize().height / 2);

    // Large enough to read on a phone; a long task wraps onto a second line above its bar.
    eng::LabelTTF* info = eng::LabelTTF::create(entry->stringForKey("info"), "", 19);
    info->setDimensions(eng::Size(200, 0));
    info->setHorizontalAlignment(eng::TextAlignment::Left);
    info->setAnchorPoint(eng::Vec2(0, 1));
    info->setPosition(72, c.y + 35);
    info->setColor(eng::Color3B{92, 58, 51});
    addChild(info);

    // The count depends on this frame: without its picture showProgress is not called and the row
    // shows no numbers. The fill and the label may each be missing, which is why showProgress
    // tests both for null.
    if (auto* frame = eng::Sprite::create("dailyquest/dailyquest_bar_progress_bg_0.png")) {
        frame->setAnchorPoint(eng::Vec2(0, 0.5f));
        frame->setPosition(80, c.y - 25);
        addChild(frame);
        const eng::Size fs = frame->getContentSize();
        eng::ProgressTimer* timer = nullptr;
        if (auto* fill = eng::Sprite::create("dailyquest/dailyquest_bar_progress_bg_1.png")) {
            timer = eng::ProgressTimer::create(fill);
            timer->setType(eng::ProgressTimer::Type::Bar);
            // A midpoint at the left edge and a change rate in x only make the bar grow from left
            // to right at full height.
            timer->setMidpoint(eng::Vec2(0, 0));
            timer->setBarChangeRate(eng::Vec2(1, 0));
            timer->setPercentage(0);
            timer->setPosition(fs.width / 2, fs.height / 2);
            frame->addChild(timer);
        }
        label_ = eng::LabelBMFont::create(StrExt::stringWithFormat("%d/%d", 0, entry->intForKey("param")),
                                          "dailyquest/dailyquest_bar_font_0.fnt");
        if (label_) {
            label_->setPosition(fs.width / 2, fs.height / 2);
            frame->addChild(label_, 1);
        }
        showProgress(entry->intForKey("type"), entry->intForKey("param"), timer);
    }

    const char* image = status == 2   ? "dailyquest/dailyquest_bar_btn_0.png"
                        : status == 1 ? "dailyquest/dailyquest_bar_btn_1.png"
                                      : "dailyquest/dailyquest_bar_btn_2.png";
    BaseButton* button = BaseButton::create(image, false);
    if (!button) return;
    button->setAnchorPoint(eng::Vec2(1, 0.5f));
    button->setPosition(2 * c.x - 10, c.y);
    button->setTouchRect(touchRect);
    button->setXYTouch(25, 25);  // a drag of the list is not a claim
    button->setUserObject(eng::String::create(questID_));
    addChild(button);
    const eng::Size bs = button->getContentSize();
    // A taken quest ends here, so its button gets the stamp but no reward picture, count or
    // handler.
    if (status == 1) {
        if (auto* stamp = eng::Sprite::create("dailyquest/dailyquest_already_get.png")) {
            stamp->setPosition(55, 25);
            addChild(stamp, 2);
        }
        return;
    }
    const std::string img = ItemCatalog::getItemsInfoByType(GlobalData::Instance()->getConfigValue(),
                                                            entry->intForKey("itemType"), "img");
    if (auto* reward = eng::Sprite::create(img)) {
        reward->setAnchorPoint(eng::Vec2(0.5f, 1));
        reward->setPosition(bs.width / 2, bs.height - 5);
        reward->setScale(0.7f);
        button->addChild(reward);
    }
    if (auto* count = eng::LabelBMFont::create(StrExt::stringWithFormat("x%d", entry->intForKey("count")),
                                               "dailyquest/dailyquest_bar_font_1.fnt")) {
        count->setAnchorPoint(eng::Vec2(0.5f, 0));
        count->setPosition(bs.width / 2, 5);
        button->addChild(count, 1);
    }
    // Only a claimable quest gets a handler. An open one shows the same reward, but pressing it
    // posts nothing.
    if (status == 2) {
        button->setTouchPriority(-1);
        button->setTouchEvent(this, &BoxBar::pressBtn);
    }
}

void BoxBar::showProgress(int type, int param, eng::ProgressTimer* timer) {
    const Json::Value& data = GlobalData::Instance()->saveDocument()["DailyQuest"]["DailyQuest_data"];
    // A type whose counter name is empty has no saved counter and counts as 0.
    value_ = QuestRules::counterName(type)[0] ? QuestRules::progressValue(data, type) : 0;
    target_ = param;
    shown_ = 0;
    // Leaving here also keeps the division by value_ below away from zero.
    if (value_ <= 0) {
        if (label_) label_->setString(StrExt::stringWithFormat("%d/%d", 0, param));
        return;
    }
    // The bar stops at full when the counter passes the target, and a target of 0 or less counts
    // as reached. A counter of 3 with a target of 4 fills it to 75 percent.
    const float fraction = param > 0 ? std::min(1.f, static_cast<float>(value_) / static_cast<float>(param)) : 1.f;
    if (timer) timer->runAction(eng::ProgressFromTo::create(1.f, 0, fraction * 100.f));
    // One step per tick, with the second shared among the steps: a counter of 5 ticks every 0.2
    // seconds.
    schedule(&BoxBar::countUp, 1.f / static_cast<float>(value_));
}

void BoxBar::countUp(float) {
    if (shown_ < value_) ++shown_;
    // Only the text is capped at the target. With a counter of 8 and a target of 5 it stays at 5/5
    // from the fifth tick, while the timer runs on to the eighth.
    if (label_) label_->setString(StrExt::stringWithFormat("%d/%d", std::min(shown_, target_), target_));
    if (shown_ >= value_) unschedule(&BoxBar::countUp);
}

void BoxBar::pressBtn(BaseButton*) {
    // DailyQuestLayer::waitBoxBarMsg receives this and makes the claim.
    eng::NotificationCenter::getInstance()->postNotification(Msg::BoxBarMsg, eng::String::create(questID_));
}
