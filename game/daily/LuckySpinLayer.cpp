/*
 * Builds the wheel dialog and takes a turn from the button press to the reveal. pressBtn, or the
 * video callback, calls startTurn, which settles the draw and the save; playLuckySpin,
 * playLuckySpin_0 and showLuckySpinReward then follow one another through timed actions. The drawn
 * type, its count and its segment travel between these steps in members, so they must not change
 * during a turn. ready_ is the lock: it drops when the show starts, rises again at the reveal, and
 * the presses in between are ignored.
 */
#include "game/daily/LuckySpinLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/bridge/HostBridge.h"
#include "game/core/Post.h"
#include "game/data/DocSchema.h"
#include "game/rules/daily/LuckySpinRules.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/data/GlobalData.h"
#include "game/rules/shop/ItemCatalog.h"
#include "game/core/JsonRead.h"
#include "game/ui/MapText.h"
#include "game/ui/BaseButton.h"
#include "game/ui/SaveChanges.h"
#include "game/ui/Dialogs.h"
#include "game/ui/PlayVideoADCallBck.h"
#include "game/ui/StrExt.h"
#include "game/ui/NodeExt.h"

namespace {

constexpr char kNeonFile[] = "luckySpin/ani_neonlamp.ExportJson";
constexpr float kSegmentRadius = 118.f;
// A tenth of a circle, so ten configured segments fill the wheel. Segment 3 sits at 108 degrees.
constexpr float kSegmentDegrees = 36.f;
constexpr float kTurnMusicVolume = 0.4f;

const Json::Value& spinConfig() { return JsonRead::member(GlobalData::Instance()->getConfigValue(), "luckySpin"); }

// The probability table is keyed by the type written as text: type 7 is looked up under "7".
int prizeCount(int type) {
    return JsonRead::intOf(
        JsonRead::member(JsonRead::member(JsonRead::member(spinConfig(), "itemsProbability"), std::to_string(type)),
                         "count"));
}

// Music counts as on until the setting has been stored as false.
bool musicOn() { return eng::UserDefault::getInstance()->getBoolForKey("BGM", true); }

}  // namespace

// The lamp animation file has to be registered before init(), because addInfo creates an armature
// from it. If init() fails, release() drops the only reference and the destructor undoes the
// registration. On success the layer is autoreleased, so the caller must add it to a parent to
// keep it.
LuckySpinLayer* LuckySpinLayer::create() {
    auto* layer = new LuckySpinLayer();
    layer->pool_ = LuckySpinRules::buildPool(spinConfig());
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kNeonFile);
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LuckySpinLayer::~LuckySpinLayer() {
    eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kNeonFile);
}

std::vector<const LuckySpinLayer*> LuckySpinLayer::onStage_;

// Looks only at layers between onEnter and onExit. With no wheel on the stage the answer is false.
bool LuckySpinLayer::isTurning() {
    return std::any_of(onStage_.begin(), onStage_.end(), [](const LuckySpinLayer* l) { return !l->ready_; });
}

// A video asked for elsewhere is dropped when the wheel opens, and the wheel's own when it closes;
// the music a turn turned down comes back with the closing, not with the freeing of the object.
void LuckySpinLayer::onEnter() {
    BaseDialogLayer::onEnter();
    if (std::find(onStage_.begin(), onStage_.end(), this) == onStage_.end()) onStage_.push_back(this);
    post(Msg::RemovePlayVideoADCallBckMsg);
}

void LuckySpinLayer::onExit() {
    // A page change can take the dialog away mid-turn; the prize is already saved by then.
    onStage_.erase(std::remove(onStage_.begin(), onStage_.end(), this), onStage_.end());
    // Done whether or not a turn was running: once the layer has left the stage, the reveal that
    // would restore the volume may not come.
    if (musicOn()) GameSound::setBgSoundVolume(1.f);
    post(Msg::RemovePlayVideoADCallBckMsg);
    BaseDialogLayer::onExit();
}

bool LuckySpinLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    dimBackground();
    ready_ = true;
    free_ = CheckIsFree_0();
    kind_ = kNone;
    // checkBtnFreeType acts only when the status differs from this one, so its first call creates
    // the video button for any status other than 2.
    lastVideoStatus_ = 2;
    price_ = JsonRead::intOf(JsonRead::member(spinConfig(), "price"));
    // Must come before addBtns, which attaches its buttons to bg_ and places them by c_.
    addInfo();
    addBtns();
    return true;
}

// The video status is asked for only when no free turn waits.
bool LuckySpinLayer::CheckIsFree() { return CheckIsFree_0() || HostBridge::GetVideoADStatus() == 1; }

bool LuckySpinLayer::CheckIsFree_0() { return LuckySpinRules::freeTurnWaiting(GlobalData::Instance()->saveDocument()); }

