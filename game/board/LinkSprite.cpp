/*
 * Runs one tile's life on the board: touches, marks, covers, buffs and removal. What the tile is
 * lives in linkDic_, what covers it in jgDic_, and an empty jgDic_ means no cover; the cover's
 * sprite is a separate child that must be kept in step. Tiles talk to each other and to the board
 * through notifications, while the end of a removal or a freeze goes to the listener. Removal has
 * two stages: the status turns to Removing at once, and the node leaves its parent after a delay.
 */
#include "game/board/LinkSprite.h"

#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/core/Post.h"
#include "game/ui/NodeExt.h"

using eng::NotificationCenter;

namespace {

void playEffect(const char* file) { GameSound::playEffect(file); }

}  // namespace

// Both dictionaries start empty and are filled from outside through their getters. The base image
// hangs from the top left corner, so its height may differ from the body's.
bool LinkSprite::init() {
    if (!Sprite::init()) return false;
    // Without the body image the tile keeps the body's size, so it still takes touches.
    if (!setTexture("sprite/0.png")) setContentSize(eng::Size(72, 80));
    linkDic_ = eng::Dictionary::create();
    jgDic_ = eng::Dictionary::create();
    base_ = eng::Sprite::create("sprite/0_2.png");
    if (base_) {
        base_->setAnchorPoint(eng::Vec2(0, 1));
        base_->setPosition(eng::Vec2(0, getContentSize().height));
        addChild(base_);
    }
    return true;
}

// Without armature data nothing is played, so a caller can test isPlaying to learn whether the
// animation really runs.
eng::Armature* LinkSprite::createAnimation(const std::string& armature, const std::string& movement) {
    eng::Armature* a = eng::Armature::create(armature);
    if (a->getArmatureData()) a->getAnimation()->play(movement);
    return a;
}

// The reorder is scheduled rather than done here, so a parent or dictionary entries set after this
// call are still taken into account.
void LinkSprite::setGnp(int gnp) {
    gnp_ = gnp;
    scheduleOnce(&LinkSprite::delayReorder, 0);
}

// The tile number doubles as the drawing order among the siblings. Ice is tested last, so its base
// image wins over the one for type 1.
void LinkSprite::delayReorder(float) {
    if (getParent()) getParent()->reorderChild(this, gnp_);
    if (linkDic_->intForKey("type") == 1) setBase("sprite/0_3.png");
    if (coverKind() == CoverKind::Ice) setBase("sprite/0_4.png");
}

CoverKind LinkSprite::coverKind() const {
    return jgDic_->count() ? static_cast<CoverKind>(jgDic_->intForKey("type")) : CoverKind::None;
}

void LinkSprite::setBase(const std::string& file) {
    if (base_) base_->setTexture(file);
}

void LinkSprite::setPicture(const std::string& file) {
    if (auto* picture = dynamic_cast<eng::Sprite*>(getChildByTag(kPictureTag))) picture->setTexture(file);
}

void LinkSprite::onEnter() {
    Sprite::onEnter();
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, 0, false);
    auto* nc = NotificationCenter::getInstance();
    nc->addObserver(this, &LinkSprite::waitLinkSpriteMsg, Msg::LinkSpriteMsg);
    nc->addObserver(this, &LinkSprite::waitTouchMsg, Msg::TouchMsg);
    nc->addObserver(this, &LinkSprite::waitRefreshMsg, Msg::RefreshMsg);
    nc->addObserver(this, &LinkSprite::waitCleanSelectedMsg, Msg::CleanSelectedMsg);
}

void LinkSprite::onExit() {
    eng::Director::getInstance()->getTouchDispatcher().removeDelegate(this);
    NotificationCenter::getInstance()->removeAllObservers(this);
    Sprite::onExit();
}

// Returns true on every path, so each tile also gets the end of the touch, which ccTouchEnded
// needs to restore covers on tiles that were not hit.
bool LinkSprite::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!getParent()) return true;
    eng::Vec2 p = getParent()->convertToNodeSpace(touch->getLocation());
    if (!boundingBox().containsPoint(p) || status_ != TileStatus::OnBoard) return true;
    // Sent before the cover checks, so even a tap on an iced or frozen tile clears touchedCover_
    // on all tiles. This tile sets its own flag again further down, after the message.
    post(Msg::TouchMsg, eng::Integer::create(0));
    const CoverKind cover = coverKind();
    if (cover == CoverKind::Ice || cover == CoverKind::Frozen) return true;
    if (linkDic_->intForKey("type") == 1) return true;
    // Must come before the tap mark is added: every tile, this one included, removes its tap mark
    // on hearing this message.
    post(Msg::LinkSpriteMsg, this);
    if (!getChildByTag(kTapTag)) addChild(createAnimation("ani_tap", "ani_tap_0"), 0, kTapTag);
    if (auto* tap = getChildByTag(kTapTag)) tap->setPosition(eng::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    if (coverKind() == CoverKind::Hidden) {
        touchedCover_ = true;
        if (auto* c = getChildByTag(kCoverTag)) c->runAction(eng::FadeTo::create(0.2f, 0));
    }
    return true;
}

