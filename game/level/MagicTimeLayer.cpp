/*
 * Runs the time-up offer as a one-way walk through the phases, with each callback checking phase_
 * first so that a late message or press does nothing. Entering pauses play, and a delayed question
 * asks whether tiles remain. The reply either removes the layer or starts the announcement, whose
 * last actions open the panel and its per-frame countdown. Declining or running out goes through
 * closeLater and a one-second wait before the answer is posted, while a paid choice goes through
 * finish and leaves at once. Both ways end in onExit, which lets play go on again.
 */
#include "game/level/MagicTimeLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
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
#include "game/core/Post.h"
#include "game/data/DocSchema.h"
#include "game/data/GlobalData.h"
#include "game/core/JsonRead.h"
#include "game/ui/MapText.h"
#include "game/rules/level/TimeUpRules.h"
#include "game/ui/BaseButton.h"
#include "game/ui/Dialogs.h"
#include "game/ui/Localization.h"
#include "game/ui/NodeExt.h"
#include "game/ui/SaveChanges.h"

namespace {

eng::Sprite* place(const std::string& file, eng::Node* parent, eng::Vec2 at, int z = 0) {
    eng::Sprite* s = NodeExt::spriteOrEmpty(file);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// Does nothing when no scene is running or no child carries the tag, so callers need not know
// whether the dialog was ever opened.
void removeSceneChild(int tag) {
    eng::Scene* scene = runningScene();
    if (!scene) return;
    if (eng::Node* child = scene->getChildByTag(tag)) child->removeFromParent();
}

}  // namespace

MagicTimeLayer::MagicTimeLayer() {
    // Registered for the object's whole life and dropped in the destructor, because buildOffer
    // creates "ani_passlv" from this data.
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kAnimationFile);
}

MagicTimeLayer::~MagicTimeLayer() {
    eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kAnimationFile);
}

MagicTimeLayer* MagicTimeLayer::create() {
    auto* p = new MagicTimeLayer();
    // On success the autorelease pool holds the only reference, so the caller has to add the layer
    // to a parent to keep it. A failed init gives up that reference here and returns null.
    if (p->init()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

bool MagicTimeLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    // The observer for the reply is added in onEnter, so a question posted from here would be
    // answered before anyone listens. The zero delay moves it to a later scheduler step.
    scheduleOnce(&MagicTimeLayer::delayCheckLinkSprite, 0.f);
    return true;
}

// Play waits while the offer is on the screen: from its opening to its closing, not until the
// object happens to be freed.
void MagicTimeLayer::onEnter() {
    BaseDialogLayer::onEnter();
    post(Msg::PauseOrResumeMsg, eng::Integer::create(0));
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, &MagicTimeLayer::waitIsHaveLinkSpriteMsg, Msg::IsHaveLinkSpriteMsg);
    nc->addObserver(this, &MagicTimeLayer::waitResumeMagicTimeMsg, Msg::ResumeMagicTimeMsg);
    nc->addObserver(this, &MagicTimeLayer::waitShowItemsLayerMsg, Msg::ShowItemsLayerMsg);
}

void MagicTimeLayer::onExit() {
    // Comes before the posts below: with the observer still in place, the false sent to hide the
    // currency bar would reach waitShowItemsLayerMsg and, during an offer, ask for the bar again.
    if (auto* nc = eng::NotificationCenter::existing()) nc->removeAllObservers(this);
    post(Msg::PauseOrResumeMsg, eng::Integer::create(1));
    post(Msg::ShowItemsLayerMsg, eng::Bool::create(false));
    // What was opened from here goes with it: the level it served is over.
    removeSceneChild(idOf(SceneTag::Shop));
    removeSceneChild(idOf(SceneTag::PassScroll));
    BaseDialogLayer::onExit();
}

int MagicTimeLayer::tenSecondsPrice() {
    const Json::Value& items = JsonRead::member(GlobalData::Instance()->getConfigValue(), DocSchema::Config::items);
    // A negative price in the configuration counts as 0, for example -5 becomes 0. Both the
    // button's label and the charge in pressBtn come from here.
    return std::max(JsonRead::intOf(JsonRead::member(JsonRead::member(items, "addTenSec"), "price")), 0);
}

