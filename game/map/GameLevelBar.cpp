/*
 * Builds one cell of the world map, its picture, level buttons, lock and decorations, and plays
 * the opening of its lock. showInfo lays everything out once from the cell's records, reading the
 * saved stars and the map configuration. A tap on an open level stores its number in RunState and
 * brings up the start dialog a tick later. A tap on the lock only posts ChapterMsg; the opening
 * starts when ChapterCallBackMsg comes back, and the end of its animation puts the family in place
 * and swaps the closed level button for an open one. lockAni_, lockLv_, lockOpening_ and closedLv_
 * carry the state between these steps.
 */
#include "game/map/GameLevelBar.h"

#include <algorithm>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Armature.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/data/GlobalData.h"
#include "game/rules/map/LevelRecords.h"
#include "game/map/GameFrontLayer.h"
#include "game/map/StartLayer.h"
#include "game/ui/BaseButton.h"
#include "game/ui/PointStr.h"
#include "game/core/RunState.h"
#include "game/ui/NodeExt.h"

namespace {

eng::Dictionary* mapConfig() { return GlobalData::Instance()->getConfigDic()->dictForKey("map"); }

// Null for a level without a special entry; createInfoBtn uses just the presence of the entry to
// choose its pictures, while showInfo reads the star price from it.
eng::Dictionary* specialLv(int lv) {
    eng::Dictionary* map = mapConfig();
    eng::Dictionary* special = map ? map->dictForKey("specialLv") : nullptr;
    return special ? special->dictForKey(std::to_string(lv)) : nullptr;
}

eng::Armature* playing(const std::string& name, const std::string& movement) {
    eng::Armature* a = eng::Armature::create(name);
    if (!movement.empty()) a->getAnimation()->play(movement);
    return a;
}

// The delay is per frame, so the whole run lasts the number of names times the delay.
eng::Animation* framesNamed(const std::vector<std::string>& names, float delay) {
    auto* a = eng::Animation::create();
    a->setDelayPerUnit(delay);
    for (const std::string& n : names) a->addSpriteFrameWithName(n);
    return a;
}

// The targets are absolute and taken from the position at the call, so the node must already stand
// in its place. The first leg covers 10 points, the later ones 20, in 2 seconds each.
void bob(eng::Node* n) {
    const eng::Vec2 p = n->getPosition();
    n->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveTo::create(2.f, {p.x, p.y - 10}),
                                                                  eng::MoveTo::create(2.f, {p.x, p.y + 10}))));
}

}  // namespace

GameLevelBar* GameLevelBar::create(const eng::Size& size) {
    auto* p = new GameLevelBar();
    if (p->init()) {
        p->setContentSize(size);
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

bool GameLevelBar::init() { return eng::Sprite::init(); }

// The observer captures this, so it lives only between onEnter and onExit; a message posted while
// the bar is off the stage does not reach it.
void GameLevelBar::onEnter() {
    eng::Sprite::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(
        this, [this](eng::Ref* o) { waitChapterCallBackMsg(o); }, Msg::ChapterCallBackMsg);
}

void GameLevelBar::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, Msg::ChapterCallBackMsg);
    eng::Sprite::onExit();
}

// Puts the family 40 points below the given spot and starts its movement. Without bg_ the armature
// is returned with no parent.
eng::Armature* GameLevelBar::addFamily(eng::Vec2 at, int z, const std::string& movement) {
    eng::Armature* family = eng::Armature::create("ovix_ani-family");
    family->setPosition(at.x, at.y - 40);
    family->getAnimation()->setMovementEventCallFunc(
        [](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            // Bobbing waits for the movement to finish, and the check for running actions keeps a
            // second completion from stacking another bob on the first.
            if (type == eng::MovementEventType::COMPLETE && a->numberOfRunningActions() == 0) bob(a);
        });
    family->getAnimation()->play(movement);
    if (bg_) bg_->addChild(family, z);
    return family;
}

