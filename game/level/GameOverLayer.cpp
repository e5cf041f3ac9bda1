/*
 * Shows the result of a finished level and sends the player on to the next page. showInfo takes
 * the result, loads the animations and books a win at once; a chain of timers then runs the
 * opening effect, builds the win or loss panel and, on a win, counts the score up. The star count
 * picks the branch at each stage: above zero is a win. What saveData keeps from the booking, the
 * rewards and the new-record flag, is read later by the panel's animations. The buttons end in
 * pressBtn, which writes the choice into RunState before it posts the page change.
 */
#include "game/level/GameOverLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "game/core/GameIds.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/bridge/HostBridge.h"
#include "game/core/Post.h"
#include "game/data/Data.h"
#include "game/data/GlobalData.h"
#include "game/rules/level/ItemRules.h"
#include "game/rules/board/LevelSetup.h"
#include "game/ui/BaseButton.h"
#include "game/ui/NodeExt.h"
#include "game/ui/SaveChanges.h"
#include "game/core/RunState.h"

namespace {

// Kept apart from the lists because the armature name and its movement are both derived from the
// path: this one gives armature "ani_success_1" and movement "ani_success_1_0".
constexpr const char* kSuccessBurst = "gameover2/ani_success_1.ExportJson";
constexpr const char* kFailedPanel = "gameover2/ani_failed_1.ExportJson";
// Each armature the win panel creates by name needs its export in this list. One that cannot be
// created is left out of the panel, since armatureAt hands back null.
const char* const kWinFiles[] = {"gameover2/ani_success.ExportJson", "gameover2/ani_hitStar.ExportJson",
                                 kSuccessBurst, "gameover2/ani_specil.ExportJson",
                                 "gameover2/ani_vip_reward.ExportJson"};
const char* const kLossFiles[] = {"gameover2/ani_failed_0.ExportJson", kFailedPanel};
constexpr const char* kStarSheet = "gameover2/ani_star-surface_pack.plist";

// An armature is named after its export file.
std::string exportName(const std::string& path) {
    // "gameover2/ani_failed_1.ExportJson" becomes "ani_failed_1". A path without a slash is taken
    // whole, and a name without a dot is kept as it is.
    const std::size_t slash = path.rfind('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.substr(0, file.rfind('.'));
}

// Falls back to a label without text or font, because the callers position and attach the result
// without a null check.
eng::LabelBMFont* label(const std::string& text, const std::string& font) {
    if (eng::LabelBMFont* l = eng::LabelBMFont::create(text, font)) return l;
    return eng::LabelBMFont::create();
}

// The pattern must hold exactly one int conversion. The result is cut at 63 characters.
std::string fmt(const char* pattern, int v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, v);
    return buf;
}

// A skeletal animation at a place, playing a movement; null when its export is missing.
eng::Armature* armatureAt(const std::string& name, const eng::Vec2& at, const char* movement) {
    eng::Armature* a = eng::Armature::create(name);
    if (!a) return nullptr;
    a->setPosition(at);
    // A null movement leaves the armature idle, so a caller can attach its movement callback first
    // or start it later from an action.
    if (movement) a->getAnimation()->play(movement);
    return a;
}

}  // namespace

// A layer whose init fails is deleted directly, as it has not been given to the autorelease pool
// yet. A good one is autoreleased, so the caller must attach or retain it.
GameOverLayer* GameOverLayer::create() {
    auto* layer = new GameOverLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Gives back what loadRes recorded. The star sheet's name is empty after a loss or a failed load,
// and then there is nothing to remove.
GameOverLayer::~GameOverLayer() {
    auto* store = eng::ArmatureDataManager::getInstance();
    for (const std::string& f : armatureFiles_) store->removeArmatureFileInfo(f);
    if (!starSheet_.empty()) eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(starSheet_);
}

// The result's jingle and effects end when the result leaves the screen.
void GameOverLayer::onExit() {
    GameSound::stop();
    BaseDialogLayer::onExit();
}

bool GameOverLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    // The level is copied because openNextLv and a replay change RunState while this layer still
    // exists; labels, analytics and saving go on using the level that was played.
    level_ = RunState::current().level;
    tenLevel_ = RunState::current().tenLevel;
    HostBridge::GoogleShowInterstitial2(1, 1, 0);
    return true;
}

