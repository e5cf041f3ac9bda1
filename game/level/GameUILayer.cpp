/*
 * Draws the HUD of a level and drives play from the start to the result. Messages steer it: a
 * Started status schedules the level clock and the combo clock, removed tiles feed the combo
 * score, and an Ended status gathers the numbers into one GameOverMsg. When the time runs out, the
 * layer pauses itself and waits for the answer to the extra-time offer, which resumes it. The
 * extra-time buff holds the level clock back while its own bar drains. Item presses either spend
 * from the save or open the purchase dialog.
 */
#include "game/level/GameUILayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/LabelFit.h"
#include "game/core/GameIds.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/core/DumpSections.h"
#include "game/board/LinkSprite.h"
#include "game/core/Post.h"
#include "game/data/Data.h"
#include "game/data/DocSchema.h"
#include "game/data/GlobalData.h"
#include "game/rules/guide/TutorialRules.h"
#include "game/core/JsonRead.h"
#include "game/level/GameOverLayer.h"
#include "game/level/MagicTimeLayer.h"
#include "game/level/PauseLayer.h"
#include "game/rules/level/ItemRules.h"
#include "game/ui/BaseButton.h"
#include "game/ui/Dialogs.h"
#include "game/ui/BaseDialogLayer.h"
#include "game/ui/NodeExt.h"
#include "game/ui/SaveChanges.h"
#include "game/core/RunState.h"

namespace Key = DocSchema::Save;

namespace {

// In the order of the item IDs, one apart from the first.
const char* const kItemNames[4] = {"find", "fire", "refresh", "bomb"};
// Same order as kItemNames: buildHud uses one index for the picture, the name and the button ID,
// so the two tables must change together.
const char* const kItemImages[4] = {"gameui2/find_btn_0.png", "gameui2/fire_btn_0.png", "gameui2/refresh_btn_0.png",
                                    "gameui2/bomb_btn_0.png"};
// The pause layer stays under the offer and purchase dialogs, which use kZDialog.
constexpr int kZPause = 10;
constexpr int kZDialog = 20;
// Counted in ticks at 60 to the second, as in scheduBuffAddTime.
constexpr int kBuffTicks = 600;  // the extra-time buff's ten seconds

// Midpoint x 0 with a change rate of (1, 0) makes the bar grow from its left edge in width only.
// The anchor is the top left corner, so callers position it by that point.
eng::ProgressTimer* horizontalBar(const std::string& file, float percent) {
    eng::ProgressTimer* bar = eng::ProgressTimer::create(NodeExt::spriteOrEmpty(file));
    bar->setType(eng::ProgressTimer::Type::Bar);
    bar->setMidpoint(eng::Vec2(0, 0));
    bar->setBarChangeRate(eng::Vec2(1, 0));
    bar->setAnchorPoint(eng::Vec2(0, 1));
    bar->setPercentage(percent);
    return bar;
}

// Carries the grid's height and scale along with the position text, so the receiver of
// ShowComboMsg needs no access to this layer.
eng::Dictionary* popupDict(int combo, const std::string& position, float height, float scale) {
    eng::Dictionary* d = eng::Dictionary::create();
    d->setObject(eng::Integer::create(combo), "combo");
    d->setObject(eng::String::create(position), "position");
    d->setObject(eng::Float::create(height), "height");
    d->setObject(eng::Float::create(scale), "scale");
    return d;
}

using JsonRead::objectAt;

}  // namespace

// Loaded before init, because buildHud creates the armed-bomb armature from this file. The
// destructor gives it back.
GameUILayer::GameUILayer() { eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kItemEffectFile); }

GameUILayer::~GameUILayer() {
    eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kItemEffectFile);
    eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kAddTimeFile);
}

// Two-step creation: a layer whose init fails is deleted here and the caller gets null, otherwise
// it goes to the autorelease pool and the caller must add it to a parent to keep it.
GameUILayer* GameUILayer::create() {
    auto* layer = new GameUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The order matters: readLevel fills the times the clock is built from, and buildHud then reads
// both the clock and the times.
bool GameUILayer::init() {
    if (!eng::Layer::init()) return false;
    // The level page loads the extra-time animation too; the store counts both users.
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kAddTimeFile);
    readLevel();
    clock_ = LevelClock(levelTime_, star2_, star3_);
    buildHud();
    setKeypadEnabled(true);
    return true;
}

