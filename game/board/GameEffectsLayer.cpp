/*
 * Turns board messages into short-lived effects, and the combo count into a fever look with its
 * own music. An effect message carries a tile number, which the grid converts to a position; the
 * action type then picks a skeletal animation or the falling leaves, and both remove themselves
 * when they finish. The two fever flames are different: they are created once in init and
 * afterwards only shown or hidden. The grid has to be handed over through initGridData before
 * effects can land on the right cells.
 */
#include "game/board/GameEffectsLayer.h"

#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/anim/Animation.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/core/GameIds.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/board/LinkSprite.h"
#include "game/data/GlobalData.h"
#include "game/core/RunState.h"

// The flames start hidden, centred vertically on the left and right edges of the visible area.
// They are registered with edges_, so the observer set in onEnter can move them when that area
// changes. They sit at order 2, above the leaves at 1.
bool GameEffectsLayer::init() {
    if (!Layer::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    eng::Size visible = director->getVisibleSize();
    eng::Vec2 origin = director->getVisibleOrigin();
    feverLeft_ = eng::Armature::create("ani_tenCombo2");
    feverLeft_->setPosition(eng::Vec2(origin.x, origin.y + visible.height / 2));
    feverRight_ = eng::Armature::create("ani_tenCombo2");
    feverRight_->setPosition(eng::Vec2(origin.x + visible.width, origin.y + visible.height / 2));
    for (eng::Armature* f : {feverLeft_, feverRight_}) {
        f->setVisible(false);
        addChild(f, 2);
    }
    edges_.add(feverLeft_, EdgeFollower::kLeft);
    edges_.add(feverRight_, EdgeFollower::kRight);
    return true;
}

void GameEffectsLayer::onEnter() {
    Layer::onEnter();
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, &GameEffectsLayer::waitEffectMsg, Msg::EffectMsg);
    nc->addObserver(this, &GameEffectsLayer::waitComboCountMsg, Msg::ComboCountMsg);
    nc->addObserver(this, &GameEffectsLayer::waitLinkSpriteRemoveMsg, Msg::LinkSpriteRemoveMsg);
    nc->addObserver(this, [this](eng::Ref*) { edges_.follow(); }, eng::Director::kVisibleAreaChanged);
}

void GameEffectsLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    Layer::onExit();
}

// The visibility of the left flame is the fever state itself; there is no separate flag, so both
// flames must be switched together.
bool GameEffectsLayer::feverShown() const { return feverLeft_->isVisible(); }

// The movement is already running when createAnimation returns, which is why isPlaying can tell
// here whether the effect exists. The callback then removes the armature at its end.
void GameEffectsLayer::playAt(const char* armature, const char* movement, eng::Vec2 at) {
    eng::Armature* effect = LinkSprite::createAnimation(armature, movement);
    // Without its export or movement the effect would never end: show nothing rather than
    // leave it behind.
    if (!effect->getAnimation()->isPlaying()) return;
    effect->setPosition(at);
    effect->getAnimation()->setMovementEventCallFunc(this, &GameEffectsLayer::armatureCallBack);
    addChild(effect);
}

void GameEffectsLayer::armatureCallBack(eng::Armature* armature, eng::MovementEventType type, const std::string&) {
    // A looping export ends its first lap instead of completing; either way the effect is over.
    if (type == eng::MovementEventType::COMPLETE || type == eng::MovementEventType::LOOP_COMPLETE)
        armature->removeFromParent();
}

// Frames 0 to 16 at 0.1 s each run for 1.7 s, after which the sprite removes itself. The sound's
// delay runs on the layer, so it doesn't depend on the sprite.
void GameEffectsLayer::playLeaves(eng::Vec2 at, float scale) {
    eng::Animation* frames = eng::Animation::create();
    char name[32];
    for (int i = 0; i <= 16; ++i) {
        std::snprintf(name, sizeof name, "Lucky_Leaf_%d.png", i);
        frames->addSpriteFrameWithName(name);
    }
    frames->setDelayPerUnit(0.1f);
    eng::Sprite* leaves = eng::Sprite::create();
    leaves->setPosition(at);
    leaves->setScale(scale);
    addChild(leaves, 1);
    leaves->runAction(eng::Sequence::create(eng::Animate::create(frames), eng::RemoveSelf::create()));
    runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::CallFunc::create([this] { delaySound(1); })));
}

// Plays at once; any delay comes from the caller, as with the 0.2 s in playLeaves.
void GameEffectsLayer::delaySound(int which) {
    if (which == 1) GameSound::playEffect("sound/hammer.mp3");
    if (which == 2) GameSound::playEffect("sound/buff_easy_bomb.mp3");
}

// A message without a type counts as Linked, which has no case below and so shows nothing. The
// same goes for other actions without a case, such as BreakShell.
void GameEffectsLayer::waitEffectMsg(eng::Ref* o) {
    auto* d = dynamic_cast<eng::Dictionary*>(o);
    if (!d) return;
    const auto type = static_cast<LinkAction>(d->intForKey("type", idOf(LinkAction::Linked)));
    eng::Vec2 at = grid_.GpToGCP(grid_.GnpToGp(d->intForKey("gnp")));
    float s = RunState::current().blocksScale;
    switch (type) {
        case LinkAction::Remove: playAt("ani_remove", "ani_remove_0", at); break;
        case LinkAction::BonusPair:
            // Only the presence of this key counts, not its value. The spelling must stay the same
            // as in LinkSprite::postEffect.
            if (d->hasKey("specail")) {
                playAt("ani_ovix_bomb", "ani_ovix_bomb_0", at);
                delaySound(2);
            } else {
                playLeaves(at, s);
            }
            break;
        // The offset grows with the block scale: at 0.5 the meteor is placed 15 to the left and 35
        // down from the cell position.
        case LinkAction::Fire: playAt("ani_meteor", "ani_meteor_0", eng::Vec2(at.x - 30 * s, at.y - 70 * s)); break;
        case LinkAction::Bomb: playAt("ani_chanzi", "ani_chanzi_0", at); break;
        case LinkAction::BreakIce: playAt("ani_icebreak", "ani_icebreak_0", at); break;
        case LinkAction::SweepBomb: playAt("ani_passlv_ani", "ani_passlv_ani_0", at); break;
        case LinkAction::OvixBuff: playAt("ani_create_ovix", "ani_create_ovix_0", at); break;
        case LinkAction::EasyBuff: playAt("ani_buff_easy", "ani_buff_easy_0", at); break;
        default: break;
    }
}

// Flames and music change only when the count crosses between 9 and 10. Going from 10 to 11 leaves
// the running fever alone, and a drop to 0 hides the flames and brings the game music back.
void GameEffectsLayer::waitComboCountMsg(eng::Ref* o) {
    int n = eng::toInt(o, 0);
    if (n == 10) GameSound::stopBgSound();
    if (n >= 10 && !feverLeft_->isVisible()) {
        for (eng::Armature* f : {feverLeft_, feverRight_}) {
            f->setVisible(true);
            f->getAnimation()->stop();
            f->getAnimation()->play("ani_tenCombo2_0");
        }
        GameSound::stopBgSound();
        GameSound::playBgSound("sound/fevertime.mp3");
    } else if (n <= 9 && feverLeft_->isVisible()) {
        for (eng::Armature* f : {feverLeft_, feverRight_}) {
            f->setVisible(false);
            f->getAnimation()->stop();
        }
        GameSound::stopBgSound();
        GameSound::playBgSound("sound/game_bgmusic.mp3");
    }
}
