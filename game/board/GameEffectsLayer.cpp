#include "game/board/GameEffectsLayer.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "game/app/MsgNames.h"
#include "game/board/LinkSprite.h"
#include "game/data/GlobalData.h"

bool GameEffectsLayer::init() {
    if (!Layer::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    eng::Size visible = director->getVisibleSize();
    eng::Vec2 origin = director->getVisibleOrigin();
    feverLeft_ = LinkSprite::createAnimation("ani_tenCombo2", "ani_tenCombo2_0");
    feverLeft_->setPosition(eng::Vec2(origin.x, origin.y + visible.height / 2));
    feverRight_ = LinkSprite::createAnimation("ani_tenCombo2", "ani_tenCombo2_0");
    feverRight_->setPosition(eng::Vec2(origin.x + visible.width, origin.y + visible.height / 2));
    for (eng::Node* f : {feverLeft_, feverRight_}) {
        f->setVisible(false);
        addChild(f, 2);
    }
    return true;
}

void GameEffectsLayer::onEnter() {
    Layer::onEnter();
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, &GameEffectsLayer::waitEffectMsg, Msg::EffectMsg);
    nc->addObserver(this, &GameEffectsLayer::waitComboCountMsg, Msg::ComboCountMsg);
    nc->addObserver(this, &GameEffectsLayer::waitLinkSpriteRemoveMsg, Msg::LinkSpriteRemoveMsg);
}

void GameEffectsLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    Layer::onExit();
}

bool GameEffectsLayer::feverShown() const { return feverLeft_->isVisible(); }

void GameEffectsLayer::playAt(const char* armature, const char* movement, eng::Vec2 at, float seconds) {
    // The effect leaves when its movement ends; the stand-in node leaves after the same time.
    eng::Node* effect = LinkSprite::createAnimation(armature, movement);
    effect->setPosition(at);
    addChild(effect);
    effect->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::RemoveSelf::create()));
}

void GameEffectsLayer::delaySound(int which) {
    auto* audio = eng::AudioEngine::getInstance();
    if (which == 1) audio->playEffect("sound/hammer.mp3");
    if (which == 2) audio->playEffect("sound/buff_easy_bomb.mp3");
}

void GameEffectsLayer::waitEffectMsg(eng::Ref* o) {
    auto* d = dynamic_cast<eng::Dictionary*>(o);
    if (!d) return;
    int type = d->intForKey("type", -1);
    eng::Vec2 at = grid_.GpToGCP(grid_.GnpToGp(d->intForKey("gnp")));
    float s = GlobalData::Instance()->getBlocksScale();
    switch (type) {
        case 0: playAt("ani_remove", "ani_remove_0", at, 1.f); break;
        case 1:
            if (d->hasKey("specail")) {
                playAt("ani_ovix_bomb", "ani_ovix_bomb_0", at, 1.f);
                delaySound(2);
            } else {
                // Seventeen leaf frames of 0.1 s; the hammer sounds 0.2 s in.
                eng::Node* leaves = LinkSprite::createAnimation("Lucky_Leaf", "");
                leaves->setPosition(at);
                leaves->setScale(s);
                addChild(leaves, 1);
                leaves->runAction(eng::Sequence::create(eng::DelayTime::create(1.7f), eng::RemoveSelf::create()));
                runAction(eng::Sequence::create(eng::DelayTime::create(0.2f),
                                                eng::CallFunc::create([this] { delaySound(1); })));
            }
            break;
        case 2: playAt("ani_meteor", "ani_meteor_0", eng::Vec2(at.x - 30 * s, at.y - 70 * s), 1.f); break;
        case 4: playAt("ani_chanzi", "ani_chanzi_0", at, 1.f); break;
        case 101: playAt("ani_icebreak", "ani_icebreak_0", at, 1.f); break;
        case 106: playAt("ani_passlv_ani", "ani_passlv_ani_0", at, 1.f); break;
        case 107: playAt("ani_create_ovix", "ani_create_ovix_0", at, 1.f); break;
        case 108: playAt("ani_buff_easy", "ani_buff_easy_0", at, 1.f); break;
        default: break;
    }
}

void GameEffectsLayer::waitComboCountMsg(eng::Ref* o) {
    int n = eng::toInt(o, 0);
    auto* audio = eng::AudioEngine::getInstance();
    if (n == 10) audio->stopBackgroundMusic();
    if (n >= 10 && !feverLeft_->isVisible()) {
        for (eng::Node* f : {feverLeft_, feverRight_}) {
            f->setVisible(true);
            f->stopAllActions();
        }
        audio->stopBackgroundMusic();
        audio->playBackgroundMusic("sound/fevertime.mp3");
    } else if (n <= 9 && feverLeft_->isVisible()) {
        for (eng::Node* f : {feverLeft_, feverRight_}) {
            f->setVisible(false);
            f->stopAllActions();
        }
        audio->stopBackgroundMusic();
        audio->playBackgroundMusic("sound/game_bgmusic.mp3");
    }
}