// Each member is passed as the fallback for its own key, so a missing key, a missing grid or a
// missing level entry leaves the default in place and the layer is still built.
void GameUILayer::readLevel() {
    GlobalData* data = GlobalData::Instance();
    level_ = RunState::current().level;
    tenLevel_ = RunState::current().tenLevel;
    eng::Dictionary* info = data->getLevelInfo(level_, RunState::current().tenLevel);
    if (!info) {
        eng::log("error : no level info for level %d", level_);
        return;
    }
    levelTime_ = info->intForKey("time", levelTime_);
    star2_ = info->intForKey("startime2", star2_);
    star3_ = info->intForKey("startime3", star3_);
    if (eng::Dictionary* grid = info->dictForKey("grid")) {
        gridHeight_ = grid->floatForKey("height", gridHeight_);
        gridScale_ = grid->floatForKey("scale", gridScale_);
    }
}

// Lays everything out from the centre, top and bottom of the visible area. Each node placed
// directly on the layer is also registered in edges_ with the edge it hangs from, except the
// full-screen time-up picture, which coverWithTimeUp places. A new HUD node needs the same
// registration, or it stays behind when the visible area changes.
void GameUILayer::buildHud() {
    auto* director = eng::Director::getInstance();
    const eng::Size vs = director->getVisibleSize();
    const eng::Vec2 vo = director->getVisibleOrigin();
    const float x0 = vo.x + vs.width / 2, top = vo.y + vs.height, bottom = vo.y;

    eng::Sprite* plate = NodeExt::spriteOrEmpty("gameui2/lv_bg.png");
    plate->setAnchorPoint(eng::Vec2(0, 1));
    plate->setPosition(x0 - 250, top - 10);
    addChild(plate);
    edges_.add(plate, EdgeFollower::kTop);
    if (eng::LabelBMFont* lv = eng::LabelBMFont::create(std::to_string(level_), "gameui2/lv_font.fnt")) {
        lv->setAnchorPoint(eng::Vec2(0.5f, 0));
        lv->setPosition(plate->getContentSize().width / 2, 8);
        plate->addChild(lv);
    }

    timeLabel_ = eng::LabelBMFont::create("", "common2/common_font_0.fnt");
    // An empty label stands in when the font can't be loaded, since showTime uses timeLabel_
    // without a null check.
    if (!timeLabel_) timeLabel_ = eng::LabelBMFont::create();
    timeLabel_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    timeLabel_->setPosition(x0 - 116, top - 42);
    addChild(timeLabel_, 1);  // over the clock badge of the bar frame
    edges_.add(timeLabel_, EdgeFollower::kTop);
    showTime(std::max(levelTime_, 0));

    eng::Sprite* barBg = NodeExt::spriteOrEmpty("gameui2/progress_bar_bg.png");
    barBg->setAnchorPoint(eng::Vec2(0.5f, 1));
    barBg->setPosition(x0 + 10, top - 18);
    addChild(barBg);
    edges_.add(barBg, EdgeFollower::kTop);

    timeBar_ = horizontalBar("gameui2/progress_bar_1.png", clock_.barPercent());
    timeBar_->setPosition(x0 - 83, top - 20);
    addChild(timeBar_);
    edges_.add(timeBar_, EdgeFollower::kTop);
    // Lies exactly over the level's bar and starts at 0 percent, so it shows nothing until
    // checkBuff fills it.
    addTimeBar_ = horizontalBar("gameui2/progress_bar_buffAddTime.png", 0);
    addTimeBar_->setPosition(x0 - 83, top - 20);
    addChild(addTimeBar_);
    edges_.add(addTimeBar_, EdgeFollower::kTop);

    eng::Sprite* frame = NodeExt::spriteOrEmpty("gameui2/progress_bar_2.png");
    frame->setAnchorPoint(eng::Vec2(0, 1));
    frame->setPosition(x0 - 152, top - 18);
    addChild(frame);
    edges_.add(frame, EdgeFollower::kTop);
    // May stay null when the armature can't be created. The users of addTime_ check for that and
    // go on without the animation.
    if ((addTime_ = eng::Armature::create("ani_addtime"))) {
        addTime_->setPosition(frame->getContentSize().width + 10, frame->getContentSize().height / 2);
        addTime_->setVisible(false);
        addTime_->getAnimation()->setMovementEventCallFunc(this, &GameUILayer::addTimeMovement);
        frame->addChild(addTime_);
    }

    pause_ = BaseButton::create("gameui2/pause_btn_0.png", false);
    if (pause_) {
        pause_->setID(0);
        pause_->setAnchorPoint(eng::Vec2(1, 1));
        pause_->setPosition(x0 + 250, top - 10);
        pause_->setTouchEvent(this, &GameUILayer::pressBtn);
        addChild(pause_);
        edges_.add(pause_, EdgeFollower::kTop);
    }

    // Star marks under the bar: the first at its start, the others where their time begins.
    const float barX = x0 - 83, barW = timeBar_->getContentSize().width;
    const float marks[3] = {0.f, LevelClock::starMarkFraction(star2_, levelTime_),
                            LevelClock::starMarkFraction(star3_, levelTime_)};
    for (int i = 0; i < 3; ++i) {
        stars_[i] = NodeExt::spriteOrEmpty("gameui2/ui_star_0.png");
        // The clamp keeps a mark on the bar even if a star time lies outside the level time. With
        // a bar 300 wide, a fraction of 0.5 puts the star 150 to the right of the bar's left edge.
        const float x = barX + std::clamp(marks[i], 0.f, 1.f) * barW;
        // Hung below the bar: 28 points plus half the icon under its top part, clear of the clock.
        stars_[i]->setPosition(x, top - 27 - 28 - stars_[i]->getContentSize().height / 2);
        addChild(stars_[i]);
        edges_.add(stars_[i], EdgeFollower::kTop);
    }

    // Items are locked on the first tutorial level only in normal play; a ten-level challenge with
    // the same level number keeps them.
    const bool locked = level_ == idOf(TutorialLevel::NewPlayer) && !tenLevel_;
    for (int i = 0; i < 4; ++i) {
        BaseButton* b = BaseButton::create(kItemImages[i], false);
        // A button that can't be created leaves its slot unfilled; refreshCounts and the bomb
        // set-up below test the slot before using it.
        if (!b) continue;
        items_[i] = b;
        b->setID(idOf(ItemID::Find) + i);
        b->setAnchorPoint(eng::Vec2(1, 0));
        // The anchor is the bottom right corner, so these are right edges 115 apart: x0 - 95, x0 +
        // 20, x0 + 135 and x0 + 250 for i from 0 to 3. The last one lines up with the pause
        // button.
        b->setPosition(x0 + 250 - 115 * (3 - i), bottom + 100);
        b->setTouchEvent(this, &GameUILayer::pressBtn);
        addChild(b);
        edges_.add(b, EdgeFollower::kBottom);
        createItemsCount(
            b, ItemRules::getItemsCountByName(GlobalData::Instance()->saveDocument(), kItemNames[i]));
        // Must follow createItemsCount, which stores the badge in the button's user data. The lock
        // picture copies the button's anchor and position to cover it exactly.
        if (locked) {
            b->setIsTouch(false);
            if (auto* badge = static_cast<eng::Node*>(b->getUserData())) badge->setVisible(false);
            eng::Sprite* lock = NodeExt::spriteOrEmpty("gameui2/items_btn_1.png");
            lock->setAnchorPoint(b->getAnchorPoint());
            lock->setPosition(b->getPositionX(), b->getPositionY());
            addChild(lock);
            edges_.add(lock, EdgeFollower::kBottom);
        }
    }
    if (BaseButton* bomb = items_[3]) {
        // The visibility of this armature is the armed state itself: useItems arms the bomb by
        // showing it and waitUseBombItemsMsg disarms it by hiding it. No separate flag exists, so
        // don't hide it for looks alone.
        if ((bombArmed_ = eng::Armature::create("ani_item-effect"))) {
            bombArmed_->setPosition(bomb->getContentSize().width / 2, bomb->getContentSize().height / 2);
            bombArmed_->getAnimation()->play("ani_item-effect_0", 1);
            bombArmed_->setVisible(false);
            bomb->addChild(bombArmed_);
        }
    }

    timeUp_ = NodeExt::spriteOrEmpty("gameui2/timeup.png");
    timeUp_->setAnchorPoint(eng::Vec2(0.5f, 0));
    timeUp_->setVisible(false);
    addChild(timeUp_);
    coverWithTimeUp();
}