// Closes hidden covers that the latest tap did not open. Tapping hidden tile A sets its flag and
// fades its cover out; tapping B later clears A's flag, and when that touch ends A's cover returns
// to full opacity. A running fade is stopped first, or it would go on changing the opacity.
void LinkSprite::ccTouchEnded(eng::Touch*, eng::Event*) {
    if (!touchedCover_ && coverKind() == CoverKind::Hidden) {
        if (auto* c = getChildByTag(kCoverTag)) {
            c->stopAllActions();
            c->setOpacity(255);
        }
    }
}

void LinkSprite::waitTouchMsg(eng::Ref* o) {
    if (eng::toInt(o, -1) == 0) touchedCover_ = false;
}

void LinkSprite::waitLinkSpriteMsg(eng::Ref* o) {
    // Every hint and tap mark on the board goes (the touched tile puts its tap mark back):
    // each tile clears its own, and the touched one alone says "RefreshMsg". A refresh from
    // every tile, heard by every tile, made one tap cost the square of the tiles.
    removeMark(kHintTag);
    removeMark(kTapTag);
    if (o == this) post(Msg::RefreshMsg);
}

void LinkSprite::waitRefreshMsg(eng::Ref*) {
    removeMark(kHintTag);
    removeMark(kTapTag);
}

// Tiles are matched by number, not by pointer. RefreshMsg goes out only if this tile carried a
// hint mark, so that the other hinted tile loses its mark too.
void LinkSprite::waitCleanSelectedMsg(eng::Ref* o) {
    auto* tile = dynamic_cast<LinkSprite*>(o);
    if (!tile || tile->getGnp() != gnp_) return;
    if (getChildByTag(kHintTag)) {
        removeMark(kHintTag);
        post(Msg::RefreshMsg);
    }
    removeMark(kTapTag);
}

void LinkSprite::removeMark(int tag) {
    if (auto* n = getChildByTag(tag)) removeChild(n);
}

void LinkSprite::cleanSelectedStatus() { removeMark(kTapTag); }

// The cover child stays in place, fully transparent; callers that want it gone remove it
// themselves.
void LinkSprite::hideCover() {
    if (auto* c = getChildByTag(kCoverTag)) {
        c->stopAllActions();
        c->setOpacity(0);
    }
}

void LinkSprite::postEffect(LinkAction type, bool special) {
    auto* d = eng::Dictionary::create();
    d->setObject(eng::Integer::create(idOf(type)), "type");
    d->setObject(eng::Integer::create(gnp_), "gnp");
    if (special) d->setObject(eng::Integer::create(1), "specail");
    post(Msg::EffectMsg, d);
}

// The ordinary outcome for a linked tile. A shell costs one extra link: the first call only
// empties jgDic_, and the next finds no cover and removes the tile. Ice and Frozen fall to the
// default and stay unchanged here.
void LinkSprite::runLinkAction() {
    if (jgDic_->count() == 0) {
        runLinkAction(LinkAction::Remove);
        return;
    }
    switch (coverKind()) {
        case CoverKind::Shell:
            hideCover();
            postEffect(LinkAction::BreakShell);
            jgDic_->removeAllObjects();
            break;
        case CoverKind::Bonus: case CoverKind::Hidden: case CoverKind::Freezing:
            // A bonus cover from the ovix buff has no sprite: only a cover child is hidden.
            hideCover();
            runLinkAction(LinkAction::Remove);
            break;
        default:
            break;
    }
}

// The status changes before the delay starts, so ccTouchBegan ignores the tile while it waits.
void LinkSprite::removeAfter(float seconds) {
    status_ = TileStatus::Removing;
    runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create([this] {
        // Held across the listener call and removeFromParent, either of which may drop the last
        // other reference while this callback is still running. The autorelease below balances it.
        retain();
        if (listener_) listener_->linkSpriteRemoved(this);
        removeFromParent();
        autorelease();
    })));
}

