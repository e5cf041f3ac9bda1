/*
 * Builds one picture of the ten-level map and handles the taps on it. The map records supply the
 * background image, the level buttons and their places, while the "ten_lv" config supplies
 * decorations, path marks and the gift bag, all attached to the shared bg_ node. Star counts from
 * the save document decide how each piece looks: -1 is a locked level, 0 an open one without
 * stars, and more than 0 a won one. A tap on an open level stores its number in RunState and then
 * opens the start dialog on TenLvLayer; a tap on the bag either announces its opening or previews
 * the rewards.
 */
#include "game/map/TenLvBar.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Armature.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "game/core/MsgNames.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/data/GlobalData.h"
#include "game/core/JsonRead.h"
#include "game/rules/map/LevelRecords.h"
#include "game/rules/board/LevelSetup.h"
#include "game/map/StartLayer.h"
#include "game/map/TenLvLayer.h"
#include "game/ui/BaseButton.h"
#include "game/ui/PointStr.h"
#include "game/ui/RewardRecords.h"
#include "game/core/RunState.h"
#include "game/ui/NodeExt.h"

namespace {

// Null when the config has no "ten_lv" entry, so callers test the result before reading from it.
eng::Dictionary* tenLvConfig() { return GlobalData::Instance()->getConfigDic()->dictForKey("ten_lv"); }

// An empty movement name leaves the armature created but not started.
eng::Armature* playing(const std::string& name, const std::string& movement) {
    eng::Armature* a = eng::Armature::create(name);
    if (!movement.empty()) a->getAnimation()->play(movement);
    return a;
}

// Config points count y downwards from the top edge, nodes count it upwards from the bottom. In a
// picture 200 high, the point (100, 30) becomes (100, 170).
eng::Vec2 inPicture(const std::string& point, float height) {
    const eng::Vec2 v = PointStr::stringToPosition(point);
    return eng::Vec2(v.x, height - v.y);
}

}  // namespace