void MagicTimeLayer::delayCheckLinkSprite(float) { post(Msg::MagicTimeCheckLinkSpriteMsg); }

void MagicTimeLayer::waitIsHaveLinkSpriteMsg(eng::Bool* tilesLeft) {
    if (phase_ != Phase::Checking) return;
    // This way out posts no MagicTimeLayerMsg; the resume sent by onExit is all the HUD gets.
    if (!eng::toBool(tilesLeft)) {
        // The board is empty: there is nothing to extend, and the HUD's clock ends the level.
        eng::RefPtr<MagicTimeLayer> keep(this);
        removeFromParent();
        return;
    }
    phase_ = Phase::Announcing;
    GameSound::playEffect("sound/timeover.mp3");
    const eng::Vec2 c = getScreenCenter();
    eng::Sprite* text = place("gameover2/gameover_timeover_text.png", this, eng::Vec2(c.x, c.y - 100), 5);
    text->setOpacity(0);
    // The text rises 100 points while fading in for 0.3 s, holds for 0.4 s and fades for 0.2 s, so
    // showOffer runs after about 0.9 s. RemoveSelf stands last so that the text outlives the
    // callback.
    text->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeIn::create(0.3f), eng::MoveTo::create(0.3f, c)), eng::DelayTime::create(0.4f),
        eng::FadeOut::create(0.2f), eng::CallFunc::create(this, &MagicTimeLayer::showOffer), eng::RemoveSelf::create()));
}

void MagicTimeLayer::showOffer() {
    if (phase_ != Phase::Announcing) return;
    phase_ = Phase::Offering;
    GameSound::stopEffect();
    // The phase is already Offering, but waitShowItemsLayerMsg reacts only to false, so this true
    // does not come back as another request.
    post(Msg::ShowItemsLayerMsg, eng::Bool::create(true));
    dimBackground();
    buildOffer();
    schedule(&MagicTimeLayer::scheduCD);
}

void MagicTimeLayer::buildOffer() {
    const eng::Vec2 c = getScreenCenter();
    bg_ = place("common2/common2_bg_0.png", this, eng::Vec2(c.x, c.y + 50));
    bg_->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(0.5f, c)));
    // The middle of the panel in its own coordinates. All parts below hang on bg_ and are placed
    // from this point, so they follow its bounce and go when it is removed.
    const eng::Vec2 q(bg_->getContentSize().width / 2, bg_->getContentSize().height / 2);

    place("gameover2/magicTime_bg_1.png", bg_, eng::Vec2(q.x, q.y + 30));
    // Clear of the plate in the bottom rim, which holds the footer.
    place("gameover2/magicTime_bg_0.png", bg_, eng::Vec2(q.x, q.y - 178));
    place("gameover2/magicTime_TextCH.png", bg_, eng::Vec2(q.x, q.y + 215), 2);
    eng::Armature* scroll = eng::Armature::create("ani_passlv");
    scroll->setPosition(q.x - 95, q.y - 70);
    scroll->getAnimation()->play("ani_passlv_0");
    bg_->addChild(scroll, 1);

    const eng::Vec2 ringAt(q.x + 70, q.y + 50);
    place("gameover2/item_time_bg.png", bg_, ringAt, 1);
    // Without the fill picture ring_ stays null and the offer runs with the number alone; scheduCD
    // checks for that.
    if (eng::Sprite* fill = eng::Sprite::create("gameover2/item_time_effect_0.png")) {
        ring_ = eng::ProgressTimer::create(fill);
        ring_->setType(eng::ProgressTimer::Type::Radial);
        // Full only until the first scheduCD call, which sets it from the tick counter: 30 ticks
        // show 50 percent.
        ring_->setPercentage(100);
        ring_->setPosition(ringAt);
        bg_->addChild(ring_, 1);
    }
    place("gameover2/item_time_effect_1.png", bg_, ringAt, 1);
    seconds_ = eng::LabelBMFont::create(std::to_string(countdown_.seconds()), "gameover2/cd_font.fnt");
    // An empty label stands in when the font can't be loaded, so the calls below have an object to
    // work on.
    if (!seconds_) seconds_ = eng::LabelBMFont::create();
    seconds_->setPosition(q.x + 75, q.y + 55);
    bg_->addChild(seconds_, 2);

    // On the middle of the plate set into the bottom rim, at a size a phone can read.
    eng::LabelTTF* footer = eng::LabelTTF::create(MapText::get("magicTimeText0"), "", 19);
    footer->setColor(eng::Color3B{50, 90, 100});
    footer->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    footer->setPosition(q.x, kFooterMiddle);
    bg_->addChild(footer, 4);
    eng::LabelFit::shrinkToFit(footer, kFooterWidth);

    if (BaseButton* close = BaseButton::create("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", false)) {
        close->setID(0);
        close->setTouchPriority(-1);
        // pressBtn plays the closing sound itself, so the button's own sound is turned off to
        // avoid hearing two.
        close->setIsPlayDefaultEffect(false);
        close->setTouchEvent(this, &MagicTimeLayer::pressBtn);
        close->setPosition(2 * q.x - 10, 2 * q.y - 10);
        bg_->addChild(close, 5);
    }
    addOfferButton("gameover2/+10Sec_btn.png", 1, eng::Vec2(q.x - 105, q.y - 180), "common2/gems.png", 0.9f,
                   "x" + std::to_string(tenSecondsPrice()));
    // The scale 0 tells addOfferButton to work the scale out from the picture's height.
    addOfferButton("gameover2/passLv_btn.png", 2, eng::Vec2(q.x + 105, q.y - 180), "common2/scroll_passLv.png", 0.f,
                   "x1");
}