// Stretches the time-up picture over the visible area, each axis on its own: a picture 320 wide in
// an area 640 wide gets an x scale of 2. Called again whenever the visible area changes. An empty
// picture is left unscaled, which avoids dividing by zero.
void GameUILayer::coverWithTimeUp() {
    auto* director = eng::Director::getInstance();
    const eng::Size vs = director->getVisibleSize();
    const eng::Vec2 vo = director->getVisibleOrigin();
    timeUp_->setPosition(vo.x + vs.width / 2, vo.y);
    const eng::Size s = timeUp_->getContentSize();
    if (s.width > 0 && s.height > 0) {
        timeUp_->setScaleX(vs.width / s.width);
        timeUp_->setScaleY(vs.height / s.height);
    }
}

// The badge has room for two digits: 99 is shown as it is, 100 becomes "99+".
std::string GameUILayer::countText(int count) { return count > 99 ? "99+" : std::to_string(count); }

// Uses the same limit as countText, so the smaller scale goes with the longer "99+" text.
float GameUILayer::countScale(int count) { return count > 99 ? 0.8f : 1.0f; }

// The badge goes into the button's user data and the label gets tag 1 inside the badge.
// refreshCounts finds the label by exactly this path, so both must stay in step.
void GameUILayer::createItemsCount(BaseButton* button, int count) {
    const eng::Size size = button->getContentSize();
    const eng::Vec2 at(size.width - 15, size.height - 10);
    eng::Sprite* badge = NodeExt::spriteOrEmpty("gameui2/item_count_bg.png");
    badge->setPosition(at);
    button->addChild(badge);
    eng::LabelBMFont* label = eng::LabelBMFont::create(countText(count), "gameui2/lv_font.fnt");
    if (!label) label = eng::LabelBMFont::create();
    label->setScale(countScale(count));
    label->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->addChild(label, 1, 1);
    button->setUserData(badge);
}

