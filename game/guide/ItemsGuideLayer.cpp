/*
 * Runs a scripted tour of the four board item buttons as a state machine on RunState's guideStep,
 * which climbs from 0 to 9. Two timers lend the items and open the first speech; after that
 * notifications drive the tour, and each handler changes the speech, the holes and the allowed
 * tags and moves the step on. A step message that arrives at a step not expecting it is ignored.
 * Holes are built by functions handed to setHoles, which run again on a layout change and so
 * measure the controls afresh. initGrid has to be called before the first speech, since its
 * placement already uses grid_.
 */
#include "game/guide/ItemsGuideLayer.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/core/ScreenProbe.h"
#include "game/rules/guide/TutorialRules.h"
#include "game/ui/SaveChanges.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/data/GlobalData.h"
#include "game/core/JsonRead.h"
#include "game/guide/NewPlayerDialogBox.h"
#include "game/ui/PointStr.h"
#include "game/core/RunState.h"

namespace {
// Tags start at 1 because tag 0 marks a hole that only lights. The first two belong to the tiles
// of the hint's pair; kTagTarget is shared by the button holes and the board hole, so allowing it
// admits whichever of them is cut at the time.
constexpr int kTagFirst = 1;
constexpr int kTagSecond = 2;
constexpr int kTagTarget = 3;
constexpr float kTextOffset = 120.f;
// Goes to both lendItems and finishItemsTour, so the two work on the same four items. The pictures
// in showEffectItems are a separate list that has to be kept in step with this one.
const char* const kItems[4] = {"find", "fire", "refresh", "bomb"};
constexpr char kHud[] = "GameUILayer";

eng::Rect padded(const eng::Rect& r, float by) {
    return {r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by};
}
}  // namespace

bool ItemsGuideLayer::init() {
    // The board stays bright: the overlay only carries the touch holes.
    if (!initGuide(kPriority, 0)) return false;
    RunState::current().guideStep = 0;
    // The items are lent long before the first speech at kStartDelay, so they are in the save by
    // the time the tour asks for a button to be pressed.
    scheduleOnce(&ItemsGuideLayer::initData, 0.1f);
    scheduleOnce(&ItemsGuideLayer::startGuide, kStartDelay);
    return true;
}

void ItemsGuideLayer::onEnter() {
    GuideLayer::onEnter();
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, &ItemsGuideLayer::waitNewPlayerGuideStepMsg, Msg::NewPlayerGuideStepMsg);
    nc->addObserver(this, &ItemsGuideLayer::waitTouchItemsBtnMsg, Msg::TouchItemsBtnMsg);
    nc->addObserver(this, &ItemsGuideLayer::waitItemsGuideIsLinkMsg, Msg::ItemsGuideIsLinkMsg);
    nc->addObserver(this, &ItemsGuideLayer::waitTouchPositionMsg, Msg::TouchPositionMsg);
    // This can come at any step. Removal leads to onExit, which drops the observers, and the tour
    // is not marked finished unless showEffectItems has already run.
    nc->addObserver(this, [this](eng::Ref*) { removeFromParent(); }, Msg::GameOverMsg);
}

void ItemsGuideLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    GuideLayer::onExit();
}

std::optional<eng::Vec2> ItemsGuideLayer::botTarget() const {
    const int step = RunState::current().guideStep;
    // On the board hole the bomb wants a tile, not the middle of the board.
    if (step == 8 && isAllowed(kTagTarget)) {
        if (auto pair = ScreenProbe::linkablePair()) return pair->first;
    }
    // The tour's reward is taken, which hands the board back.
    if (step == 9) {
        if (auto ok = controlBox("ShowItemsGiftLayer", 0)) return eng::Vec2(ok->getMidX(), ok->getMidY());
    }
    return GuideLayer::botTarget();
}

std::string ItemsGuideLayer::getText(const std::string& key) const {
    return text(configDict("itemsGuideText"), key + "CH");
}

void ItemsGuideLayer::playSound() {
    // sounds_ starts at 7 and next() runs once for each of the texts 2 to 8, so the tour plays
    // np_sound_7 to np_sound_13. The first speech uses speak() with np_sound_0 and leaves the
    // counter alone.
    if (sounds_ <= 13) GameSound::playEffect("sound/np_sound_" + std::to_string(sounds_) + ".mp3");
    ++sounds_;
}

void ItemsGuideLayer::initData(float) {
    SaveChanges::apply(TutorialRules::lendItems(GlobalData::Instance()->getDataJsonValue(),
                                                std::vector<std::string>(std::begin(kItems), std::end(kItems))));
}