int GameOverLayer::levelId() const { return ResultRules::analyticsLevelId(level_, tenLevel_); }

// Reads star_, so the result must be stored before this runs. Only the files of the branch that
// will be shown are loaded.
void GameOverLayer::loadRes() {
    auto* store = eng::ArmatureDataManager::getInstance();
    if (star_ > 0) {
        for (const char* f : kWinFiles) {
            store->addArmatureFileInfo(f);
            armatureFiles_.push_back(f);
        }
        if (eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kStarSheet)) starSheet_ = kStarSheet;
    } else {
        for (const char* f : kLossFiles) {
            store->addArmatureFileInfo(f);
            armatureFiles_.push_back(f);
        }
    }
}

// The order matters: star_ is set before loadRes and saveData read it, and both finish within this
// call, so the timer that fires 0.1 s later finds the animations loaded and the rewards known.
void GameOverLayer::showInfo(int score, int usedTime, int star, int tenComboTimes) {
    score_ = score;
    usedTime_ = usedTime;
    star_ = star;
    tenComboTimes_ = tenComboTimes;
    scheduleOnce(&GameOverLayer::delayShowInfo, 0.1f);
    loadRes();
    // Only a loss in a ten level changes the save here; an ordinary loss is just reported to
    // analytics.
    if (star_ == 0 && tenLevel_)
        SaveChanges::apply(ResultRules::recordTenLevelLoss(GlobalData::Instance()->getDataJsonValue()));
    // The event key carries the stars: a loss is sent as "re0Star", a full win as "re3Star".
    HostBridge::umengOnEventValue("Levels", fmt("re%dStar", star_), std::to_string(levelId()), 0);
    if (star_ > 0) saveData();
}

// Books the win once per layer: saved_ is set before any work, so a second call cannot grant the
// rewards or send the first-win events again.
void GameOverLayer::saveData() {
    if (saved_ || star_ < 1) return;
    saved_ = true;
    GlobalData* data = GlobalData::Instance();
    ResultRules::WinInput in;
    in.level = level_;
    in.tenLevel = tenLevel_;
    in.score = score_;
    in.usedTime = usedTime_;
    in.star = star_;
    in.tenComboTimes = tenComboTimes_;
    in.vip = ItemRules::isVip(data->saveDocument());
    // The rules work out the whole win in one go. The outcome feeds the display, analytics and
    // leaderboards, while the change to the save is applied at the end.
    const ResultRules::WinChange win = ResultRules::recordWin(data->getDataJsonValue(), data->getConfigValue(), in);
    const ResultRules::WinOutcome& out = win.outcome;
    // Kept as members because showReward and the score count-up need them seconds later, when the
    // local outcome is gone.
    rewards_ = out.rewards;
    newRecord_ = out.newRecord();
    for (const ResultRules::AnalyticsEvent& e : out.firstWinEvents) HostBridge::umengOnEventValue("Levels", e.key, e.value, 0);
    // The second argument picks the board: 0 takes the total score, 1 the total stars.
    if (out.uploadLeaderboard) {
        HostBridge::GoogleUploadLB(out.totalScore, 0);
        HostBridge::GoogleUploadLB(out.totalStar, 1);
    }
    SaveChanges::apply(win.change);
}

// First stage of the chain: dims the screen part of the way, to opacity 100; buildPanel later
// takes it to 200.
void GameOverLayer::delayShowInfo(float) {
    setColor(eng::Color3B{10, 10, 10});
    runAction(eng::FadeTo::create(0.3f, 100));
    // Stops the level's sound before the result's own effect starts; stopping afterwards would
    // silence that effect too.
    GameSound::stop();
    if (star_ > 0) {
        successEffect();
        GameSound::playEffect("sound/success.mp3");
    } else {
        failedEffect();
        GameSound::playEffect("sound/failed.mp3");
    }
}