// Rereads the counts from the save document rather than tracking them here. useItems doesn't call
// it directly; it runs when RefreshItemsMsg arrives.
void GameUILayer::refreshCounts() {
    for (int i = 0; i < 4; ++i) {
        if (!items_[i]) continue;
        auto* badge = static_cast<eng::Node*>(items_[i]->getUserData());
        auto* label = badge ? dynamic_cast<eng::LabelBMFont*>(badge->getChildByTag(1)) : nullptr;
        if (!label) continue;
        const int count =
            ItemRules::getItemsCountByName(GlobalData::Instance()->saveDocument(), kItemNames[i]);
        label->setString(countText(count));
        label->setScale(countScale(count));
    }
}

// Called with the board's grid and tile node, and opens the guided tour on a tutorial level. A
// ten-level challenge returns before the level checks, so its level numbers can't start a tour.
void GameUILayer::setParameter(const Grid& grid, eng::Node* tiles) {
    grid_ = grid;
    tiles_ = tiles;
    GlobalData* data = GlobalData::Instance();
    if (tenLevel_) return;
    // Tutorial levels end when their time runs out: no extension is offered there.
    if (level_ == idOf(TutorialLevel::NewPlayer)) {
        // The step counter is shared run state, so it goes back to the start before the tour
        // opens.
        RunState::current().guideStep = 0;
        Dialogs::open(DialogID::NewPlayerTour, {.parent = this, .z = 2, .grid = &grid});
        clock_.setTimeUpOffered(true);
    } else if (level_ == idOf(TutorialLevel::Items) &&
               !TutorialRules::isUseItemsGuide(data->saveDocument(), RunState::current().tenLevel)) {
        RunState::current().guideStep = 0;
        Dialogs::open(DialogID::ItemsTour, {.parent = this, .z = 2, .grid = &grid});
        clock_.setTimeUpOffered(true);
    }
}

// Observers are added here rather than in init and removed in onExit, so leaving the scene and
// coming back doesn't register them twice.
void GameUILayer::onEnter() {
    eng::Layer::onEnter();
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, &GameUILayer::waitGameStatusMsg, Msg::GameStatusMsg);
    nc->addObserver(this, &GameUILayer::waitLinkSpriteRemoveMsg, Msg::LinkSpriteRemoveMsg);
    nc->addObserver(this, &GameUILayer::waitRefreshItemsMsg, Msg::RefreshItemsMsg);
    nc->addObserver(this, &GameUILayer::waitPauseOrResumeMsg, Msg::PauseOrResumeMsg);
    nc->addObserver(this, &GameUILayer::waitMagicTimeLayerMsg, Msg::MagicTimeLayerMsg);
    nc->addObserver(this, &GameUILayer::waitUseBombItemsMsg, Msg::UseBombItemsMsg);
    nc->addObserver(this, &GameUILayer::waitIsPlayComboSoundEffectMsg, Msg::IsPlayComboSoundEffectMsg);
    nc->addObserver(
        this,
        [this](eng::Ref*) {
            edges_.follow();
            coverWithTimeUp();
        },
        eng::Director::kVisibleAreaChanged);
    // The function holds a bare pointer to this layer, so onExit must replace it with an empty one
    // before the layer can go away.
    DumpSections::set("level", [this] { return stateJson(); });
}