void ItemsGuideLayer::startGuide(float) {
    showOverlay(true);
    speech(kPriority);
    speak("1");
    setHoles([this] { showItemBarHole(); });
    GameSound::playEffect("sound/np_sound_0.mp3");
    // Until the step is 1, waitNewPlayerGuideStepMsg ignores a tap on the speech box.
    RunState::current().guideStep = 1;
}

void ItemsGuideLayer::showItemBarHole() { addHole(itemBar()); }

eng::Rect ItemsGuideLayer::itemBar() const {
    // The four buttons as they stand, with a margin; the fixed layout when they cannot be found.
    eng::Rect bar;
    // Grows one rectangle over the buttons found; a width of 0 means none so far. Boxes spanning x
    // 100 to 190 and 200 to 290 merge into 100 to 290, and the margin of 5 makes that 95 to 295.
    // Missing buttons are skipped, so the fixed layout serves only when none of the four is found.
    for (int id = 1; id <= 4; ++id) {
        auto box = controlBox(kHud, id);
        if (!box) continue;
        if (bar.size.width <= 0) {
            bar = *box;
            continue;
        }
        const float x0 = std::min(bar.getMinX(), box->getMinX()), y0 = std::min(bar.getMinY(), box->getMinY());
        const float x1 = std::max(bar.getMaxX(), box->getMaxX()), y1 = std::max(bar.getMaxY(), box->getMaxY());
        bar = eng::Rect(x0, y0, x1 - x0, y1 - y0);
    }
    if (bar.size.width <= 0) {
        const eng::Vec2 c = visibleCentre(), o = visibleOrigin();
        bar = eng::Rect(c.x + 50 - 250, o.y + 115, 500, 110);
    } else {
        bar = padded(bar, 5);
    }
    return bar;
}

// Measures from the centre of cell (0, 0), leaving out the outermost row and column on each side,
// with a margin of 10. With cells of 60, 10 columns and that centre at x 40, the left edge is 40 +
// 30 - 10 = 60 and the width 8 * 60 + 20 = 500. Rows run downwards, so the top is found first and
// the origin lies one height below it.
eng::Rect ItemsGuideLayer::boardBox() const {
    const float w = grid_.getPerGridWidth(), h = grid_.getPerGridHeight();
    eng::Vec2 o = grid_.GetOriginGcp();
    if (auto p = ScreenProbe::cellCentre(0, 0)) o = *p;
    const float width = w * static_cast<float>(grid_.getXMaxGp() - 2) + 20;
    const float height = h * static_cast<float>(grid_.getYMaxGp() - 2) + 20;
    const float left = o.x + w / 2 - 10, top = o.y - h / 2 + 10;
    return {left, top - height, width, height};
}

void ItemsGuideLayer::showButtonHole(ItemID item) {
    const int id = idOf(item);
    eng::Rect hole;
    if (auto box = controlBox(kHud, id)) {
        // The hole is a square on the longer side plus 10: a button of 90 by 80 gets 100 by 100
        // about its own centre.
        const float side = std::max(box->size.width, box->size.height) + 10;
        hole = eng::Rect(box->getMidX() - side / 2, box->getMidY() - side / 2, side, side);
    } else {
        static const float kX[4] = {-145, -25, 90, 205};
        const eng::Vec2 c = visibleCentre(), o = visibleOrigin();
        // The clamp keeps the index within the four entries of kX. Bomb, three after Find, takes
        // the last one: a square of 110 centred 205 to the right of the middle.
        hole = eng::Rect(c.x + kX[std::clamp(id, idOf(ItemID::Find), idOf(ItemID::Bomb)) - idOf(ItemID::Find)] - 55, o.y + 150 - 55, 110, 110);
    }
    addHole(hole, kTagTarget);
    // Part of the hole builder, so a layout change allows the target again as well as placing the
    // hole and finger anew.
    setAllowed(kTagTarget, true);
    showFinger(eng::Vec2(hole.getMidX() - 15, hole.getMidY() + 30));
}

void ItemsGuideLayer::showBoardHole() {
    addHole(boardBox(), kTagTarget, 0, false);
    setAllowed(kTagTarget, true);
}

eng::Rect ItemsGuideLayer::cellRect(const std::string& key) const {
    const eng::Vec2 cell = PointStr::stringToPosition(key);
    eng::Vec2 at = grid_.GpToGCP(cell);
    // The tile's place on the screen wins; the grid's own arithmetic serves only when the probe
    // has no answer.
    if (auto p = ScreenProbe::cellCentre(static_cast<int>(cell.x), static_cast<int>(cell.y))) at = *p;
    const float w = grid_.getPerGridWidth(), h = grid_.getPerGridHeight();
    return {at.x - w / 2, at.y - h / 2, w, h};
}

void ItemsGuideLayer::next(const std::string& textKey) {
    speak(textKey);
    playSound();
}