// Plays the opening burst and leaves it to successMovement to bring the panel when the burst ends.
// The callback is attached before play so that no event is missed.
void GameOverLayer::successEffect() {
    eng::Armature* a = armatureAt(exportName(kSuccessBurst), getScreenCenter(), nullptr);
    if (a) {
        a->getAnimation()->setMovementEventCallFunc(this, &GameOverLayer::successMovement);
        addChild(a, 2);
        a->getAnimation()->play(exportName(kSuccessBurst) + "_0");
        // If the movement did not start, its COMPLETE event would never come and the panel would
        // be lost. The idle armature is then removed and the timer below takes over.
        if (a->getAnimation()->isPlaying()) return;
        a->removeFromParent();
    }
    // Without the animation the panel still has to come.
    scheduleOnce(&GameOverLayer::buildPanel, 0.5f);
}

// Other events, such as the start, are ignored; acting on them would remove the burst too early.
// The panel follows half a second after the burst ends, the same wait as in the fallback.
void GameOverLayer::successMovement(eng::Armature* a, eng::MovementEventType type, const std::string&) {
    if (type != eng::MovementEventType::COMPLETE) return;
    a->removeFromParent();
    scheduleOnce(&GameOverLayer::buildPanel, 0.5f);
}

void GameOverLayer::failedEffect() {
    setColor(eng::Color3B{10, 10, 10});
    runAction(eng::FadeTo::create(0.3f, 200));
    // The wait equals the fade, so the panel appears once the screen has finished darkening.
    scheduleOnce(&GameOverLayer::buildPanel, 0.3f);
}

// Both branches meet here. Children left from the opening effect are cleared before the panel is
// added, and key input is turned on after the panel exists.
void GameOverLayer::buildPanel(float) {
    setColor(eng::Color3B{10, 10, 10});
    removeAllChildren();
    runAction(eng::FadeTo::create(0.3f, 200));
    HostBridge::GoogleShowInterstitial2(1, 2, 0);
    if (star_ > 0)
        buildWinPanel();
    else
        buildLossPanel();
    setKeypadEnabled(true);
}

// Creates and wires a button but does not attach it; the caller must add it to the panel. The id
// is what pressBtn switches on. With topAnchor the position is the button's top centre, so a y of
// -15 hangs the whole button below the panel's lower edge.
BaseButton* GameOverLayer::addButton(const char* normal, const char* pressed, int id, const eng::Vec2& at,
                                     bool topAnchor) {
    BaseButton* b = BaseButton::create(normal, pressed, false);
    if (!b) b = BaseButton::create();
    b->setID(id);
    if (topAnchor) b->setAnchorPoint(eng::Vec2(0.5f, 1));
    b->setPosition(at);
    b->setTouchPriority(kButtonPriority);
    b->setTouchEvent(this, &GameOverLayer::pressBtn);
    return b;
}