// The notification centre is only looked up, not created, and a null result means there is nothing
// to unregister.
void GameUILayer::onExit() {
    if (auto* nc = eng::NotificationCenter::existing()) nc->removeAllObservers(this);
    DumpSections::set("level", {});
    eng::Layer::onExit();
}

// The two clocks are separate so that the buff and the bomb-all answer can stop the level time
// while combos keep ticking.
void GameUILayer::startClock() {
    schedule(&GameUILayer::scheduGameTime);
    schedule(&GameUILayer::scheduComboTime);
}

// Leaves the buff countdown running; endOfPlay takes that one off the schedule itself.
void GameUILayer::stopClock() {
    unschedule(&GameUILayer::scheduGameTime);
    unschedule(&GameUILayer::scheduComboTime);
}

// Stores the status before acting on it, so the pause button and the back key can tell that play
// has ended. A value without a case is just recorded.
void GameUILayer::waitGameStatusMsg(eng::Integer* status) {
    const int value = eng::toInt(status, -1);
    gameStatus_ = value;
    switch (value) {
    case idOf(GameStatus::Started):
        GameSound::playBgSound("sound/game_bgmusic.mp3");
        startClock();
        // The buff check comes after startClock on purpose: checkBuff takes the level clock off
        // the schedule again if the extra-time buff was chosen.
        scheduleOnce(&GameUILayer::checkBuff, 0.2f);
        break;
    case idOf(GameStatus::PauseAsked): {
        PauseLayer* pause = PauseLayer::create();
        if (pause) addChild(pause, kZPause);
        break;
    }
    case idOf(GameStatus::Ended):
        endOfPlay();
        break;
    default:
        break;
    }
}

void GameUILayer::endOfPlay() {
    stopClock();
    unschedule(&GameUILayer::scheduBuffAddTime);
    // The board's empty-board end and the clock's end can meet in one frame: one result only.
    if (ended_) return;
    // Set before the result is posted, so an Ended status raised by a listener returns at the
    // check above instead of posting a second result.
    ended_ = true;
    eng::Dictionary* result = eng::Dictionary::create();
    result->setObject(eng::Integer::create(combo_.totalScore()), "score");
    result->setObject(eng::Integer::create(clock_.stars()), "star");
    result->setObject(eng::Integer::create(clock_.usedTime()), "usedTime");
    result->setObject(eng::Integer::create(combo_.tenComboTimes()), "ten_combo_times");
    post(Msg::GameOverMsg, result);
    stopWarning();
}

// A blink works by switching visibility, so stopping it midway could leave the picture on screen.
// Hiding it afterwards settles the state.
void GameUILayer::stopWarning() {
    timeUp_->stopAllActions();
    timeUp_->setVisible(false);
}

// One call is one tick of the level clock. TimeOver leaves early because the layer is now paused
// for the offer; Ended still falls through, so the bar and the label show the final time.
void GameUILayer::scheduGameTime(float) {
    const LevelClock::Step step = clock_.step();
    if (step == LevelClock::Step::TimeOver) {
        timeOver();
        return;
    }
    // The clock comes off the schedule before the Ended status goes out. That status reaches
    // waitGameStatusMsg, which calls endOfPlay to post the result.
    if (step == LevelClock::Step::Ended) {
        stopClock();
        post(Msg::GameStatusMsg, eng::Integer::create(idOf(GameStatus::Ended)));
    }
    timeBar_->setPercentage(clock_.barPercent());
    showTime(clock_.shownSeconds());
    // True only on the tick the warning begins, so the endless blink and the sound start once. The
    // ended_ test keeps a finished level from starting them.
    if (clock_.warningStartedThisStep() && !ended_) {
        timeUp_->setVisible(true);
        timeUp_->runAction(eng::RepeatForever::create(eng::Blink::create(1.f, 3)));
        GameSound::playEffect("sound/countdown.mp3");
    }
}