BaseButton* MagicTimeLayer::addOfferButton(const char* file, int id, eng::Vec2 at, const char* icon, float iconScale,
                                           const std::string& amount) {
    // A missing picture costs only this button: it is logged and the rest of the offer is still
    // built.
    BaseButton* b = BaseButton::create(file, false);
    if (!b) {
        eng::log("error : missing image %s", file);
        return nullptr;
    }
    b->setID(id);
    b->setTouchPriority(-1);
    b->setTouchEvent(this, &MagicTimeLayer::pressBtn);
    b->setPosition(at);
    bg_->addChild(b, 3);
    eng::Sprite* pic = place(icon, b, eng::Vec2(100, 39));
    // The scroll picture is the reward picture, larger than the gem: it is fitted to the gem's size.
    if (iconScale <= 0.f) iconScale = pic->getContentSize().height > 0 ? 54.f / pic->getContentSize().height : 1.f;
    // A fitted picture 108 high gets 54 / 108 = 0.5. One with no height keeps scale 1, which
    // avoids dividing by zero.
    pic->setScale(iconScale);
    if (eng::LabelBMFont* label = eng::LabelBMFont::create(amount, "gameover2/gameover_font_0.fnt")) {
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
        label->setPosition(pic->getContentSize().width - 5, pic->getContentSize().height / 2);
        // The label is a child of the icon and inherits its scale, so that scale is divided out:
        // at 0.5 the label gets 1.8 and appears at 0.9.
        label->setScale(1.f / iconScale * 0.9f);
        pic->addChild(label);
    }
    return b;
}

// Each call counts as one frame whatever time has passed, so the countdown stretches when frames
// are slow. closeLater has to stay last, since it clears the ring and the label updated before it.
void MagicTimeLayer::scheduCD(float) {
    const MagicTimeCountdown::Step step = countdown_.step();
    if (step == MagicTimeCountdown::Step::Tick) GameSound::playEffect("sound/magic_time.mp3");
    if (ring_) ring_->setPercentage(countdown_.ringPercent());
    if (seconds_) seconds_->setString(std::to_string(countdown_.seconds()));
    if (step == MagicTimeCountdown::Step::Zero) closeLater();
}

void MagicTimeLayer::pressBtn(BaseButton* button) {
    if (!button || phase_ != Phase::Offering) return;
    switch (button->getID()) {
        case 0:
            // Closing first leaves the Offering phase, so the false posted next does not bring the
            // currency bar back. It also removes the panel with the pressed button, which must not
            // be used afterwards.
            closeLater();
            post(Msg::ShowItemsLayerMsg, eng::Bool::create(false));
            GameSound::playEffect("sound/close.mp3");
            break;
        case 1: useTimeItems(1, tenSecondsPrice()); break;
        case 2: useTimeItems(2, 1); break;
        default: break;
    }
}

