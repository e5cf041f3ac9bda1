/*
 * Shows the check-in calendar and collects its waiting days in one press. init leads through
 * showInfo to showReward, which draws the cells from the "rewards" configuration and the saved
 * "checkIns" record. pressBtn fills collected_, animates the stamps and saves, and
 * showRewardDialog later reads collected_ for the reveal. The static functions apply calendar
 * changes without needing a dialog. What changes in the record is decided by CheckInRules; the
 * code here applies the result and draws it.
 */
#include "game/daily/RewardLayer.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/LabelFit.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/data/DocSchema.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/data/Data.h"
#include "game/data/GlobalData.h"
#include "game/rules/shop/ItemCatalog.h"
#include "game/rules/level/ItemRules.h"
#include "game/ui/BaseButton.h"
#include "game/ui/Localization.h"
#include "game/ui/PointStr.h"
#include "game/ui/SaveChanges.h"
#include "game/ui/StrExt.h"
#include "game/ui/NodeExt.h"

namespace Key = DocSchema::Save;

namespace {

// The arrow is a child of the layer, not of the grid; pressBtn finds it by this tag.
constexpr int kArrowTag = 1099;
// Room kept between a day cell's count and the cell's sides.
constexpr float kCellTextMargin = 6;


const Json::Value& rewardsConfig() { return GlobalData::Instance()->getConfigValue()["rewards"]; }

// Cells are placed downward from a line 481 above the grid's bottom edge.
eng::Vec2 cellPoint(const Json::Value& day) {
    // Configured y values grow downward, so they are flipped: a y of 81 becomes 400. pressBtn
    // repeats this formula for the stamps, and the two must stay equal or the stamps miss their
    // cells.
    eng::Vec2 p = PointStr::stringToPosition(day["p"].isString() ? day["p"].asString() : "");
    return {p.x, 481.f - p.y};
}

// Returns null and adds nothing when the image cannot be created.
eng::Sprite* addSprite(eng::Node* parent, const std::string& file, eng::Vec2 at, int z = 0) {
    eng::Sprite* s = eng::Sprite::create(file);
    if (!s) return nullptr;
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

}  // namespace

RewardLayer::~RewardLayer() = default;

void RewardLayer::onExit() {
    // The notification centre may be absent here, in which case no message is sent.
    if (auto* nc = eng::NotificationCenter::existing()) nc->postNotification(Msg::CloseRewardLayerMsg);
    BaseDialogLayer::onExit();
}

std::vector<int> RewardLayer::splitLocalDate(int64_t t) {
    CheckInRules::Date d = CheckInRules::splitLocalDate(t);
    // Callers get the order year, month, day.
    return {d.year, d.month, d.day};
}

void RewardLayer::initCheckIns() {
    SaveChanges::apply(CheckInRules::restartChange(GlobalData::Instance()->getDataJsonValue(), eng::Clock::now()));
}

bool RewardLayer::CheckIns() {
    const CheckInRules::Opening opening =
        CheckInRules::open(GlobalData::Instance()->getDataJsonValue(), rewardsConfig(), eng::Clock::now());
    // Applied whether or not the dialog is to open, so the calendar moves on even when false is
    // returned.
    SaveChanges::apply(opening.change);
    return opening.show;
}

bool RewardLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    dimBackground();
    showInfo();
    return true;
}

void RewardLayer::showInfo() {
    bg_ = NodeExt::spriteOrEmpty("common2/common2_bg_2.png");
    eng::Vec2 centre = getScreenCenter();
    bg_->setPosition(centre.x, centre.y + 20);
    // Added to the layer before the cells are drawn, because showReward converts grid positions
    // into the layer's space and needs the parents in place.
    addChild(bg_);
    setPanel(bg_);
    c_ = eng::Vec2(bg_->getContentSize().width / 2, bg_->getContentSize().height / 2);

    addSprite(bg_, "start2/attendance_titleCH.png", {c_.x - 15, 2 * c_.y - 40});
    eng::Sprite* grid = addSprite(bg_, "start2/reward_bg.png", {c_.x + 3, c_.y - 20});
    // An empty sprite stands in for a missing grid picture, so that the cells have a parent and
    // the button a grid to hand on.
    if (!grid) {
        grid = eng::Sprite::create();
        bg_->addChild(grid);
    }
    showReward(grid);
    // Under the panel rather than across its rim, with the accept button below it.
    float below = -15;
    if (auto* hint = eng::Sprite::create("start2/reward_alert_text.png")) {
        hint->setAnchorPoint(eng::Vec2(0.5f, 1.f));
        hint->setPosition(c_.x, -4);
        bg_->addChild(hint);
        // The button goes 2 under the hint: with a hint 40 high, -4 - 40 - 2 = -46. Without a hint
        // it stays at -15.
        below = -4 - hint->getContentSize().height - 2;
    }
    BaseButton* accept = BaseButton::create(Localization::imgNation("start2/accept_btn_0", "png"),
                                            Localization::imgNation("start2/accept_btn_1", "png"), false);
    if (accept) {
        accept->setTouchPriority(-1);
        accept->setID(0);
        accept->setTouchEvent(this, &RewardLayer::pressBtn);
        accept->setAnchorPoint(eng::Vec2(0.5f, 1.f));
        accept->setPosition(c_.x, below);
        // A bare pointer that pressBtn casts back to a sprite. Grid and button are both children
        // of bg_, which keeps the grid alive for it.
        accept->setUserData(grid);
        bg_->addChild(accept);
    }
}