// Pausing freezes this layer's clocks while the offer is open. waitMagicTimeLayerMsg is what
// resumes them, so each way out of the offer has to end in that message.
void GameUILayer::timeOver() {
    pauseSchedulerAndActions();
    stopWarning();
    if (MagicTimeLayer* offer = MagicTimeLayer::create()) {
        addChild(offer, kZDialog);
        return;
    }
    // Without the offer the player is taken to have declined it: the next time-out ends the level.
    post(Msg::MagicTimeLayerMsg, eng::Integer::create(0));
}

// Takes the answer to the offer: 1 extends the time, 2 gives the whole level time back and bombs
// all blocks, anything else declines. All three paths resume the layer that timeOver paused and
// mark the offer as made.
void GameUILayer::waitMagicTimeLayerMsg(eng::Integer* answer) {
    const int value = eng::toInt(answer);
    bool offerCleared = false;
    if (value == 1) {
        GameSound::playEffect("sound/buff_addTime.mp3");
        // Both clocks stop so that no time is lost while the animation plays; addTimeMovement
        // starts them again when it completes.
        stopClock();
        offerCleared = true;
        clock_.takeBackTicks(clock_.extensionTicks());
        bool animating = false;
        if (addTime_) {
            addTime_->setVisible(true);
            addTime_->getAnimation()->play("ani_addtime_0");
            // The start is confirmed by asking the animation, not assumed. If nothing plays, no
            // completion event would come and the clock would never restart, so the armature is
            // hidden and the clock starts at once.
            animating = addTime_->getAnimation()->isPlaying();
            addTime_->setVisible(animating);
        }
        // The clock restarts when the animation ends, or at once without it.
        if (!animating && !buffAddTimeRunning_) startClock();
        // Runs after the ticks were taken back, so the bar refills from empty to the share that
        // matches the new time.
        timeBar_->runAction(
            eng::ProgressFromTo::create(0.5f, 0.f, LevelClock::percentFor(levelTime_, clock_.ticks())));
    } else if (value == 2) {
        offerCleared = true;
        // levelTime_ is in seconds and the clock counts 60 ticks to each: a 90-second level gives
        // back 5400 ticks.
        clock_.takeBackTicks(levelTime_ * 60);
        combo_.disableComboSounds();
        post(Msg::BombAllBlockMsg);
        // The level clock goes off the schedule and is stepped once by hand, which redraws the bar
        // and the label with the restored time. The combo clock stays on for the blocks being
        // bombed.
        unschedule(&GameUILayer::scheduGameTime);
        scheduGameTime(0);
    }
    resumeSchedulerAndActions();
    // Only an answer that gave time back clears the warning, so it can start again when the new
    // time runs low.
    if (offerCleared) {
        clock_.setWarningOff();
        stopWarning();
        GameSound::stopEffect();
    }
    clock_.setTimeUpOffered(true);
}

// Serves two plays of the same animation. After an accepted offer it restarts the clocks; during
// the extra-time buff buffAddTimeRunning_ is set and the clock stays off until scheduBuffAddTime
// is done. Other events and movements are ignored.
void GameUILayer::addTimeMovement(eng::Armature*, eng::MovementEventType type, const std::string& id) {
    if (type != eng::MovementEventType::COMPLETE || id != "ani_addtime_0") return;
    addTime_->setVisible(false);
    if (!buffAddTimeRunning_ && !ended_) startClock();
}

// Ticks the combo timer and stays silent unless the combo changed. The sound number picks the
// file, so 3 plays "sound/combo3.mp3" and 0 plays none.
void GameUILayer::scheduComboTime(float) {
    const ComboScore::TickOutcome out = combo_.tick();
    if (!out.comboChanged) return;
    post(Msg::ComboCountMsg, eng::Integer::create(out.combo));
    if (out.comboSound > 0) GameSound::playEffect("sound/combo" + std::to_string(out.comboSound) + ".mp3");
}

// Turns one removed tile into points. The picture ID and the position go to the combo score, which
// can answer with a combo popup and several score popups, each posted as its own message. A tile
// without a picture dictionary is logged and scores nothing.
void GameUILayer::waitLinkSpriteRemoveMsg(eng::Ref* tile) {
    auto* node = dynamic_cast<LinkSprite*>(tile);
    eng::Dictionary* dic = node ? node->getLinkDic() : nullptr;
    if (!dic) {
        eng::log("error : removed tile without a picture");
        return;
    }
    const eng::Vec2 p(node->getPositionX(), node->getPositionY());
    const ComboScore::RemovalOutcome out = combo_.onTileRemoved(dic->intForKey("id"), p.x, p.y);
    if (out.showCombo) post(Msg::ShowComboMsg, popupDict(out.combo, out.comboPosition, gridHeight_, gridScale_));
    for (const ComboScore::ScorePopup& s : out.scores) {
        eng::Dictionary* d = eng::Dictionary::create();
        d->setObject(eng::Integer::create(s.score), "score");
        d->setObject(eng::String::create(s.position), "position");
        d->setObject(eng::Float::create(gridHeight_), "height");
        d->setObject(eng::Float::create(gridScale_), "scale");
        d->setObject(eng::Integer::create(s.comboCount), "comboCount");
        post(Msg::ShowScoreMsg, d);
    }
}