// Kinds that remove the tile set a delay and go on to the shared tail; all others finish inside
// the switch and return.
void LinkSprite::runLinkAction(LinkAction kind) {
    float removal = -1;
    switch (kind) {
        case LinkAction::Remove: removal = 0.2f; break;
        case LinkAction::BonusPair: removal = 0.7f; break;
        case LinkAction::Fire: removal = 0.8f; break;
        case LinkAction::Bomb: removal = 0.5f; break;
        case LinkAction::SweepBomb: removal = 0.2f; break;
        case LinkAction::FindMark:
            if (!getChildByTag(kHintTag)) {
                eng::Node* mark = createAnimation("ani_find", "ani_find_0");
                mark->setPosition(eng::Vec2(getContentSize().width / 2, getContentSize().height / 2));
                addChild(mark, 0, kHintTag);
            }
            return;
        case LinkAction::BreakIce: case LinkAction::BreakFreezing: case LinkAction::BreakFrozen:
            if (!getChildByTag(kCoverTag)) return;
            // Stopping the cover's actions also cancels a freeze in progress, so freezeFinish
            // can't run later and turn the tile Frozen after it was broken free. All three kinds
            // post the same BreakIce effect.
            hideCover();
            jgDic_->removeAllObjects();
            playEffect("sound/icebreak.mp3");
            if (kind == LinkAction::BreakIce) setBase("sprite/0_2.png");
            if (kind == LinkAction::BreakFreezing) removeMark(kCoverTag);
            postEffect(LinkAction::BreakIce);
            return;
        // The effect shows at once, and the tile's own look changes 1.3 s later, or 1 s later for
        // the easy buff.
        case LinkAction::OvixBuff:
            postEffect(LinkAction::OvixBuff);
            runAction(eng::Sequence::create(eng::DelayTime::create(1.3f), eng::CallFunc::create(this, &LinkSprite::delayBuffOvix)));
            return;
        case LinkAction::EasyBuff:
            postEffect(LinkAction::EasyBuff);
            runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create(this, &LinkSprite::delayBuffEasy)));
            return;
        default:
            return;
    }
    postEffect(kind, kind == LinkAction::BonusPair && buffOvixBomb_);
    // For a plain removal the picture vanishes at once and the empty tile stays for 0.2 s. The
    // other kinds keep their children until the delay ends, 0.8 s for Fire.
    if (kind == LinkAction::Remove) removeAllChildren();
    if (kind == LinkAction::SweepBomb) playEffect("sound/newbomb.mp3");
    // Comes before the posts, so observers checking for links already see this tile as Removing.
    removeAfter(removal);
    retain();  // the posts below may reach observers that drop the board
    post(Msg::CheckIsLinkMsg);
    post(Msg::LinkSpriteChangeStatusMsg, eng::Integer::create(gnp_));
    if (linkDic_->intForKey("type") == 10) post(Msg::LinkSpriteRemoveMsg, this);
    autorelease();
}

// The cover counts as Freezing from the start, while the frost fades in over the given seconds.
// During that time the tile can still be tapped and linked away; only freezeFinish locks it.
void LinkSprite::runFreezeAction(float seconds) {
    jgDic_->removeAllObjects();
    jgDic_->setObject(eng::String::create("104.png"), "image");
    jgDic_->setObject(eng::Integer::create(idOf(CoverKind::Freezing)), "id");
    jgDic_->setObject(eng::Integer::create(idOf(CoverKind::Freezing)), "type");
    removeMark(kCoverTag);
    eng::Node* frost = NodeExt::spriteOrEmpty("sprite/104.png");
    frost->setAnchorPoint(eng::Vec2(0, 1));
    frost->setPosition(eng::Vec2(0, getContentSize().height));
    frost->setOpacity(0);
    addChild(frost, 0, kCoverTag);
    frost->runAction(eng::Sequence::create(eng::FadeTo::create(seconds, 255),
                                           eng::CallFunc::create(this, &LinkSprite::freezeFinish)));
    playEffect("sound/autofreeze.mp3");
}

// Selection marks are cleared first, because a Frozen tile no longer answers taps. The listener is
// told last, when coverKind already reports Frozen.
void LinkSprite::freezeFinish() {
    post(Msg::CleanSelectedMsg, this);
    jgDic_->removeAllObjects();
    jgDic_->setObject(eng::String::create("105.png"), "image");
    jgDic_->setObject(eng::Integer::create(idOf(CoverKind::Frozen)), "id");
    jgDic_->setObject(eng::Integer::create(idOf(CoverKind::Frozen)), "type");
    if (auto* cover = getChildByTag(kCoverTag)) {
        if (auto* s = dynamic_cast<eng::Sprite*>(cover)) s->setTexture("sprite/105.png");
        cover->setOpacity(255);
    }
    if (listener_) listener_->linkSpriteFrozen(this);
}

// The picture may be gone by the time the delay ends, since a plain removal clears all children.
// The look is attached to the picture and so disappears with it.
void LinkSprite::delayBuffOvix() {
    eng::Node* picture = getChildByTag(kPictureTag);
    if (!picture) return;
    eng::Node* look = createAnimation("ani_buff_ovix", "ani_buff_ovix_0");
    look->setPosition(eng::Vec2(picture->getContentSize().width / 2 + 2, picture->getContentSize().height / 2));
    picture->addChild(look);
}

void LinkSprite::delayBuffEasy() {
    if (getChildByTag(kPictureTag)) setPicture("sprite/131.png");
}