void RewardLayer::showReward(eng::Sprite* grid) {
    auto* data = GlobalData::Instance();
    const Json::Value& rewards = rewardsConfig();
    const Json::Value& ids = rewards["ids"];
    // A const copy: looking up a missing key yields null, where a non-const Json::Value would
    // insert the key.
    const Json::Value record = data->getDataJsonValue()["checkIns"];
    // A missing count becomes 0, and then no cell matches the arrow test below.
    const int times = record[Key::times].isInt() ? record[Key::times].asInt() : 0;
    const bool vip = ItemRules::isVip(data->saveDocument());
    if (!ids.isArray()) return;
    for (Json::ArrayIndex i = 0; i < ids.size(); ++i) {
        const std::string id = ids[i].isString() ? ids[i].asString() : "";
        const Json::Value& day = rewards[id];
        // A skipped id still uses up its index, so the arrow goes by the position in the list and
        // not by the number of cells drawn.
        if (!day.isObject()) continue;
        const eng::Vec2 at = cellPoint(day);
        const bool special = day.isMember("special");
        const int type = day["type"].isInt() ? day["type"].asInt() : 0;
        eng::Sprite* cell = addSprite(grid, special ? "start2/reward_bg_0_special.png" : "start2/reward_bg_0.png", at);
        if (auto* picture =
                addSprite(grid, ItemCatalog::getItemsInfoByType(data->getConfigValue(), type, "img"),
                          {at.x, at.y + 5}, 1))
            picture->setScale(0.75f);
        const int count = day["count"].isInt() ? day["count"].asInt() : 0;
        if (auto* label = eng::LabelBMFont::create(StrExt::stringWithFormat("x%d", count), "start2/reward_font_1.fnt")) {
            label->setAnchorPoint(eng::Vec2(0.5f, 1.f));
            label->setPosition(at.x, at.y - 12);
            // Large counts ("x350") shrink to stay inside their day cell.
            if (cell) eng::LabelFit::shrinkToFit(label, cell->getContentSize().width - kCellTextMargin);
            grid->addChild(label, 1);
        }
        // The badge needs both a VIP player and a day that has a "vip" entry. It is anchored at
        // its upper right corner, with wider offsets for the special cell.
        if (vip && day.isMember("vip")) {
            eng::Sprite* badge = special ? addSprite(grid, "start2/vip_1.png", {at.x + 42, at.y + 40}, 1)
                                         : addSprite(grid, "start2/vip_0.png", {at.x + 35, at.y + 34}, 1);
            if (badge) badge->setAnchorPoint(eng::Vec2(1.f, 1.f));
        }
        const Json::Value& status = record[Key::reward][id];
        // Any integer status gives the cell its day number; a status of 1 also puts the collected
        // background and the stamp on it. Days without a status get neither.
        if (status.isInt()) {
            if (status.asInt() == 1) {
                addSprite(grid, special ? "start2/reward_bg_1_special.png" : "start2/reward_bg_1.png", at, 1);
                addSprite(grid, "start2/get_ok.png", at, 1);
            }
            addSprite(grid, "start2/reward_bg_2.png", {at.x - 30, at.y + 30}, 2);
            if (auto* dayLabel = eng::LabelBMFont::create(id, "start2/reward_font_0.fnt")) {
                dayLabel->setPosition(at.x - 30, at.y + 30);
                grid->addChild(dayLabel, 2);
            }
        }
        // times counts from 1 and i from 0: with times at 3 the arrow points at index 2, the third
        // day.
        if (static_cast<int>(i) == times - 1) {
            if (auto* arrow = eng::Sprite::create("start2/day_arrow.png")) {
                arrow->setAnchorPoint(eng::Vec2(0.5f, 0.f));
                // The grid's origin expressed in the layer's coordinates, since the arrow is added
                // to the layer.
                eng::Vec2 corner = convertToNodeSpace(grid->convertToWorldSpace(eng::Vec2()));
                const float y = 481.f - at.y;  // the configured y
                // Comes to 37 above the cell's point: for a configured y of 100 the cell is at 381
                // and the arrow at 418.
                arrow->setPosition(corner.x + at.x, corner.y + 518.f - y);
                addChild(arrow, 3, kArrowTag);
                // The two moves cancel out, so the arrow does not drift however long it bobs.
                arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::MoveBy::create(0.5f, eng::Vec2(0, 15)), eng::MoveBy::create(0.5f, eng::Vec2(0, -15)), nullptr)));
            }
        }
    }
}