void GameUILayer::waitRefreshItemsMsg(eng::Ref*) { refreshCounts(); }

// The number reads as a "running" flag: 0 pauses this layer's schedule and actions, any other
// value resumes them.
void GameUILayer::waitPauseOrResumeMsg(eng::Integer* pause) {
    if (eng::toInt(pause) == 0)
        pauseSchedulerAndActions();
    else
        resumeSchedulerAndActions();
}

// Hiding the armature disarms the bomb, after which useItems lets the next one be armed.
void GameUILayer::waitUseBombItemsMsg(eng::Ref*) {
    if (bombArmed_ && bombArmed_->isVisible()) bombArmed_->setVisible(false);
}

// Counterpart of useItems, which switches the combo sound off when Fire is used.
void GameUILayer::waitIsPlayComboSoundEffectMsg(eng::Bool* allowed) {
    combo_.setComboSoundAllowed(eng::toBool(allowed));
}

// Acts as the pause button, but only when that button could be pressed itself: not after the end,
// not while its touch is off, and not with a dialog on stage. The button sound is posted by hand
// because no button is involved.
void GameUILayer::keyBackClicked() {
    if (gameStatus_ == idOf(GameStatus::Ended) || !pause_ || !pause_->isTouchEnabled() || BaseDialogLayer::anyOnStage()) return;
    post(Msg::BASE_BUTTON_SOUND_EFFECT);
    post(Msg::GameStatusMsg, eng::Integer::create(idOf(GameStatus::PauseAsked)));
}

// ID 0 is the pause button and the range from Find to Bomb belongs to the items; other IDs do
// nothing.
void GameUILayer::pressBtn(BaseButton* button) {
    const int id = button->getID();
    if (id == 0) {
        if (gameStatus_ != idOf(GameStatus::Ended)) post(Msg::GameStatusMsg, eng::Integer::create(idOf(GameStatus::PauseAsked)));
        return;
    }
    if (id >= idOf(ItemID::Find) && id <= idOf(ItemID::Bomb)) useItems(static_cast<ItemID>(id));
}

int GameUILayer::getItemPrice(const std::string& name) const {
    return ItemRules::getItemsPriceByName(GlobalData::Instance()->getConfigValue(), name);
}

void GameUILayer::openPurchase(const std::string& item) {
    Dialogs::open(DialogID::ItemBuy, {.parent = this, .z = kZDialog, .name = item});
}

// Spends one item, or opens the purchase dialog when the count is below 1. The count is read from
// a local copy of the save, and the change is written through SaveChanges.
void GameUILayer::useItems(ItemID item) {
    const int id = idOf(item);
    if (id < idOf(ItemID::Find) || id > idOf(ItemID::Bomb)) return;
    GlobalData* data = GlobalData::Instance();
    Json::Value save = data->getDataJsonValue();
    const char* name = kItemNames[id - idOf(ItemID::Find)];
    Json::Value& items = objectAt(save, Key::items);
    const int count = JsonRead::intOf(JsonRead::member(items, name));
    bool used = false;
    if (count < 1) {
        openPurchase(name);
    } else if (item == ItemID::Bomb) {
        // An already armed bomb leaves used false, so a second press costs nothing. The item is
        // paid for when it is armed, not when it goes off.
        if (bombArmed_ && !bombArmed_->isVisible()) {
            bombArmed_->setVisible(true);
            used = true;
        }
    } else {
        if (item == ItemID::Fire) combo_.setComboSoundAllowed(false);
        GameSound::playEffect(item == ItemID::Find   ? "sound/find.mp3"
                              : item == ItemID::Fire ? "sound/fire.mp3"
                                                     : "sound/refresh.mp3");
        used = true;
    }
    if (used) {
        post(Msg::PropsMsg, eng::Integer::create(id));
        SaveChanges::apply(ItemRules::use(save, name));
    }
    // The items tutorial hears about each press, even one that used nothing or opened the purchase
    // dialog, until its guide is recorded as done in the save.
    if (!tenLevel_ && level_ == idOf(TutorialLevel::Items) &&
        !TutorialRules::isUseItemsGuide(data->saveDocument(), RunState::current().tenLevel))
        post(Msg::TouchItemsBtnMsg, eng::Integer::create(id));
}