void GameOverLayer::buildWinPanel() {
    post(Msg::ShowOrHideIconMsg, eng::Integer::create(4));
    GameSound::playBgSound("sound/success_bgm.mp3");
    const eng::Vec2 c = getScreenCenter();
    panel_ = NodeExt::spriteOrEmpty("common2/common2_bg_1.png");
    panel_->setPosition(c);
    addChild(panel_, 0, kPanelTag);
    setPanel(panel_);
    // Half the panel's size, which is its centre in its own coordinates. 2 * p.x and 2 * p.y are
    // therefore the right and top edges, where the close cross sits.
    const eng::Vec2 p(panel_->getContentSize().width / 2, panel_->getContentSize().height / 2);

    if (ItemRules::isVip(GlobalData::Instance()->saveDocument())) {
        if (eng::Armature* vip = armatureAt("ani_vip_reward", eng::Vec2(40, 2 * p.y - 50), nullptr)) {
            vip->setVisible(false);
            vip->getAnimation()->setMovementEventCallFunc(
                [](eng::Armature* a, eng::MovementEventType type, const std::string&) {
                    // The first event after the start ends the movement and plays the stamp sound,
                    // so a movement that loops is still seen and heard once.
                    if (type == eng::MovementEventType::START) return;
                    a->getAnimation()->stop();
                    GameSound::playEffect("sound/daily_stamp.mp3");
                });
            // Hidden for four seconds, so it follows the stars, which land at 0, 1 and 2 s, and
            // the score count, which starts at 2 s.
            vip->runAction(eng::Sequence::create(eng::DelayTime::create(4.f), eng::Show::create(),
                                                 eng::CallFunc::create([vip] {
                                                     vip->getAnimation()->play("ani_vip_reward_0");
                                                 })));
            panel_->addChild(vip);
        }
    }

    eng::Sprite* bg0 = NodeExt::spriteOrEmpty("gameover2/gameover_bg_0.png");
    bg0->setPosition(p.x, p.y + 70);
    panel_->addChild(bg0);
    eng::Sprite* rewardBg = NodeExt::spriteOrEmpty("gameover2/reward_bg.png");
    rewardBg->setPosition(p.x, p.y - 180);
    panel_->addChild(rewardBg);

    BaseButton* exit = addButton("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", kExit,
                                 eng::Vec2(2 * p.x - 10, 2 * p.y - 10), false);
    panel_->addChild(exit, 4);
    if (eng::Armature* success = armatureAt("ani_success", eng::Vec2(p.x, p.y - 55), "ani_success_0"))
        panel_->addChild(success);

    eng::LabelBMFont* lv = label(std::to_string(level_), "start2/start_lv_font.fnt");
    lv->setPosition(p.x, p.y + 258);
    panel_->addChild(lv);
    scoreLabel_ = label("0", "gameover2/success_score_font.fnt");
    scoreLabel_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    scoreLabel_->setPosition(p.x, p.y - 125);
    panel_->addChild(scoreLabel_);

    BaseButton* replay =
        addButton("gameover2/restart_btn_0.png", "gameover2/restart_btn_1.png", kReplay, eng::Vec2(p.x - 110, -15), true);
    BaseButton* next =
        addButton("gameover2/next_btn_0CH.png", "gameover2/next_btn_1CH.png", kNext, eng::Vec2(p.x + 110, -15), true);
    panel_->addChild(replay);
    panel_->addChild(next);
    // The buttons stay hidden for a second and then fade in. Opacity is zeroed first so that Show
    // reveals a transparent button and the fade has somewhere to start.
    for (BaseButton* b : {exit, replay, next}) {
        b->setOpacity(0);
        b->setVisible(false);
        b->runAction(eng::Sequence::create(eng::DelayTime::create(1.f), eng::Show::create(), eng::FadeTo::create(0.5f, 255)));
    }

    const float sy = p.y + 170;
    const float sx[3] = {p.x - 115, p.x, p.x + 115};
    for (int k = 0; k < 3; ++k) {
        eng::Sprite* empty = NodeExt::spriteOrEmpty("common2/common_star_0.png");
        empty->setPosition(sx[k], sy);
        empty->setTag(300 + k);
        panel_->addChild(empty, 4);
    }
    // Capped at three because sx holds three places; the empty stars above are drawn whatever the
    // result.
    for (int k = 0; k < star_ && k < 3; ++k) addStar(k, eng::Vec2(sx[k], sy));

    // Two seconds is when the third star lands, as star k waits k seconds.
    scheduleOnce(&GameOverLayer::startScheduShowScore, 2.f);
}

// Queues one earned star: after k seconds it sounds, appears and plays its hit, and 0.1 s later
// the shine is set up, which waits another four seconds. Star 1 thus lands at 1 s and shines at
// about 5.1 s.
void GameOverLayer::addStar(int k, const eng::Vec2& at) {
    eng::Node* panel = panel_;
    // Runs long after addStar has returned, so it captures the panel and the place by value. The
    // panel outlives the call because the action runs on one of its children.
    auto shine = [panel, at] {
        eng::SpriteFrame* first = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("Star_Surface_0.png");
        if (!first) return;
        eng::Sprite* s = eng::Sprite::createWithSpriteFrame(first);
        s->setPosition(at);
        s->setVisible(false);
        panel->addChild(s, 5);
        eng::Animation* frames = eng::Animation::create();
        frames->setDelayPerUnit(0.08f);
        // Ten frames at 0.08 s each make a shine of 0.8 s.
        for (int i = 0; i < 10; ++i) frames->addSpriteFrameWithName(fmt("Star_Surface_%d.png", i));
        s->runAction(eng::Sequence::create(eng::DelayTime::create(4.f), eng::Show::create(), eng::Animate::create(frames),
                                           eng::Hide::create()));
    };
    eng::Armature* hit = eng::Armature::create("ani_hitStar");
    // Without the armature an empty node carries the sequence, so the sound and the shine still
    // come.
    eng::Node* holder = hit ? static_cast<eng::Node*>(hit) : eng::Node::create();
    holder->setPosition(at.x, at.y - 228);
    holder->setVisible(false);
    panel_->addChild(holder, 4);
    holder->runAction(eng::Sequence::create(
        eng::DelayTime::create(static_cast<float>(k)), eng::CallFunc::create([this] {
            // Counted as the stars land, so successive stars play successively numbered sounds.
            ++starSound_;
            GameSound::playEffect(fmt("sound/%dStar1.mp3", starSound_));
        }),
        eng::Show::create(), eng::CallFunc::create([hit] {
            if (hit) hit->getAnimation()->play("ani_hitStar_0");
        }),
        eng::DelayTime::create(0.1f), eng::CallFunc::create(shine)));
}