void LuckySpinLayer::addInfo() {
    bg_ = NodeExt::spriteOrEmpty("common2/common2_bg_2.png");
    const eng::Vec2 centre = getScreenCenter();
    // Starts 100 above its resting place and drops there with a bounce in half a second.
    bg_->setPosition(centre.x, centre.y + 130);
    bg_->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(0.5f, eng::Vec2(centre.x, centre.y + 30))));
    addChild(bg_);
    // Half the panel's size, in the panel's own coordinates: 2 * c_.x is its right edge and 2 *
    // c_.y its top edge. The placing below and in addBtns relies on this.
    c_ = eng::Vec2(bg_->getContentSize().width / 2, bg_->getContentSize().height / 2);

    // Returns null and adds nothing when the image cannot be created, so a caller that goes on to
    // use the sprite has to check it.
    auto place = [this](const char* file, float x, float y, int z = 0) {
        eng::Sprite* s = eng::Sprite::create(file);
        if (s) {
            s->setPosition(x, y);
            bg_->addChild(s, z);
        }
        return s;
    };
    place("luckySpin/luckySpinTitle.png", c_.x, 2 * c_.y - 50, 3);
    place("luckySpin/luckySpin_bg_0.png", c_.x, c_.y - 10);
    if (eng::Sprite* panel = place("luckySpin/luckySpin_bg_1.png", c_.x, 40, 1)) {
        text_ = eng::LabelTTF::create("", "", 20);
        text_->setColor(eng::Color3B{92, 58, 51});
        text_->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
        panel->addChild(text_);
    }

    const eng::Vec2 at(c_.x, c_.y - 60);
    wheel_ = place("luckySpin/luckySpin_0.png", at.x, at.y, 1);
    eng::Armature* lamps = eng::Armature::create("ani_neonlamp");
    lamps->setPosition(at);
    lamps->getAnimation()->play("ani_neonlamp_0");
    bg_->addChild(lamps, 2);
    place("luckySpin/luckySpin_1.png", at.x, at.y, 3);
    // The mascot peeks over the wheel from behind it.
    place("luckySpin/luckySpin_ovix.png", c_.x, c_.y + 135, 0);

    // A missing wheel picture does not stop the dialog; playLuckySpin_0 has its own path for a
    // null wheel_.
    if (!wheel_) return;
    const eng::Vec2 w(wheel_->getContentSize().width / 2, wheel_->getContentSize().height / 2);
    const Json::Value& segments = JsonRead::member(spinConfig(), "luckySpinType");
    if (!segments.isArray()) return;
    GlobalData* data = GlobalData::Instance();
    // The angle comes from the index in the configured list, so an entry skipped for want of an
    // image leaves a gap and the others keep their places. This order has to agree with the
    // segment numbers the rules return, since the wheel stops by segment.
    for (Json::ArrayIndex i = 0; i < segments.size(); ++i) {
        const int type = JsonRead::intOf(segments[i]);
        eng::Sprite* image =
            eng::Sprite::create(ItemCatalog::getItemsInfoByType(data->getConfigValue(), type, "img"));
        if (!image) continue;
        const float deg = kSegmentDegrees * static_cast<float>(i);
        const float rad = deg * 3.14159265f / 180.f;
        // Angles run clockwise from the top, hence sine for x and cosine for y. Index 0 is offset
        // by (0, 118), index 1 by about (69, 95) and index 5 by (0, -118). The icons are children
        // of the wheel and turn with it.
        image->setPosition(w.x + kSegmentRadius * std::sin(rad), w.y + kSegmentRadius * std::cos(rad));
        image->setRotation(deg);
        image->setScale(0.8f);
        wheel_->addChild(image);
        if (auto* count = eng::LabelBMFont::create(StrExt::stringWithFormat("x%d", prizeCount(type)),
                                                   "luckySpin/luckySpin_font.fnt")) {
            count->setPosition(image->getContentSize().width / 2, -5);
            // The label inherits the icon's scale of 0.8, and 0.8 * 1.25 = 1 brings the digits
            // back to the font's own size.
            count->setScale(1.25f);
            image->addChild(count);
        }
    }
}