void MagicTimeLayer::closeLater() {
    phase_ = Phase::Closing;
    // Has to precede the scheduleOnce below, which it would otherwise cancel along with the
    // countdown.
    unscheduleAllSelectors();
    stopAllActions();
    removeAllChildren();
    // The children are gone, so these pointers are cleared before anything can reach through them.
    bg_ = nullptr;
    ring_ = nullptr;
    seconds_ = nullptr;
    scheduleOnce(&MagicTimeLayer::delayReleaseLayer, 1.f);
}

void MagicTimeLayer::delayReleaseLayer(float) {
    // Removal may drop the last reference, and the posts still have to run. onExit happens inside
    // the removal, so the HUD is told to resume before it hears the answer 0.
    eng::RefPtr<MagicTimeLayer> keep(this);
    removeFromParent();
    post(Msg::MagicTimeLayerMsg, eng::Integer::create(0));
    post(Msg::ShowItemsLayerMsg, eng::Bool::create(false));
}

// The phase and countdown_ are left alone: the buttons still respond, and a later resume goes on
// from the same second and tick.
void MagicTimeLayer::freeze() {
    frozen_ = true;
    unschedule(&MagicTimeLayer::scheduCD);
}

void MagicTimeLayer::waitResumeMagicTimeMsg(eng::Bool* resume) {
    if (phase_ != Phase::Offering) return;
    if (!eng::toBool(resume)) {
        freeze();
        return;
    }
    // Resuming an offer that was not frozen is ignored, so the running countdown is not scheduled
    // a second time.
    if (!frozen_) return;
    frozen_ = false;
    schedule(&MagicTimeLayer::scheduCD);
}

void MagicTimeLayer::waitShowItemsLayerMsg(eng::Ref* shown) {
    // A shop closing over the offer hides the currency bar, as it does on the level page; the
    // offer's prices still need the gems beside them, so the bar comes back on the next frame.
    if (phase_ == Phase::Offering && !eng::toBool(shown)) scheduleOnce(&MagicTimeLayer::delayShowItemsBar, 0.f);
}

void MagicTimeLayer::delayShowItemsBar(float) {
    // The phase is checked again because the offer may have ended since the request was made.
    if (phase_ == Phase::Offering) post(Msg::ShowItemsLayerMsg, eng::Bool::create(true));
}

void MagicTimeLayer::useTimeItems(int type, int amount) {
    if (type != 1 && type != 2) return;
    // The amount is in gems for type 1 and in scrolls for type 2. A result without a change means
    // the answer was not accepted, and the player is led to the shop or the scroll dialog instead.
    const SaveChange change = TimeUpRules::accept(GlobalData::Instance()->getDataJsonValue(),
                                                  type == 1 ? TimeUpRules::Answer::TenSeconds
                                                            : TimeUpRules::Answer::PassLevel,
                                                  amount);
    if (change.changed) {
        finish(change);
        return;
    }
    if (type == 1) {
        // The offer waits while the player is in the shop; without a shop there is nothing to wait for.
        if (Dialogs::open(DialogID::Shop, {.name = "gems", .shop = Dialogs::ShopMode::Switch})) freeze();
        MapText::toast(Localization::getNation("alert2"));
        return;
    }
    eng::Scene* scene = runningScene();
    // The tag keeps a second scroll dialog from being stacked on an open one. The countdown stops
    // only if a dialog really opens, while the toast appears either way.
    if (scene && !scene->getChildByTag(idOf(SceneTag::PassScroll))) {
        if (Dialogs::open(DialogID::PassScroll, {.parent = scene, .z = 0, .tag = idOf(SceneTag::PassScroll)})) freeze();
    }
    MapText::toast("alert11");
}

void MagicTimeLayer::finish(const SaveChange& change) {
    // Set before the messages go out, so that none of them is handled here as if the offer were
    // still open. Unscheduling keeps the countdown from also sending a 0 after a paid answer.
    phase_ = Phase::Closing;
    unscheduleAllSelectors();
    // The answer reaches the HUD among the change's messages, and the HUD may let go of us.
    eng::RefPtr<MagicTimeLayer> keep(this);
    // Applied before the removal, so the answer goes out ahead of the resume that onExit posts,
    // unless a receiver removes the layer first.
    SaveChanges::apply(change);
    removeFromParent();
}