// The size is set here because showInfo() reads it to centre the background. The caller gets an
// autoreleased node, or null if init() fails.
TenLvBar* TenLvBar::create(const eng::Size& size) {
    auto* p = new TenLvBar();
    if (p->init()) {
        p->setContentSize(size);
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

bool TenLvBar::init() { return eng::Sprite::init(); }

// Reads the picture and the cell key from the first record only, so the records passed together
// must belong to one cell. Empty input adds nothing and leaves bg_ untouched.
void TenLvBar::showInfo(const MapCell& records, int) {
    if (records.empty()) return;
    const eng::Size size = getContentSize();
    bg_ = NodeExt::spriteOrEmpty(records.front().image);
    // A picture without width takes the size of the bar. This has to come before the height is
    // read below, since every config point is flipped against that height.
    bg_->setContentSize(bg_->getContentSize().width > 0 ? bg_->getContentSize() : size);
    bg_->setPosition(size.width / 2, size.height / 2);
    addChild(bg_);
    const float h = bg_->getContentSize().height;

    eng::Dictionary* ten = tenLvConfig();
    eng::Dictionary* cell = ten ? ten->dictForKey(records.front().cellKey) : nullptr;
    addDecorations(cell ? cell->dictForKey("ani") : nullptr, h);
    addPathMarks(records.front().cellKey, h);

    const int count = static_cast<int>(records.size());
    for (int i = 0; i < count; ++i) {
        BaseButton* b = createInfoBtn(records[i].level);
        if (!b) continue;
        b->setPosition(inPicture(records[i].position, h));
        // Earlier records lie above later ones: three records get z 4, 3 and 2. The lowest value
        // is 2, which keeps the buttons over the path marks at the default z.
        bg_->addChild(b, count - i + 1);
    }
}

// Needs bg_ in place, as each node is attached to it. An entry that is incomplete or has an
// unknown type is skipped and the rest still appear.
void TenLvBar::addDecorations(eng::Dictionary* decorations, float h) {
    if (!decorations) return;
    GlobalData* data = GlobalData::Instance();
    for (const std::string& key : decorations->allKeys()) {
        eng::Dictionary* d = decorations->dictForKey(key);
        if (!d) continue;
        const eng::Vec2 at = inPicture(d->stringForKey("ani_p"), h);
        const int z = d->intForKey("ani_zorder", 0);
        const int type = d->intForKey("ani_type");
        eng::Node* node = nullptr;
        if (type == 1) {
            const std::string name = d->stringForKey("ani_name");
            // Type 1 is an armature whose movement is named after it with "_0" appended.
            node = playing(name, name + "_0");
        } else if (type == 2) {
            // Type 2 is a looping frame animation, where "ani_name" is a list of frame names. The
            // random pick decides only the sprite's initial picture; the animation itself runs in
            // list order at 0.1 seconds a frame.
            eng::Array* list = d->arrayForKey("ani_name");
            if (!list || list->empty()) continue;
            std::vector<std::string> names;
            for (std::size_t i = 0; i < list->count(); ++i) names.push_back(list->stringAt(i));
            eng::SpriteFrame* first = eng::SpriteFrameCache::getInstance()->findSpriteFrame(
                names[static_cast<std::size_t>(eng::Random::next()) % names.size()]);
            if (!first) continue;
            auto* frames = eng::Animation::create();
            frames->setDelayPerUnit(0.1f);
            for (const std::string& n : names) frames->addSpriteFrameWithName(n);
            eng::Sprite* s = eng::Sprite::createWithSpriteFrame(first);
            s->runAction(eng::RepeatForever::create(eng::Animate::create(frames)));
            node = s;
        } else if (type == 3) {
            // Type 3 is the gift bag, whose look depends on the last level having at least one
            // star. If the level count is not positive, level 10 counts as the last.
            const int last = LevelSetup::levelCount(data->getTenLvJsonValue());
            const bool won = LevelRecords::getTenLvStarCount(data->saveDocument(), last > 0 ? last : 10) > 0;
            // The entry names two looks: ani_name_0 once level 10 is won, ani_name_1 before.
            bag_ = BaseButton::create(d->stringForKey(std::string("ani_name_") + (won ? "0" : "1")), false);
            if (!bag_) continue;
            // The ID tells pressBtn_0() which way to go: 1 opens the bag, 0 previews it. It runs
            // opposite to the image suffix, where "0" is the won look.
            bag_->setID(won ? 1 : 0);
            bag_->setXYTouch(25, 25);
            bag_->setTouchEvent(this, &TenLvBar::pressBtn_0);
            bag_->setTag(kTagGiftBag);
            if (won) {
                // A won bag calls from afar: it glows and bobs until it is opened.
                eng::Armature* glow = playing("ani_tenLv_gift_bag", "ani_tenLv_gift_bag_0");
                const eng::Size bs = bag_->getContentSize();
                glow->setPosition(bs.width / 2, bs.height / 2);
                bag_->addChild(glow, -1);
                bag_->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::EaseInOut::create(eng::ScaleTo::create(0.6f, 1.08f), 2.f),
                    eng::EaseInOut::create(eng::ScaleTo::create(0.6f, 1.f), 2.f))));
            }
            node = bag_;
        }
        if (!node) continue;
        node->setPosition(at);
        bg_->addChild(node, z);
    }
}

// Marks come from "line_p" under the cell key: "lvId" lists the levels, and each level number is
// in turn the key of its own mark. A level with one star or more shows "img1"; an open or locked
// one without stars shows "img2".
void TenLvBar::addPathMarks(const std::string& cellKey, float h) {
    eng::Dictionary* ten = tenLvConfig();
    eng::Dictionary* lines = ten ? ten->dictForKey("line_p") : nullptr;
    eng::Dictionary* cell = lines ? lines->dictForKey(cellKey) : nullptr;
    eng::Array* ids = cell ? cell->arrayForKey("lvId") : nullptr;
    if (!ids) return;
    GlobalData* data = GlobalData::Instance();
    for (std::size_t i = 0; i < ids->count(); ++i) {
        const int lv = ids->intAt(i);
        eng::Dictionary* mark = cell->dictForKey(std::to_string(lv));
        if (!mark) continue;
        eng::Sprite* s = eng::Sprite::create(mark->stringForKey(
            LevelRecords::getTenLvStarCount(data->saveDocument(), lv) >= 1 ? "img1" : "img2"));
        if (!s) continue;
        s->setPosition(inPicture(mark->stringForKey("p"), h));
        bg_->addChild(s);
    }
}