void RewardLayer::pressBtn(BaseButton* button) {
    // Unhooked first, so that a second tap during the fade cannot collect again.
    button->setTouchEvent(nullptr, nullptr);
    button->runAction(eng::FadeTo::create(0.5f, 0));
    if (eng::Node* arrow = getChildByTag(kArrowTag)) arrow->setVisible(false);
    auto* grid = static_cast<eng::Sprite*>(button->getUserData());

    CheckInRules::Collection collection = CheckInRules::collectChange(
        GlobalData::Instance()->getDataJsonValue(), rewardsConfig(), ItemRules::isVip(GlobalData::Instance()->saveDocument()));
    // Only the list is moved out; collection.change stays intact for the save at the end.
    collected_ = std::move(collection.collected);
    for (std::size_t k = 0; k < collected_.size() && grid; ++k) {
        eng::Vec2 p = PointStr::stringToPosition(collected_[k].p);
        const eng::Vec2 at{p.x, 481.f - p.y};
        const bool special = collected_[k].hasSpecial;
        const float delay = 0.8f * static_cast<float>(k);
        if (auto* done = addSprite(grid, special ? "start2/reward_bg_1_special.png" : "start2/reward_bg_1.png", at, 1)) {
            done->setVisible(false);
            // Appears half a second after the stamp does, just as the stamp lands. For the third
            // day (k = 2) the stamp shows at 1.6 s and both are in place at 2.1 s.
            done->runAction(eng::Sequence::create(eng::DelayTime::create(delay + 0.5f), eng::Show::create(), nullptr));
        }
        if (auto* stamp = addSprite(grid, "start2/get_ok.png", {at.x, at.y + 15}, 1)) {
            stamp->setVisible(false);
            stamp->setScale(2.5f);
            // The stamp drops 15 and shrinks from 2.5 to its own size together, and the sound
            // follows when both are done.
            stamp->runAction(eng::Sequence::create(
                eng::DelayTime::create(delay), eng::Show::create(),
                eng::Spawn::create(eng::MoveTo::create(0.5f, at), eng::ScaleTo::create(0.5f, 1.f), nullptr),
                eng::CallFunc::create(this, &RewardLayer::getOKSound), nullptr));
        }
    }
    // The last stamp lands 0.8 * (n - 1) + 0.5 s after the press, and 0.2 s more are left to see
    // it: 2.3 s for three days. The empty case is kept apart because size() - 1 would wrap round
    // on an unsigned zero.
    const float wait = collected_.empty() ? 0.7f : 0.8f * static_cast<float>(collected_.size() - 1) + 0.7f;
    runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::CallFunc::create(this, &RewardLayer::showRewardDialog),
                                    nullptr));
    // Saved within the press itself, before any of the actions queued above has run, so closing
    // the dialog mid-animation does not undo the collection.
    SaveChanges::apply(collection.change);
}

void RewardLayer::getOKSound() { GameSound::playEffect("sound/daily_stamp.mp3"); }

void RewardLayer::showRewardDialog() {
    eng::Array* list = eng::Array::create();
    for (const auto& c : collected_) {
        eng::Dictionary* entry = eng::Dictionary::create();
        entry->setObject(eng::String::create(c.p), "p");
        entry->setObject(eng::String::create(c.img), "img");
        entry->setObject(eng::String::create(c.itemName), "itemName");
        entry->setObject(eng::Integer::create(c.count), "count");
        // The key is left out, not set to zero, for a day without a special entry.
        if (c.hasSpecial) entry->setObject(eng::Integer::create(c.special), "special");
        list->addObject(entry);
    }
    ShowItemsGiftLayer* reveal = ShowItemsGiftLayer::create();
    if (!reveal) return;
    reveal->showReward(list, this, true);
    addChild(reveal);
}