// Takes the picture and the cell key from the first record, so the records must belong to one
// cell. With no records the bar stays bare and bg_ is not set.
void GameLevelBar::showInfo(const MapCell& records, int) {
    if (records.empty()) return;
    const eng::Size size = getContentSize();
    const std::string cellKey = records.front().cellKey;
    bg_ = NodeExt::spriteOrEmpty(records.front().image);
    // A picture without a size falls back to the cell's size. This must come before h is read,
    // since the positions below are turned over with it.
    bg_->setContentSize(bg_->getContentSize().width > 0 ? bg_->getContentSize() : size);
    bg_->setPosition(size.width / 2, size.height / 2);
    addChild(bg_);
    const float h = bg_->getContentSize().height;
    // Configured positions count y from the top, nodes from the bottom: on a picture 1000 high, y
    // 300 becomes 700.
    auto toBar = [h](const std::string& p) {
        eng::Vec2 v = PointStr::stringToPosition(p);
        return eng::Vec2(v.x, h - v.y);
    };

    const int count = static_cast<int>(records.size());
    for (int i = 0; i < count; ++i) {
        BaseButton* b = createInfoBtn(records[i].level);
        if (!b) continue;
        b->setPosition(toBar(records[i].position));
        // Earlier records draw above later ones: with 20 records the first gets z 21 and the last
        // z 2, below the lock at 30. The tag is passed on so that replaceClosedButton can still
        // find a closed button by it.
        bg_->addChild(b, count - i + 1, b->getTag());
    }
    // Runs before the lock button is added, because placeGifts weighs every BaseButton under bg_
    // and would otherwise count that one as a neighbour.
    placeGifts();

    eng::Dictionary* map = mapConfig();
    eng::Dictionary* cell = map ? map->dictForKey(cellKey) : nullptr;
    eng::Dictionary* lock = cell ? cell->dictForKey("lockInfo") : nullptr;
    GlobalData* data = GlobalData::Instance();
    if (lock) {
        const int lv = lock->intForKey("lv");
        const eng::Vec2 p = toBar(lock->stringForKey("p"));
        // Kept with lockLv_ for later: armatureCallBack_0 needs the movement's name once the lock
        // has opened.
        familyMovement_ = lock->stringForKey("ani_name");
        lockLv_ = lv;
        // A nonzero record means the lock was opened before, so the family stands there at once
        // and lockAni_ stays null.
        if (LevelRecords::getLvLock(data->saveDocument(), lv) != 0) {
            addFamily(p, count + 10, familyMovement_);
        } else {
            lockAni_ = eng::Armature::create("ani_lv-unlock");
            lockAni_->setPosition(p);
            auto* info = eng::Dictionary::create();
            info->setObject(eng::Integer::create(lv), "1");
            info->setObject(eng::String::create(familyMovement_), "2");
            lockAni_->setUserObject(info);
            // Completions of any of the lock's movements arrive here; lockOpening_ tells the
            // opening apart from the idle one.
            lockAni_->getAnimation()->setMovementEventCallFunc(this, &GameLevelBar::armatureCallBack_0);
            bg_->addChild(lockAni_, count + 10);
            eng::Dictionary* special = specialLv(lv);
            const int needed = special ? special->intForKey("star") : 0;
            lockBtn_ = BaseButton::create("qyjstx-6.png", "qyjstx-6.png", true);
            if (!lockBtn_) lockBtn_ = BaseButton::create();
            // The lock answers taps only once its own level has at least one star; before that the
            // button has no handler and just carries the star count.
            if (LevelRecords::getLvStarCount(data->saveDocument(), lv) > 0) {
                lockAni_->getAnimation()->play("ani_lv-unlock_1");
                lockBtn_->setTouchEvent(this, &GameLevelBar::pressLockBtn);
                if (lv == 20) {
                    if (eng::Sprite* finger = eng::Sprite::create("nsguide2/finger_0.png")) {
                        finger->setPosition(80, -20);
                        auto* frames = eng::Animation::create();
                        frames->setDelayPerUnit(0.1f);
                        frames->addSpriteFrameWithFileName("nsguide2/finger_0.png");
                        frames->addSpriteFrameWithFileName("nsguide2/finger_1.png");
                        finger->runAction(eng::RepeatForever::create(eng::Animate::create(frames)));
                        // The tag lets waitChapterCallBackMsg take the finger away when the lock
                        // opens.
                        lockAni_->addChild(finger, 100, kTagFinger);
                    }
                }
            }
            lockBtn_->setPosition(p);
            lockBtn_->setXYTouch(25, 25);
            lockBtn_->setOpacity(0);
            lockBtn_->setUserData(lockAni_);
            lockBtn_->setID(lv);
            bg_->addChild(lockBtn_, count + 11);
            const eng::Size bs = lockBtn_->getContentSize();
            eng::Dictionary* save = data->getDataJsonDic();
            auto* total = eng::LabelBMFont::create(std::to_string(save->intForKey("totalStar")),
                                                   "front2/front_star_font.fnt");
            auto* need = eng::LabelBMFont::create("/" + std::to_string(needed), "front2/lv_font.fnt");
            if (total && need) {
                // The labels show though the hit area itself is invisible.
                lockBtn_->setCascadeOpacityEnabled(false);
                total->setPosition(bs.width / 2 - 20, bs.height / 2 - 65);
                lockBtn_->addChild(total);
                need->setAnchorPoint(eng::Vec2(0, 0));
                // The price starts at the right edge of the total, so the pair stays joined
                // however many digits the total has.
                need->setPosition(total->getPositionX() + total->getContentSize().width / 2,
                                  total->getPositionY() - 20);
                lockBtn_->addChild(need);
            }
            setUserData(lockAni_);
        }
    }

    eng::Dictionary* decorations = cell ? cell->dictForKey("ani") : nullptr;
    if (decorations) {
        for (const std::string& key : decorations->allKeys()) {
            eng::Dictionary* d = decorations->dictForKey(key);
            if (!d) continue;
            const eng::Vec2 at = toBar(d->stringForKey("ani_p"));
            if (d->intForKey("ani_type") == 1) {
                const std::string name = d->stringForKey("ani_name");
                // The movement's name is derived from the armature's: "x" plays "x_0".
                eng::Armature* a = playing(name, name + "_0");
                a->setPosition(at);
                bg_->addChild(a);
            } else if (d->intForKey("ani_type") == 2) {
                eng::Array* list = d->arrayForKey("ani_name");
                if (!list || list->empty()) continue;
                std::vector<std::string> names;
                for (std::size_t i = 0; i < list->count(); ++i) names.push_back(list->stringAt(i));
                // The random pick sets only the picture the sprite is created with; the loop below
                // runs the names in list order. If the picked frame is not in the cache, the
                // decoration is left out.
                eng::SpriteFrame* first = eng::SpriteFrameCache::getInstance()->findSpriteFrame(
                    names[static_cast<std::size_t>(eng::Random::next() % names.size())]);
                if (!first) continue;
                eng::Sprite* s = eng::Sprite::createWithSpriteFrame(first);
                s->setPosition(at);
                s->runAction(eng::RepeatForever::create(eng::Animate::create(framesNamed(names, 0.1f))));
                bg_->addChild(s);
            }
        }
    }
}

