#include "game/guide/TenLvGuideLayer.h"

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

TenLvGuideLayer::~TenLvGuideLayer() = default;

bool TenLvGuideLayer::init() {
    return initSpotlight("TenLvGuideText");
}

void TenLvGuideLayer::onEnter() {
    SpotlightGuideLayer::onEnter();
    // The map lets the player into the challenge while the tutorial leading there is on the screen.
    RunState::current().tenLvGuideOpen = true;
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, &TenLvGuideLayer::waitNewPlayerGuideStepMsg, Msg::NewPlayerGuideStepMsg);
    nc->addObserver(this, &TenLvGuideLayer::waitTenLvGuideBtnMsg, Msg::TenLvGuideBtnMsg);
}

void TenLvGuideLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    RunState::current().tenLvGuideOpen = false;
    SpotlightGuideLayer::onExit();
}

void TenLvGuideLayer::startGuide(float) {
    if (leaveOffTheMap(3)) return;
    begin();
}

void TenLvGuideLayer::begin() {
    showOverlay(true);
    speech(kBoxPriority);
    say(NewPlayerDialogBox::kIn, getText("1CH"), 100);
    aimNowhere();  // nothing is lit until the first tap
    GameSound::playEffect("sound/np_sound_0.mp3");
    RunState::current().guideStep = 1;
}

bool TenLvGuideLayer::isTourDue() {
    GlobalData* data = GlobalData::Instance();
    return RunState::current().guideTenLv || TutorialRules::tenLevelTourDue(data->saveDocument());
}

void TenLvGuideLayer::continueGuide(std::function<eng::Rect()> plateOf) {
    cancelStart();
    // A page without its closing-time plate has nothing to explain yet: the tour waits for the
    // next visit rather than lighting an empty spot.
    if (!isTourDue() || (plateOf && plateOf().size.width <= 0)) {
        removeFromParent();
        return;
    }
    begin();
    RunState::current().guideStep = 6;
    // Over the closing-time plate of the ten-level page.
    aimAt(
        [plateOf] {
            const eng::Rect plate = plateOf ? plateOf() : eng::Rect();
            if (plate.size.width > 0)
                return eng::Rect(plate.origin.x - 6, plate.origin.y - 6, plate.size.width + 12, plate.size.height + 12);
            const eng::Vec2 o = visibleOrigin();
            const eng::Size v = visibleSize();
            return eng::Rect(o.x + v.width - 20 - 300, o.y + 117, 300, 35);
        },
        false);
    sayBeside(NewPlayerDialogBox::kNow, getText("3CH"), 0, spotlight());
}

void TenLvGuideLayer::waitNewPlayerGuideStepMsg(eng::Ref*) {
    const int step = RunState::current().guideStep;
    if (step == 1) {
        RunState::current().guideStep = 2;
        say(NewPlayerDialogBox::kAway, "", 0);
        aim(pressable("StartLayer", 10), eng::Vec2(-20, 20));
        playRandomSound();
    } else if (step == 6) {
        scheduRelease();
        saveData();
    }
}

void TenLvGuideLayer::waitTenLvGuideBtnMsg(eng::Ref* value) {
    const int s = eng::toInt(value);
    switch (s) {
        case 3:
            RunState::current().guideStep = 3;
            aim(mapButton(3), eng::Vec2(0, 30));
            playRandomSound();
            break;
        case 4:
            RunState::current().guideStep = 4;
            aim(pressable("TenLvPrepareLayer", 1), eng::Vec2(-20, 30));
            sayBeside(NewPlayerDialogBox::kIn, getText("2CH"), 300, spotlight());
            playRandomSound();
            break;
        case 5:
            RunState::current().guideStep = 5;
            say(NewPlayerDialogBox::kAway, "", 0);
            scheduleOnce(&TenLvGuideLayer::scheduRelease, 0);
            // The ten-level page picks the tour up after the page change.
            RunState::current().guideTenLv = true;
            saveReached();
            break;
        default: eng::log("D:%d", s); break;
    }
}

void TenLvGuideLayer::saveReached() {
    // The player has reached the challenge: it is open for good from here on, whatever quits
    // follow, and the tour's last part is still due on the ten-level page.
    SaveChanges::apply(TutorialRules::reachTenLevel(GlobalData::Instance()->getDataJsonValue()));
}

void TenLvGuideLayer::saveData() {
    GlobalData* data = GlobalData::Instance();
    RunState::current().guideTenLv = false;
    SaveChanges::apply(TutorialRules::finishTenLevelTour(data->getDataJsonValue()));
}