void LuckySpinLayer::addBtns() {
    if (BaseButton* exit = BaseButton::create("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", false)) {
        exit->setTouchPriority(-1);
        // pressBtn tells the buttons apart by ID: 0 closes, 1 spins for coins or for free, 2 spins
        // for a video.
        exit->setID(0);
        // pressBtn plays the closing sound itself, so the default one would double it.
        exit->setIsPlayDefaultEffect(false);
        exit->setTouchEvent(this, &LuckySpinLayer::pressBtn);
        exit->setPosition(2 * c_.x - 10, 2 * c_.y - 10);
        bg_->addChild(exit, 5);
    }
    if (BaseButton* spin = BaseButton::create("luckySpin/luckySpin_btn.png", false)) {
        spin->setTouchPriority(-1);
        spin->setID(1);
        spin->setTouchEvent(this, &LuckySpinLayer::pressBtn);
        // Anchored by its top edge, so the button hangs below the panel, starting 10 under its
        // lower rim.
        spin->setAnchorPoint(eng::Vec2(0.5f, 1.f));
        spin->setPosition(c_.x - 120, -10);
        bg_->addChild(spin, 5);
        coin_ = eng::Sprite::create("common2/coins.png");
        if (coin_) {
            coin_->setPosition(50, spin->getContentSize().height / 2 + 5);
            coin_->setScale(0.7f);
            spin->addChild(coin_);
        }
        priceLabel_ = eng::LabelBMFont::create("", "luckySpin/luckySpin_font.fnt");
        if (priceLabel_) {
            priceLabel_->setPosition(50, 25);
            spin->addChild(priceLabel_, 1);
        }
    }
    // Both labels were created empty; this gives them their first text, so it has to follow their
    // creation.
    readData();
    checkBtnFreeType();
}

// Asks again whether a free turn waits and brings price, coin and text into line with the answer.
// It runs at the start and after each reveal, because a turn may have used up the free one.
void LuckySpinLayer::readData() {
    free_ = CheckIsFree_0();
    if (priceLabel_) priceLabel_->setString(priceText());
    // A free turn costs nothing: the coin would contradict the word.
    if (coin_) coin_->setVisible(!free_);
    if (priceLabel_) {
        // With no coin shown above it, the label moves up from 25 to 48.
        priceLabel_->setPositionY(free_ || !coin_ ? 48.f : 25.f);
        priceLabel_->setScale(free_ ? 0.85f : 1.f);
    }
    if (text_) text_->setString(textLine());
}

// With a price of 30 a paid turn reads "x30".
std::string LuckySpinLayer::priceText() const { return free_ ? "FREE" : StrExt::stringWithFormat("x%d", price_); }

std::string LuckySpinLayer::textLine() const {
    if (free_)
        return MapText::get("luckySpinText0") + "1" + MapText::get("luckySpinText1");
    return MapText::get("luckySpinText2") + std::to_string(price_) + MapText::get("luckySpinText3");
}

// Replaces the video button when the video status has changed since the last call. It runs only on
// opening and after a reveal, so the picture can lag behind; pressBtn therefore reads the status
// afresh.
void LuckySpinLayer::checkBtnFreeType() {
    const int status = HostBridge::GetVideoADStatus();
    if (status == lastVideoStatus_) return;
    lastVideoStatus_ = status;
    eng::Vec2 at(c_.x + 120, -10);
    if (videoBtn_) {
        // The position is taken before the old button is removed, and the pointer is cleared
        // because the creation below can fail.
        at = videoBtn_->getPosition();
        videoBtn_->removeFromParent();
        videoBtn_ = nullptr;
    }
    videoBtn_ = status == 1 ? BaseButton::create("new/luckyspin_free_ad_btn_0.png", "new/luckyspin_free_ad_btn_1.png", false)
                            : BaseButton::create("new/luckyspin_free_ad_btn_2.png", false);
    if (!videoBtn_) return;
    videoBtn_->setTouchPriority(-1);
    videoBtn_->setID(2);
    videoBtn_->setTouchEvent(this, &LuckySpinLayer::pressBtn);
    videoBtn_->setAnchorPoint(eng::Vec2(0.5f, 1.f));
    videoBtn_->setPosition(at);
    bg_->addChild(videoBtn_, 5);
}

void LuckySpinLayer::pressBtn(BaseButton* button) {
    if (!ready_ || !button) return;
    switch (button->getID()) {
        case 0:
            GameSound::playEffect("sound/close.mp3");
            // Removal can free this layer, so nothing after it may touch a member.
            removeFromParent();
            break;
        case 1: {
            post(Msg::LuckySpinGuideBtnMsg, eng::Integer::create(5));
            namespace Key = DocSchema::Save;
            const int coins = JsonRead::intOf(
                JsonRead::member(JsonRead::member(GlobalData::Instance()->saveDocument(), Key::items), Key::coin));
            // A free turn skips the price check. At a price of 30, 29 coins lead to the shop and
            // 30 start the turn.
            if (!free_ && coins < price_) {
                Dialogs::open(DialogID::Shop, {.name = "coin", .shop = Dialogs::ShopMode::Replace});
                MapText::toast("alert1CH");
                break;
            }
            if (startTurn(free_ ? kFree : kPaid)) playLuckySpin();
            break;
        }
        case 2:
            // Checked before the video starts, so that nobody watches one for a wheel without
            // prizes.
            if (pool_.empty()) {
                MapText::toast("luckySpinFail");
                break;
            }
            if (HostBridge::GetVideoADStatus() != 1) {
                MapText::toast("alert17");
                break;
            }
            // A second press while a video flow is running must not start another.
            if (PlayVideoADCallBck::isPlaying()) break;
            if (PlayVideoADCallBck* flow = PlayVideoADCallBck::CreateIAPCallBack()) {
                kind_ = kVideo;
                flow->setCallBack(this, &LuckySpinLayer::playVideoADCallBck);
                flow->startPlayAD();
            }
            break;
        default: break;
    }
}