// Starts the buffs chosen for this run: slot 0 is extra time, 1 and 2 post their messages after
// short delays. The choices are cleared at the end, so a later check won't apply them again.
void GameUILayer::checkBuff(float) {
    if (RunState::current().getBuffSelected(0) == 1) {
        addTimeBar_->setPercentage(0);
        if (addTime_) {
            addTime_->setVisible(true);
            addTime_->getAnimation()->play("ani_addtime_0");
        }
        // Must be set before the animation can complete, or addTimeMovement would restart the
        // level clock while the buff is still running.
        buffAddTimeRunning_ = true;
        addTimeBar_->runAction(eng::Sequence::create(eng::ProgressFromTo::create(0.5f, 0.f, 100.f),
                                                     eng::CallFunc::create(this, &GameUILayer::buffAddTimeCallBack)));
        unschedule(&GameUILayer::scheduGameTime);
    }
    if (RunState::current().getBuffSelected(1) == 1) scheduleOnce(&GameUILayer::delayPostBuffOvixMsg, 0.5f);
    if (RunState::current().getBuffSelected(2) == 1) scheduleOnce(&GameUILayer::delayPostBuffEasyMsg, 0.1f);
    RunState::current().clearBuffSelected();
}

void GameUILayer::delayPostBuffOvixMsg(float) {
    GameSound::playEffect("sound/buff_ovix.mp3");
    post(Msg::BuffOvixMsg);
}

void GameUILayer::delayPostBuffEasyMsg(float) {
    GameSound::playEffect("sound/buff_easy.mp3");
    post(Msg::BuffEasyMsg);
}

// Runs once the extra bar has filled in half a second; only then does its countdown begin.
void GameUILayer::buffAddTimeCallBack() {
    GameSound::playEffect("sound/buff_addTime.mp3");
    schedule(&GameUILayer::scheduBuffAddTime);
}

// Drains the extra bar over 600 ticks while the label counts down from 10: at n = 150 the bar is
// at 75 percent and the label shows 8. From n = 600 the bar is empty and 0 stays up for one more
// second; at n = 660 the countdown stops and the level clock takes over.
void GameUILayer::scheduBuffAddTime(float) {
    const int n = buffTicks_;
    addTimeBar_->setPercentage(std::clamp(static_cast<float>(kBuffTicks - n) / kBuffTicks, 0.f, 1.f) * 100.f);
    ++buffTicks_;
    if (n / 60 < 11) {
        showTime(10 - n / 60);
        return;
    }
    unschedule(&GameUILayer::scheduBuffAddTime);
    if (!ended_) schedule(&GameUILayer::scheduGameTime);
    buffAddTimeRunning_ = false;
    showTime(0);
}

// The level clock and the buff countdown share this label. The level clock is off the schedule
// during the buff, otherwise each would overwrite the other's number.
void GameUILayer::showTime(int seconds) {
    timeLabel_->setString(std::to_string(seconds));
    // Three digits (levels of 100 s and more) shrink to stay on the clock's disc.
    eng::LabelFit::shrinkToFit(timeLabel_, kClockDiscWidth);
}

Json::Value GameUILayer::stateJson() const {
    Json::Value v(Json::objectValue);
    v["number"] = level_;
    v["tenLevel"] = tenLevel_;
    v["ticks"] = clock_.ticks();
    v["timeLeft"] = std::max(clock_.remainingSeconds(), 0);
    v["score"] = combo_.totalScore();
    v["combo"] = combo_.combo();
    v["tenComboTimes"] = combo_.tenComboTimes();
    v["status"] = gameStatus_;
    // Null until a result layer is found. That layer is looked for among the children of this
    // layer's parent, so it must sit beside this one to be reported.
    v["resultStar"] = Json::Value();
    if (eng::Node* page = getParent()) {
        for (eng::Node* child : page->getChildren())
            if (auto* result = dynamic_cast<GameOverLayer*>(child)) v["resultStar"] = result->getStar();
    }
    return v;
}
