/*
 * Leads the player from the start dialog to the wheel by aiming a spotlight at one control after
 * another. The first move follows a tap on the speech box; the later ones follow
 * LuckySpinGuideBtnMsg, whose number names the stage reached: 3 for the map, 4 for the wheel, 5
 * for the end. Progress is kept in RunState's guideStep, and the save is marked only at the end.
 */
#include "game/guide/LuckySpinGuideLayer.h"

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/data/GlobalData.h"
#include "game/guide/NewPlayerDialogBox.h"
#include "game/rules/guide/TutorialRules.h"
#include "game/ui/SaveChanges.h"
#include "game/core/RunState.h"

LuckySpinGuideLayer::~LuckySpinGuideLayer() = default;

bool LuckySpinGuideLayer::init() {
    return initSpotlight("luckySpinGuideText");
}

void LuckySpinGuideLayer::onEnter() {
    SpotlightGuideLayer::onEnter();
    // The map lets the player into the wheel while the tutorial leading there is on the screen.
    RunState::current().luckySpinGuideOpen = true;
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, &LuckySpinGuideLayer::waitNewPlayerGuideStepMsg, Msg::NewPlayerGuideStepMsg);
    nc->addObserver(this, &LuckySpinGuideLayer::waitLuckySpinGuideBtnMsg, Msg::LuckySpinGuideBtnMsg);
}

void LuckySpinGuideLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    // Dropped here so that the flag falls with the layer, however it comes to leave the stage.
    RunState::current().luckySpinGuideOpen = false;
    SpotlightGuideLayer::onExit();
}

void LuckySpinGuideLayer::startGuide(float) {
    if (leaveOffTheMap(5)) return;
    showOverlay(true);
    speech(kBoxPriority);
    // Lights the start dialog's start button while the speech is read; nothing passes yet.
    aim(pressable("StartLayer", 11), {}, false, false);
    // Placed after aim, because the box has to keep clear of the spot just lit.
    sayBeside(NewPlayerDialogBox::kIn, getText("1CH"), 200, spotlight());
    GameSound::playEffect("sound/np_sound_0.mp3");
    RunState::current().guideStep = 1;
}

void LuckySpinGuideLayer::waitNewPlayerGuideStepMsg(eng::Ref*) {
    if (RunState::current().guideStep != 1) return;
    // Moved on at once, so a second tap message fails the check above.
    RunState::current().guideStep = 2;
    say(NewPlayerDialogBox::kAway, "", 0);
    // The start dialog's close button: the way to the map.
    aim(pressable("StartLayer", 10), eng::Vec2(-20, 20));
    playRandomSound();
}

void LuckySpinGuideLayer::waitLuckySpinGuideBtnMsg(eng::Ref* value) {
    const int s = eng::toInt(value);
    eng::log("A:%d", RunState::current().guideStep);
    // The number sets the stage whatever guideStep was before, so the order rests on the senders.
    switch (s) {
        case 3:
            RunState::current().guideStep = 3;
            aim(mapButton(5), eng::Vec2(0, 30));
            playRandomSound();
            break;
        case 4:
            RunState::current().guideStep = 4;
            aim(pressable("LuckySpinLayer", 1), eng::Vec2(-20, 30));
            sayBeside(NewPlayerDialogBox::kIn, getText("2CH"), 200, spotlight());
            playRandomSound();
            break;
        case 5:
            RunState::current().guideStep = 0;
            say(NewPlayerDialogBox::kAway, "", 0);
            // With a delay of zero this still runs from the scheduler, after the handler has
            // returned and saveData is done.
            scheduleOnce(&LuckySpinGuideLayer::scheduRelease, 0);
            saveData();
            break;
        default: eng::log("D:%d", s); break;
    }
}

// Called only for message 5, so a guide left earlier stays unmarked.
void LuckySpinGuideLayer::saveData() {
    SaveChanges::apply(TutorialRules::mark(GlobalData::Instance()->getDataJsonValue(), "luckSpinGude", 2));
}
