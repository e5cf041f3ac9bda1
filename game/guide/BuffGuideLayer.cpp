/*
 * Leads the player through pressing one buff button, with the progress kept in the shared
 * guideStep: 0 after init, 1 during the first speech, 2 once the button may be pressed, 3 when it
 * was. showInfo has to be called after creation, since it stores the name and schedules the start.
 * From there two notifications drive the steps, and each handler ignores its message unless the
 * step before it is the current one.
 */
#include "game/guide/BuffGuideLayer.h"

#include "engine/events/NotificationCenter.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/data/GlobalData.h"
#include "game/core/JsonRead.h"
#include "game/guide/NewPlayerDialogBox.h"
#include "game/rules/guide/TutorialRules.h"
#include "game/ui/SaveChanges.h"
#include "game/core/RunState.h"

namespace {
// The order matters: a name's index gives the button's place, and index + 1 is the id used to find
// its control.
const char* const kBuffs[3] = {"buff_addTime", "buff_ovix", "buff_easy"};
constexpr float kTextOffset = 350.f;
}  // namespace

bool BuffGuideLayer::init() {
    if (!initGuide(kPriority, 150)) return false;
    RunState::current().guideStep = 0;
    return true;
}

void BuffGuideLayer::onEnter() {
    GuideLayer::onEnter();
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, &BuffGuideLayer::waitNewPlayerGuideStepMsg, Msg::NewPlayerGuideStepMsg);
    nc->addObserver(this, &BuffGuideLayer::waitBuffBtnMsg, Msg::BuffBtnMsg);
}

void BuffGuideLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    GuideLayer::onExit();
}

int BuffGuideLayer::buffIndex(const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (name == kBuffs[i]) return i;
    return -1;
}

void BuffGuideLayer::showInfo(const std::string& name) {
    name_ = name;
    initData();
    eng::Dictionary* all = configDict("buffGuideText");
    // Without the config entry texts_ stays null and the speeches come out empty.
    texts_ = all ? all->dictForKey(name) : nullptr;
    scheduleOnce(&BuffGuideLayer::startGuide, 0.8f);
}

std::string BuffGuideLayer::getText(const std::string& key) const { return text(texts_.get(), key); }

void BuffGuideLayer::initData() {
    // The player tries the buff on the house: one is given when none is owned.
    SaveChanges::apply(TutorialRules::lendBuff(GlobalData::Instance()->getDataJsonValue(), name_));
}

void BuffGuideLayer::startGuide(float) {
    showOverlay(true);
    speech(kBoxPriority);
    GameSound::playEffect("sound/np_sound_0.mp3");
    // This builder runs now and again after a layout change, so it reads the step afresh and puts
    // the finger back only in step 2.
    setHoles([this] {
        const eng::Vec2 c = visibleCentre(), o = visibleOrigin();
        const int index = buffIndex(name_);
        // Fallback for a button that is not found: index 0 lies 132 left of the centre, 1 on it, 2
        // the same distance right. An unknown name uses the middle.
        eng::Rect hole(c.x + 132.f * static_cast<float>(index < 0 ? 0 : index - 1) - 40, o.y + 227, 80, 80);
        if (auto box = controlBox("StartLayer", index + 1)) hole = *box;
        addHole(hole, kHole);
        if (RunState::current().guideStep == 2) showFinger(eng::Vec2(hole.getMidX() - 20, hole.getMinY() + 20));
    });
    // Needs the hole added above, because the speech box is placed clear of its rectangle.
    sayBeside(NewPlayerDialogBox::kIn, getText("1"), kTextOffset, holeRect(kHole));
    RunState::current().guideStep = 1;
}

void BuffGuideLayer::waitNewPlayerGuideStepMsg(eng::Ref*) {
    if (RunState::current().guideStep != 1) return;
    RunState::current().guideStep = 2;
    const eng::Rect hole = holeRect(kHole);
    sayBeside(NewPlayerDialogBox::kIn, getText("2"), kTextOffset, hole);
    showFinger(eng::Vec2(hole.getMidX() - 20, hole.getMinY() + 20));
    // Until here the layer swallowed touches on the button too; now they reach it.
    setAllowed(kHole, true);
    playRandomSound();
}

void BuffGuideLayer::waitBuffBtnMsg(eng::Ref*) {
    if (RunState::current().guideStep != 2) return;
    RunState::current().guideStep = 3;
    // Closed at once, so a second press during the 0.2 seconds before removal is swallowed.
    setAllowed(kHole, false);
    hideFinger();
    GameSound::playEffect("sound/np_sound_1.mp3");
    saveData();
    scheduleOnce([this](float) { removeFromParent(); }, "leave", 0.2f);
}

void BuffGuideLayer::saveData() {
    SaveChanges::apply(TutorialRules::mark(GlobalData::Instance()->getDataJsonValue(), name_, 1));
}