// Starts the count-up and the reward icons together. The step must be set before the repeating
// timer runs, since each tick adds it.
void GameOverLayer::startScheduShowScore(float) {
    GameSound::playEffect("sound/score.mp3");
    step_ = ResultRules::countUpStep(score_);
    showReward();
    schedule(&GameOverLayer::scheduShowScore);
}

// Runs on every tick until the shown score reaches the real one, and clamps the last step. With a
// score of 1000 and a step of 30, tick 33 shows 990 and tick 34 would reach 1020, so it shows 1000
// and stops. A score of 0 ends on the first tick; a higher score needs a step above 0 to end at
// all.
void GameOverLayer::scheduShowScore(float) {
    shownScore_ += step_;
    bool done = false;
    if (shownScore_ >= score_) {
        shownScore_ = score_;
        done = true;
    }
    if (scoreLabel_) scoreLabel_->setString(std::to_string(shownScore_));
    if (!done) return;
    // Unscheduled before the stamp is made, so the stamp is added once.
    unschedule(&GameOverLayer::scheduShowScore);
    if (!newRecord_ || !panel_) return;
    const eng::Vec2 p(panel_->getContentSize().width / 2, panel_->getContentSize().height / 2);
    eng::Sprite* stamp = NodeExt::spriteOrEmpty("gameover2/new_record.png");
    stamp->setPosition(p.x, p.y - 150);
    stamp->setScale(2.5f);
    stamp->setVisible(false);
    panel_->addChild(stamp, 6);
    // The stamp appears oversized after 0.4 s, shrinks into place in 0.2 s, and the panel shakes
    // as it hits.
    stamp->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.4f), eng::Show::create(),
        eng::Spawn::create(eng::MoveTo::create(0.2f, eng::Vec2(p.x + 50, p.y - 120)), eng::ScaleTo::create(0.2f, 1.f)),
        eng::CallFunc::create(this, &GameOverLayer::newScoreRecordAction)));
}

// Shakes the panel sideways in shrinking swings for 0.29 s. The targets are absolute, measured
// from the position read at the start, and the last has offset 0, so the panel ends exactly where
// it stood.
void GameOverLayer::newScoreRecordAction() {
    GameSound::playEffect("sound/stamp.mp3");
    if (!panel_) return;
    const eng::Vec2 base(panel_->getPositionX(), panel_->getPositionY());
    auto to = [base](float t, float dx) { return eng::MoveTo::create(t, eng::Vec2(base.x + dx, base.y)); };
    panel_->runAction(eng::Sequence::create(to(0.04f, 8), to(0.08f, -8), to(0.03f, 6), to(0.06f, -6), to(0.02f, 4),
                                            to(0.04f, -4), to(0.01f, 2), to(0.01f, 0), eng::DelayTime::create(0.5f)));
}