void ItemsGuideLayer::speak(const std::string& textKey) {
    // Every speech is about the item buttons and what they do to the tiles: clear of both.
    sayBeside(NewPlayerDialogBox::kIn, getText(textKey), kTextOffset, merged(boardBox(), itemBar()));
}

void ItemsGuideLayer::waitNewPlayerGuideStepMsg(eng::Ref*) {
    // Each later speech makes the box tappable again, so this message also comes at other steps.
    // Without the check such a tap would throw the tour back to step 2.
    if (RunState::current().guideStep != 1) return;
    next("2");
    setHoles([this] { showButtonHole(ItemID::Find); });
    RunState::current().guideStep = 2;
}

void ItemsGuideLayer::waitItemsGuideIsLinkMsg(eng::Ref* cells) {
    auto* list = dynamic_cast<eng::Array*>(cells);
    // Taken only at step 2, so the pair has to arrive before the hint button's message moves the
    // step to 3. A null or another kind of object fails the cast and is dropped, like a list with
    // fewer than two keys.
    if (RunState::current().guideStep != 2 || !list || list->count() < 2) return;
    const std::string a = list->stringAt(0), b = list->stringAt(1);
    setAllowed(kTagFirst, true);
    // The keys are captured by value because this function can run again after the message's list
    // is gone.
    setHoles([this, a, b] {
        const eng::Rect first = cellRect(a), second = cellRect(b);
        addHole(first, kTagFirst, 0, false);
        addHole(second, kTagSecond, 0, false);
        // A rebuild must point at the tile still due: the second becomes allowed once the first
        // has been touched.
        const eng::Rect& due = isAllowed(kTagSecond) ? second : first;
        showFinger(eng::Vec2(due.getMidX(), due.getMidY()));
    });
}

void ItemsGuideLayer::waitTouchItemsBtnMsg(eng::Ref*) {
    // The message's argument is unused: the step alone stands for the button pressed, which relies
    // on one button being allowed at a time. Steps 3 and 4 wait for tile touches in
    // waitTouchPositionMsg instead.
    switch (RunState::current().guideStep) {
        case 2:
            setAllowed(kTagTarget, false);
            next("3");
            RunState::current().guideStep = 3;
            break;
        case 5:
            next("5");
            setHoles([this] { showButtonHole(ItemID::Refresh); });
            RunState::current().guideStep = 6;
            break;
        case 6:
            next("6");
            setHoles([this] { showButtonHole(ItemID::Bomb); });
            RunState::current().guideStep = 7;
            break;
        case 7:
            next("7");
            hideFinger();
            setHoles([this] { showBoardHole(); });
            RunState::current().guideStep = 8;
            break;
        default: break;
    }
}

void ItemsGuideLayer::waitTouchPositionMsg(eng::Ref*) {
    switch (RunState::current().guideStep) {
        case 3: {
            setAllowed(kTagFirst, false);
            setAllowed(kTagSecond, true);
            const eng::Rect second = holeRect(kTagSecond);
            showFinger(eng::Vec2(second.getMidX(), second.getMidY()));
            RunState::current().guideStep = 4;
            break;
        }
        case 4:
            clearHoles();
            // Withdraws both tile tags. showButtonHole then allows kTagTarget again, which was
            // shut off when the hint button was pressed.
            clearAllowed();
            hideFinger();
            next("4");
            setHoles([this] { showButtonHole(ItemID::Fire); });
            RunState::current().guideStep = 5;
            break;
        case 8:
            clearHoles();
            next("8");
            // The tile tags were cleared at step 4, so this leaves no tag allowed while the reveal
            // is awaited.
            setAllowed(kTagTarget, false);
            scheduleOnce(&ItemsGuideLayer::showEffectItems, 1.f);
            RunState::current().guideStep = 9;
            break;
        default: break;
    }
}

void ItemsGuideLayer::showEffectItems(float) {
    eng::Array* list = eng::Array::create();
    for (const char* img : {"common/find.png", "common/bomb.png", "common/fire.png", "common/refresh.png"}) {
        eng::Dictionary* entry = eng::Dictionary::create();
        entry->setObject(eng::Integer::create(1), "count");
        entry->setObject(eng::String::create(img), "img");
        list->addObject(entry);
    }
    if (ShowItemsGiftLayer* reveal = ShowItemsGiftLayer::create()) {
        // Closing the reveal ends the tutorial, handing the board back to the player.
        reveal->showReward(list, this, true);
        addChild(reveal, 10);
    }
    // Outside the check above, so the tour is recorded as finished even when no reveal could be
    // created.
    saveData();
}

void ItemsGuideLayer::saveData() {
    SaveChanges::apply(TutorialRules::finishItemsTour(GlobalData::Instance()->getDataJsonValue(),
                                                      std::vector<std::string>(std::begin(kItems), std::end(kItems))));
}