void LuckySpinLayer::playVideoADCallBck(PlayVideoADCallBck* flow) {
    // The answer arrives some time after the press, when a turn may already be running, so ready_
    // is checked again. A play status other than 1 gives no turn.
    if (!flow || flow->getPlayStatus() != 1 || !ready_) return;
    if (startTurn(kVideo)) playLuckySpin();
}

bool LuckySpinLayer::startTurn(Kind kind) {
    GlobalData* data = GlobalData::Instance();
    const LuckySpinRules::TurnKind as = kind == kPaid   ? LuckySpinRules::TurnKind::Paid
                                        : kind == kFree ? LuckySpinRules::TurnKind::Free
                                                        : LuckySpinRules::TurnKind::Video;
    // The rules work out draw and charge together as one change, which takes effect only in
    // SaveChanges::apply. The members are set after both refusals, so a refused turn leaves the
    // previous result standing.
    const LuckySpinRules::Turn turn =
        LuckySpinRules::turn(data->getDataJsonValue(), data->getConfigValue(), pool_, as, price_);
    if (turn.change.refused == "pool") {
        // Nothing to win: refused before anything is charged.
        eng::log("lucky spin: the draw pool is empty");
        MapText::toast("luckySpinFail");
        return false;
    }
    if (!turn.change.changed) return false;
    drawn_ = turn.drawn;
    segment_ = turn.segment;
    drawnCount_ = turn.count;
    kind_ = kind;
    SaveChanges::apply(turn.change);
    return true;
}

void LuckySpinLayer::playLuckySpin() {
    if (!ready_) return;
    // Locked before the start delay, so a second press within those 0.2 s cannot charge another
    // turn.
    ready_ = false;
    runAction(eng::Sequence::create(eng::DelayTime::create(kStartDelay),
                                    eng::CallFunc::create([this] { playLuckySpin_0(); }), nullptr));
}

void LuckySpinLayer::playLuckySpin_0() {
    GameSound::playEffect("sound/luckySpin.mp3");
    if (musicOn()) GameSound::setBgSoundVolume(kTurnMusicVolume);
    auto finish = eng::Sequence::create(eng::DelayTime::create(kRevealDelay),
                                        eng::CallFunc::create([this] { showLuckySpinReward(); }), nullptr);
    // Without a wheel the layer waits just as long, so the reveal comes 0.2 + 9.6 + 0.3 = 10.1 s
    // after the start either way.
    if (!wheel_) {
        runAction(eng::Sequence::create(eng::DelayTime::create(kTurnSeconds), finish, nullptr));
        return;
    }
    // RotateBy adds to the current angle. Without the reset, a wheel left 36 degrees round by the
    // last turn would stop one segment off.
    wheel_->setRotation(0);
    wheel_->runAction(eng::Sequence::create(
        eng::EaseExponentialOut::create(eng::RotateBy::create(kTurnSeconds, LuckySpinRules::turnDegrees(segment_))),
        finish, nullptr));
}

// Only shows what startTurn stored and saved; no prize is granted here. If the reveal cannot be
// created, the steps after it still restore the music and unlock the buttons.
void LuckySpinLayer::showLuckySpinReward() {
    GlobalData* data = GlobalData::Instance();
    eng::Array* list = eng::Array::create();
    eng::Dictionary* entry = eng::Dictionary::create();
    entry->setObject(eng::Integer::create(drawnCount_), "count");
    entry->setObject(
        eng::String::create(ItemCatalog::getItemsInfoByType(data->getConfigValue(), drawn_, "img")), "img");
    entry->setObject(
        eng::String::create(ItemCatalog::getItemsInfoByType(data->getConfigValue(), drawn_, "itemName")),
        "itemName");
    list->addObject(entry);
    if (ShowItemsGiftLayer* reveal = ShowItemsGiftLayer::create()) {
        reveal->showReward(list, this, false);
        addChild(reveal, 10);
    }
    post(Msg::RefreshItemsMsg);
    readData();
    if (musicOn()) GameSound::setBgSoundVolume(1.f);
    ready_ = true;
    kind_ = kNone;
    checkBtnFreeType();
}
