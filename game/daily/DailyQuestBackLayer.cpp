/*
 * Keeps the saved quest data in step with the clock and with what the player does. Notifications
 * drive it: some open or close a stretch of play time, and the loading message brings the whole
 * quest state up to date. QuestRules works out each change and SaveChanges::apply takes it from
 * there, so the only state held here is the start of the stretch not yet saved.
 */
#include "game/daily/DailyQuestBackLayer.h"

#include "engine/base/Clock.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "game/core/MsgNames.h"
#include "game/rules/daily/QuestRules.h"
#include "game/data/Data.h"
#include "game/data/GlobalData.h"
#include "game/ui/SaveChanges.h"

namespace {
}  // namespace

bool DailyQuestBackLayer::init() {
    if (!eng::Layer::init()) return false;
    InitDailyQuest();
    startTime_ = eng::Clock::now();
    return true;
}

void DailyQuestBackLayer::InitDailyQuest() {
    const Json::Value& pool = GlobalData::Instance()->getConfigValue()["DailyQuest"];
    // The day is given as its local midnight, so calls made at different hours of one day pass the
    // same value.
    SaveChanges::apply(QuestRules::newDay(GlobalData::Instance()->getDataJsonValue(), pool,
                                          eng::Clock::localMidnight(eng::Clock::now())));
}

void DailyQuestBackLayer::checkDailyQuest() {
    SaveChanges::apply(QuestRules::markFinished(GlobalData::Instance()->getDataJsonValue(),
                                                GlobalData::Instance()->getConfigValue()["DailyQuest"]));
}

int DailyQuestBackLayer::getDailyQuest_dataData(const std::string& name) {
    const Json::Value& v = GlobalData::Instance()->saveDocument()["DailyQuest"]["DailyQuest_data"][name];
    // A missing or non-numeric counter reads as 0.
    return v.isIntegral() ? static_cast<int>(v.asLargestInt()) : 0;
}

void DailyQuestBackLayer::saveGameTime() {
    const int64_t now = eng::Clock::now();
    const int64_t elapsed = now - startTime_;
    // A clock that stands still or was set back adds nothing and leaves the start where it is.
    if (elapsed < 1) return;
    SaveChanges::apply(QuestRules::addPlayTime(GlobalData::Instance()->getDataJsonValue(), static_cast<int>(elapsed)));
    // Moving the start keeps seconds from counting twice: from 1000 to 1045 adds 45, and a second
    // call at 1045 adds nothing.
    startTime_ = now;
}

void DailyQuestBackLayer::onEnter() {
    eng::Layer::onEnter();
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, [this](eng::Ref*) { saveGameTime(); }, Msg::EnterBackgroundMsg);
    // The time in the background is dropped by starting a new stretch here.
    nc->addObserver(this, [this](eng::Ref*) { startTime_ = eng::Clock::now(); }, Msg::EnterForegroundMsg);
    nc->addObserver(this,
                    [this](eng::Ref* opened) {
                        // The message carries a flag: true closes the stretch when the pause
                        // opens, false starts a new one.
                        if (eng::toBool(opened))
                            saveGameTime();
                        else
                            startTime_ = eng::Clock::now();
                    },
                    Msg::PauseLayerMsg);
    nc->addObserver(this,
                    [this](eng::Ref*) {
                        // The order matters: the seconds played are in the save, and the day's set
                        // is in place, before finished quests are looked for.
                        saveGameTime();
                        InitDailyQuest();
                        checkDailyQuest();
                    },
                    Msg::LoadingLayerMsg);
}

void DailyQuestBackLayer::onExit() {
    // The handlers hold a bare pointer to this layer, so they must go before it does.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    eng::Layer::onExit();
}