void GameOverLayer::showReward() {
    if (!panel_) return;
    const eng::Vec2 p(panel_->getContentSize().width / 2, panel_->getContentSize().height / 2);
    const int n = static_cast<int>(rewards_.size());
    for (int i = 0; i < n; ++i) {
        const ResultRules::RewardEntry& r = rewards_[static_cast<std::size_t>(i)];
        // Icons stand 100 apart, centred on the panel and then moved 15 to the right. With three
        // rewards and p.x at 300 they land at 215, 315 and 415. An empty list draws nothing.
        const float x = p.x - (n - 1) * 50.f + i * 100.f + 15.f;
        eng::Sprite* pic = NodeExt::spriteOrEmpty(r.img);
        pic->setPosition(x, p.y - 140);
        pic->setVisible(false);
        pic->setScale(2.5f);
        if (r.special) pic->setUserObject(eng::Integer::create(1));
        panel_->addChild(pic, 1);
        // Copied so that the callback, which runs 0.3 s later, does not depend on the loop's
        // reference.
        const bool special = r.special;
        pic->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.1f), eng::Show::create(),
            eng::Spawn::create(eng::MoveTo::create(0.2f, eng::Vec2(x, p.y - 210)), eng::ScaleTo::create(0.2f, 0.7f)),
            eng::CallFunc::create([pic, special] {
                GameSound::playEffect("sound/clearing.mp3");
                GameSound::playEffect("sound/fireworks.mp3");
                if (!special) return;
                const eng::Size s = pic->getContentSize();
                if (eng::Armature* a = armatureAt("ani_specil", eng::Vec2(s.width / 2, s.height), "ani_specil_0"))
                    pic->addChild(a);
            })));
        eng::LabelBMFont* count = label(fmt("x%d", r.count), "gameover2/reward_count_font.fnt");
        count->setAnchorPoint(eng::Vec2(0, 0.5f));
        count->setPosition(x + pic->getContentSize().width / 2 - 10, p.y - 210);
        count->setOpacity(0);
        // The count fades in from 0.6 s, after its icon has landed at 0.3 s.
        count->runAction(eng::Sequence::create(eng::DelayTime::create(0.6f), eng::FadeTo::create(0.3f, 255)));
        panel_->addChild(count, 2);
    }
}

// Unlike the win panel, this one has its buttons usable at once and shows no score. The buttons
// are attached before the ad block because placing the panel above the ad measures them.
void GameOverLayer::buildLossPanel() {
    const eng::Vec2 c = getScreenCenter();
    panel_ = NodeExt::spriteOrEmpty("new/new_gameover_bg.png");
    panel_->setPosition(c.x, c.y + 50);
    addChild(panel_);
    setPanel(panel_);
    const eng::Vec2 p(panel_->getContentSize().width / 2, panel_->getContentSize().height / 2);
    eng::LabelBMFont* lv = label(std::to_string(level_), "start2/start_lv_font.fnt");
    lv->setPosition(p.x, p.y + 125);
    panel_->addChild(lv);
    if (eng::Armature* a = armatureAt(exportName(kFailedPanel), eng::Vec2(p.x, p.y + 15), nullptr)) {
        a->getAnimation()->play(exportName(kFailedPanel) + "_0");
        panel_->addChild(a, 2);
    }
    // Shares its id with the close cross, so both lead to exitGame.
    panel_->addChild(addButton("gameover2/gameover_shop_btn_0.png", "gameover2/gameover_shop_btn_1.png", kExit,
                               eng::Vec2(p.x - 115, -5), true));
    panel_->addChild(addButton("gameover2/overRestart_btn_0CH.png", "gameover2/overRestart_btn_1CH.png", kReplay,
                               eng::Vec2(p.x + 115, -5), true));
    panel_->addChild(addButton("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", kExit,
                               eng::Vec2(2 * p.x - 10, 2 * p.y - 10), false));

    if (HostBridge::GoogleHasNative() == 1) {
        HostBridge::GoogleRemoveBanner();
        const int w = HostBridge::GetScreenWidth(), h = HostBridge::GetScreenHeight();
        // The ad is three quarters of the screen's width, centred, with its top at mid-height. A
        // screen 1080 wide gives 810 by 675 at x 135.
        const int adW = static_cast<int>(w * 0.75), adH = static_cast<int>(adW * 0.834);
        // Ten levels are shifted by 200 so their numbers differ from the ordinary ones: level 7 is
        // passed as 207.
        HostBridge::GoogleShowNativeWithControl(adW, adH, (w - adW) / 2, h / 2, level_ + (tenLevel_ ? 200 : 0));
        // Set before the call, which does nothing without it, and left set so that a later change
        // of the visible area places the panel again.
        aboveAd_ = true;
        placeAboveNativeAd();
    }
}