// Makes a level's button from the save as it is now. A star count of -1 means locked, 0 open
// without stars, 1 to 3 the stars won. Only an open level gets a touch handler and an ID. The
// caller sets the position and adds the button to bg_.
BaseButton* GameLevelBar::createInfoBtn(int n) {
    GlobalData* data = GlobalData::Instance();
    int stars = LevelRecords::getLvStarCount(data->saveDocument(), n);
    const bool special = specialLv(n) != nullptr;
    // Closed means the level is reached in the save but still held shut, which is why it is tested
    // only when stars is not -1.
    const bool closed =
        stars != -1 && LevelRecords::isCloseLvBtn(data->saveDocument(), data->getConfigValue(), n);
    std::string image = special ? "front2/unlock_btn_special.png" : "front2/unlock_btn.png";
    if (stars == -1 || closed) image = "front2/lock_btn.png";
    BaseButton* b = BaseButton::create(image, false);
    if (!b) return nullptr;
    b->setXYTouch(25, 25);
    // From here on a closed level is drawn like a locked one, with no stars, glow or handler;
    // closedLv_ and the tag remember it for replaceClosedButton.
    if (closed) {
        closedLv_ = n;
        b->setTag(kTagClosedLevel);
        stars = -1;
    } else if (stars != -1) {
        b->setTouchEvent(this, &GameLevelBar::pressBtn);
        b->setID(n);
    }
    const eng::Size bs = b->getContentSize();
    if (eng::Sprite* plate = eng::Sprite::create("front2/lv_star_bg.png")) {
        plate->setAnchorPoint(eng::Vec2(0.5f, 1.f));
        plate->setPosition(bs.width / 2, 10);
        b->addChild(plate);
        const eng::Size ps = plate->getContentSize();
        const float cx = ps.width / 2, cy = ps.height / 2;
        const eng::Vec2 at[3] = {{cx - 34, cy + 7}, {cx, cy - 6}, {cx + 34, cy + 7}};
        for (int k = 0; k < 3; ++k) {
            if (eng::Sprite* star = eng::Sprite::create("front2/lv_star.png")) {
                star->setPosition(at[k]);
                // With 2 stars, k 0 and 1 pass and the third star stays hidden.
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
    // The gift shows until the third star is won, on locked levels too; the glow marks only an
    // open level with 0 stars.
    if (stars != 3) {
        eng::Dictionary* rewards = data->getConfigDic()->dictForKey("lv_reward");
        eng::Dictionary* reward = rewards ? rewards->dictForKey(std::to_string(n)) : nullptr;
        if (reward && reward->count() > 0) {
            eng::Armature* gift = playing("ani_special-gift", "ani_special-gift_0");
            gift->setAnchorPoint(eng::Vec2(0, 0.5f));
            gift->setPosition(bs.width, bs.height / 2);
            b->addChild(gift, 3, kTagLevelGift);
        }
        if (stars == 0) {
            eng::Armature* glow = playing("ani_lv-effect", special ? "ani_lv-effect_1" : "ani_lv-effect_0");
            glow->setPosition(bs.width / 2, bs.height / 2);
            b->addChild(glow, 1);
        }
    }
    return b;
}

void GameLevelBar::pressBtn(BaseButton* button) {
    RunState::current().level = button->getID();
    // Dropping a pending call first leaves a single one after quick repeated taps. The dialog then
    // opens from the scheduler, not inside the touch callback.
    unschedule(&GameLevelBar::delayPressBtn);
    scheduleOnce(&GameLevelBar::delayPressBtn, 0.f);
}

void GameLevelBar::delayPressBtn(float) {
    GameFrontLayer* map = GameFrontLayer::getInstance();
    // The tag lookup keeps a second start dialog from being put over one already on the map.
    if (!map || map->getChildByTag(GameFrontLayer::kTagStartLayer)) return;
    RunState::current().tenLevel = false;
    if (StartLayer* start = StartLayer::create()) map->addChild(start, 5, GameFrontLayer::kTagStartLayer);
}

void GameLevelBar::pressLockBtn(BaseButton* button) {
    eng::NotificationCenter::getInstance()->postNotification(Msg::ChapterMsg, eng::Integer::create(button->getID()));
}

// Every bar on the stage hears this, so the level decides who acts. The bar owning the lock plays
// the opening and leaves the rest to armatureCallBack_0.
void GameLevelBar::waitChapterCallBackMsg(eng::Ref* level) {
    const int lv = eng::toInt(level);
    if (lockAni_ && lv == lockLv_) {
        lockAni_->getAnimation()->stop();
        lockAni_->getAnimation()->play("ani_lv-unlock_0");
        GameSound::playEffect("sound/unlock_lv.mp3", false);
        if (lockBtn_) {
            lockBtn_->removeFromParent();
            lockBtn_ = nullptr;
            // Set only while the button still existed, so a repeated message cannot arm the ending
            // twice.
            lockOpening_ = true;
        }
        if (eng::Node* finger = lockAni_->getChildByTag(kTagFinger)) finger->removeFromParent();
        return;
    }
    // The chapter's first level may sit on the next cell, away from its lock: it opens at once.
    if (lv != lockLv_ && closedLv_ != 0 && closedLv_ == lv + 1) replaceClosedButton();
}

void GameLevelBar::armatureCallBack_0(eng::Armature*, eng::MovementEventType type, const std::string&) {
    if (type != eng::MovementEventType::COMPLETE || !lockOpening_ || !lockAni_) return;
    lockOpening_ = false;
    addFamily(lockAni_->getPosition(), lockAni_->getZOrder(), familyMovement_);
    // When the lock and the next level share a cell, say lock 20 and closed level 21, the button
    // changes only now, after the opening has played.
    if (lockLv_ + 1 == closedLv_) replaceClosedButton();
}

// Moves each gift to the side of its button where it covers least of the other buttons and stays
// most within the picture.
void GameLevelBar::placeGifts() {
    if (!bg_) return;
    std::vector<BaseButton*> buttons;
    for (eng::Node* c : bg_->getChildren())
        if (auto* b = dynamic_cast<BaseButton*>(c)) buttons.push_back(b);
    auto overlap = [](const eng::Rect& a, const eng::Rect& b) {
        const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
        const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
        // Both spans are tested, since two negative ones would multiply into a positive area for
        // boxes that lie apart.
        return w > 0 && h > 0 ? w * h : 0.f;
    };
    for (BaseButton* b : buttons) {
        eng::Node* gift = b->getChildByTag(kTagLevelGift);
        if (!gift) continue;
        const eng::Size bs = b->getContentSize();
        // The gift picture fills about the middle 60 % of its animation's frame.
        eng::Size gs = gift->getContentSize();
        if (gs.width <= 0 || gs.height <= 0) gs = eng::Size(120, 120);
        gs = eng::Size(gs.width * 0.6f, gs.height * 0.6f);
        // The button's centre in bg_ coordinates, whatever its anchor; the boxes compared below
        // use the same space.
        const eng::Vec2 centre(b->getPositionX() - b->getAnchorPoint().x * bs.width + bs.width / 2,
                               b->getPositionY() - b->getAnchorPoint().y * bs.height + bs.height / 2);
        // Offsets that put the gift edge to edge with the button: a button 100 wide and a gift of
        // 120 * 0.6 = 72 give (100 + 72) / 2 = 86.
        const eng::Vec2 sides[4] = {{(bs.width + gs.width) / 2, 0},
                                    {-(bs.width + gs.width) / 2, 0},
                                    {0, (bs.height + gs.height) / 2},
                                    {0, -(bs.height + gs.height) / 2}};
        int best = 0;
        float least = -1;
        for (int s = 0; s < 4; ++s) {
            const eng::Rect box(centre.x + sides[s].x - gs.width / 2, centre.y + sides[s].y - gs.height / 2, gs.width,
                                gs.height);
            // What would fall off the map's strip counts as covered too.
            const float inside = overlap(box, eng::Rect(0, 0, bg_->getContentSize().width, bg_->getContentSize().height));
            float covered = gs.width * gs.height - inside;
            for (BaseButton* other : buttons)
                if (other != b) covered += overlap(box, other->boundingBox());
            // The strict comparison lets the earlier side win a tie, in the order right, left,
            // above, below. A negative least means no side has been scored yet, as 0 is a real
            // score.
            if (least < 0 || covered < least) least = covered, best = s;
        }
        gift->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // The gift is a child of the button, so the offset now counts from the button's own
        // middle, and the anchor is centred to match.
        gift->setPosition(bs.width / 2 + sides[best].x, bs.height / 2 + sides[best].y);
    }
}

// Swaps the closed button for a fresh one under a burst; does nothing if this cell has no closed
// button. createInfoBtn reads the save again, so the new button is open only if the save no longer
// reports the level closed.
void GameLevelBar::replaceClosedButton() {
    eng::Node* old = bg_ ? bg_->getChildByTag(kTagClosedLevel) : nullptr;
    if (!old) return;
    const int level = closedLv_;
    // Cleared before createInfoBtn, which sets it again if the level is still closed. The old
    // button loses its tag below for the same reason: a lookup must not find it any more.
    closedLv_ = 0;
    const eng::Vec2 at = old->getPosition();
    const int z = old->getZOrder();
    old->setTag(-1);
    if (BaseButton* fresh = createInfoBtn(level)) {
        fresh->setPosition(at);
        fresh->setVisible(false);
        bg_->addChild(fresh, z);
        // The burst lasts 14 * 0.1 = 1.4 seconds, so the new button appears at 1.2 while the last
        // frames still cover the change.
        fresh->runAction(eng::Sequence::create(eng::DelayTime::create(1.2f), eng::Show::create()));
    }
    eng::SpriteFrame* first = eng::SpriteFrameCache::getInstance()->findSpriteFrame("gkjs-1.png");
    // An empty sprite stands in for a missing frame, because the burst's sequence is also what
    // removes the old button.
    eng::Sprite* burst = first ? eng::Sprite::createWithSpriteFrame(first) : eng::Sprite::create();
    burst->setPosition(at);
    bg_->addChild(burst, z + 1);
    std::vector<std::string> names;
    for (int i = 1; i <= 14; ++i) names.push_back("gkjs-" + std::to_string(i) + ".png");
    // Holds the old button alive until the callback has run, even if something else takes it off
    // the map sooner.
    eng::RefPtr<eng::Node> oldButton(old);
    burst->runAction(eng::Sequence::create(eng::Animate::create(framesNamed(names, 0.1f)),
                                           eng::CallFuncN::create([oldButton](eng::Node* b) {
                                               oldButton->removeFromParent();
                                               b->removeFromParent();
                                           })));
}