// Returns null if the button cannot be created, and showInfo() then leaves that level out. The
// locked image replaces even the special one of the last level.
BaseButton* TenLvBar::createInfoBtn(int n) {
    GlobalData* data = GlobalData::Instance();
    const int stars = LevelRecords::getTenLvStarCount(data->saveDocument(), n);
    const int last = LevelSetup::levelCount(data->getTenLvJsonValue());
    const bool final = n == (last > 0 ? last : 10);
    std::string image = final ? "tenLv/tenLv_unlock_btn_2.png" : "tenLv/tenLv_unlock_btn_1.png";
    if (stars == -1) image = "tenLv/tenLv_unlock_btn_0.png";
    BaseButton* b = BaseButton::create(image, false);
    if (!b) return nullptr;
    b->setXYTouch(25, 25);
    // A locked level gets neither callback nor ID, so pressBtn() only ever sees levels that are
    // open.
    if (stars != -1) {
        b->setTouchEvent(this, &TenLvBar::pressBtn);
        b->setID(n);
    }
    const eng::Size bs = b->getContentSize();
    if (eng::Sprite* plate = eng::Sprite::create("front2/lv_star_bg.png")) {
        // Anchored at its top middle, the plate hangs from 10 units above the button's bottom
        // edge.
        plate->setAnchorPoint(eng::Vec2(0.5f, 1.f));
        plate->setPosition(bs.width / 2, 10);
        b->addChild(plate);
        const eng::Size ps = plate->getContentSize();
        const float cx = ps.width / 2, cy = ps.height / 2;
        const eng::Vec2 at[3] = {{cx - 34, cy + 7}, {cx, cy - 6}, {cx + 34, cy + 7}};
        for (int k = 0; k < 3; ++k) {
            if (eng::Sprite* star = eng::Sprite::create("front2/lv_star.png")) {
                star->setPosition(at[k]);
                // Stars fill from the left: with 2 stars, k = 0 and 1 are shown and k = 2 stays
                // hidden.
                star->setVisible(stars > k);
                plate->addChild(star);
            }
        }
        plate->setVisible(stars != -1);
    }
    if (auto* number = eng::LabelBMFont::create(std::to_string(n), "front2/lv_font.fnt")) {
        number->setPosition(bs.width / 2, bs.height / 2);
        b->addChild(number, 2);
    }
    // Only a level that is open but not yet won glows. The glow sits at z 1, under the number at z
    // 2.
    if (stars == 0) {
        eng::Armature* glow = final ? playing("ani_tenLv_special_effect", "ani_tenLv_special_effect_0")
                                    : playing("ani_tenLv_normal_effect", "ani_tenLv_normal_effect_0");
        glow->setPosition(bs.width / 2, bs.height / 2);
        b->addChild(glow, 1);
    }
    return b;
}

// Defers the dialog to the scheduler instead of building it inside the touch callback. Removing a
// pending call first means that two quick taps lead to one opening, with the level tapped last.
void TenLvBar::pressBtn(BaseButton* button) {
    RunState::current().level = button->getID();
    unschedule(&TenLvBar::delayPressBtn);
    scheduleOnce(&TenLvBar::delayPressBtn, 0.f);
}

void TenLvBar::delayPressBtn(float) {
    TenLvLayer* page = TenLvLayer::getInstance();
    // The tag marks an open start dialog, so a second one is not stacked on top of it.
    if (!page || page->getChildByTag(TenLvLayer::kTagStartLayer)) return;
    // Set before create(), so the flag is already in place while the dialog builds itself.
    RunState::current().tenLevel = true;
    if (StartLayer* start = StartLayer::create()) page->addChild(start, 10, TenLvLayer::kTagStartLayer);
}

// ID 1 is the won bag: it fades out and posts TenBarMsg, leaving the opening to whoever observes
// that message. Otherwise the tap only shows what the bag holds.
void TenLvBar::pressBtn_0(BaseButton* button) {
    if (button->getID() == 1) {
        // Opened once: the bag stops listening before anything else happens.
        button->setTouchEvent(nullptr, BaseButton::Callback());
        button->runAction(eng::FadeOut::create(0.3f));  // it opens in the middle of the screen
        eng::NotificationCenter::getInstance()->postNotification(Msg::TenBarMsg, eng::Integer::create(1));
        return;
    }
    TenLvLayer* page = TenLvLayer::getInstance();
    eng::Dictionary* ten = tenLvConfig();
    // This dictionary only proves that rewards are configured; the list shown is built from the
    // JSON form of the same config.
    eng::Dictionary* rewards = ten ? ten->dictForKey("rewards") : nullptr;
    if (!page || !rewards) return;
    auto* list = eng::Array::create();
    const Json::Value& config = GlobalData::Instance()->getConfigValue();
    RewardRecords::append(list, config, JsonRead::member(JsonRead::member(config, "ten_lv"), "rewards"));
    if (ShowItemsGiftLayer* preview = ShowItemsGiftLayer::create()) {
        preview->showReward(list);
        page->addChild(preview, 10);
    }
}