void GameOverLayer::placeAboveNativeAd() {
    if (!panel_ || !aboveAd_) return;
    // The ad covers the screen from its middle down. The panel stands 88 units above the middle,
    // its buttons hanging just clear of the ad; where the room up to the top edge is too low for
    // the whole dialog (the close cross included), the dialog is shrunk to fit it.
    panel_->setScale(1);
    // Anchored at the bottom, the panel's own y of 0 lies exactly at its position, and scaling
    // grows upwards from there.
    panel_->setAnchorPoint(eng::Vec2(0.5f, 0));
    float low = 0, high = panel_->getContentSize().height;
    for (eng::Node* child : panel_->getChildren()) {
        // Only buttons widen the measured span, as they are what hangs below the panel or sticks
        // out above it; low stays 0 or less.
        if (!dynamic_cast<BaseButton*>(child)) continue;
        const eng::Rect b = child->boundingBox();
        low = std::min(low, b.getMinY());
        high = std::max(high, b.getMaxY());
    }
    constexpr float kRise = 88.f, kMargin = 6.f;
    const eng::Vec2 c = getScreenCenter();
    // The lowest button edge at full size. The final position keeps that edge here at any scale.
    const float floor = c.y + kRise + low;
    const float room = visibleSize_.height - kMargin - floor;
    // Shrinks but never enlarges, and the test avoids dividing by an empty span. With a visible
    // height of 960, centre 480, low -80 and high 620, floor is 488 and room 466, so the scale is
    // about 0.666. The panel then sits at about 541, with its top at 954, 6 below the edge.
    const float scale = high > low ? std::clamp(room / (high - low), 0.f, 1.f) : 1.f;
    panel_->setScale(scale);
    panel_->setPosition(c.x, floor - low * scale);
}

void GameOverLayer::visibleAreaChanged(const eng::Vec2& centreShift) {
    // The base class goes first because the placement sets an absolute position that replaces its
    // result. Without an ad the placement returns early and the base's result stands.
    BaseDialogLayer::visibleAreaChanged(centreShift);
    // The ad keeps to the middle of the new screen: the panel is placed above it again.
    placeAboveNativeAd();
}

// Pausing first keeps this layer's timers, such as the score count-up, from running on while the
// page changes. gameOverStatus records the choice: 2 for next, 1 for replay, 0 for exit.
void GameOverLayer::pressBtn(BaseButton* button) {
    pauseSchedulerAndActions();
    switch (button->getID()) {
    case kNext:
        RunState::current().gameOverStatus = 2;
        openNextLv();
        break;
    case kReplay:
        RunState::current().gameOverStatus = 1;
        // The pressed button is among the removed children, so it must not be used after this. The
        // pointers are cleared because their nodes go as well.
        removeAllChildren();
        panel_ = nullptr;
        scoreLabel_ = nullptr;
        RunState::current().effectLv = RunState::current().level;
        // Replaying a lost ten level starts over: both values become 0, replacing the effectLv set
        // just above. After a win, the same level is kept.
        if (tenLevel_ && star_ == 0) {
            RunState::current().effectLv = 0;
            RunState::current().level = 0;
        }
        post(Msg::ChangeLayerMsg, eng::Integer::create(idOf(tenLevel_ ? PageID::TenLevel : PageID::Map)));
        break;
    default:
        exitGame();
        break;
    }
}

// Moves on by one level if there is one: of 20 levels, 19 leads to 20, while 20 stays at 20 and
// keeps the panel up. The page change is posted either way, after RunState is written, so that the
// next page can read it.
void GameOverLayer::openNextLv() {
    GlobalData* data = GlobalData::Instance();
    const int count = LevelSetup::levelCount(data->getCurLevelDocValue(RunState::current().tenLevel));
    if (RunState::current().level < count) {
        RunState::current().level = RunState::current().level + 1;
        removeAllChildren();
        panel_ = nullptr;
        scoreLabel_ = nullptr;
    }
    RunState::current().effectLv = RunState::current().level;
    post(Msg::ChangeLayerMsg, eng::Integer::create(idOf(tenLevel_ ? PageID::TenLevel : PageID::Map)));
}

// Leaves RunState's level as it is and only clears the status and effectLv before going back to
// the page the level came from.
void GameOverLayer::exitGame() {
    RunState::current().gameOverStatus = 0;
    RunState::current().effectLv = 0;
    post(Msg::ChangeLayerMsg, eng::Integer::create(idOf(tenLevel_ ? PageID::TenLevel : PageID::Map)));
}
