#include "game/daily/DailyQuestBackLayer.h"

#include "engine/base/Clock.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "game/core/MsgNames.h"
#include "game/rules/daily/QuestRules.h"
#include "game/data/Data.h"
#include "game/data/GlobalData.h"

namespace {
}  // namespace

bool DailyQuestBackLayer::init() {
    if (!eng::Layer::init()) return false;
    InitDailyQuest();
    startTime_ = eng::Clock::now();
    return true;
}

void DailyQuestBackLayer::InitDailyQuest() {
    Json::Value save = GlobalData::Instance()->getDataJsonValue();
    if (!save.isObject()) return;
    const Json::Value& pool = GlobalData::Instance()->getConfigValue()["DailyQuest"];
    if (QuestRules::initDailyQuest(save, pool, eng::Clock::localMidnight(eng::Clock::now()))) GlobalData::Instance()->storeSave(save);
}

void DailyQuestBackLayer::checkDailyQuest() {
    Json::Value save = GlobalData::Instance()->getDataJsonValue();
    if (!save.isObject()) return;
    if (QuestRules::checkDailyQuest(save, GlobalData::Instance()->getConfigValue()["DailyQuest"])) GlobalData::Instance()->storeSave(save);
}

int DailyQuestBackLayer::getDailyQuest_dataData(const std::string& name) {
    const Json::Value& v = GlobalData::Instance()->saveDocument()["DailyQuest"]["DailyQuest_data"][name];
    return v.isIntegral() ? static_cast<int>(v.asLargestInt()) : 0;
}

void DailyQuestBackLayer::saveGameTime() {
    const int64_t now = eng::Clock::now();
    const int64_t elapsed = now - startTime_;
    if (elapsed < 1) return;
    Json::Value save = GlobalData::Instance()->getDataJsonValue();
    if (save.isObject()) {
        QuestRules::addCounter(save, "game_time", static_cast<int>(elapsed));
        GlobalData::Instance()->storeSave(save);
    }
    startTime_ = now;
}

void DailyQuestBackLayer::onEnter() {
    eng::Layer::onEnter();
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, [this](eng::Ref*) { saveGameTime(); }, Msg::EnterBackgroundMsg);
    nc->addObserver(this, [this](eng::Ref*) { startTime_ = eng::Clock::now(); }, Msg::EnterForegroundMsg);
    nc->addObserver(this,
                    [this](eng::Ref* opened) {
                        if (eng::toBool(opened))
                            saveGameTime();
                        else
                            startTime_ = eng::Clock::now();
                    },
                    Msg::PauseLayerMsg);
    nc->addObserver(this,
                    [this](eng::Ref*) {
                        saveGameTime();
                        InitDailyQuest();
                        checkDailyQuest();
                    },
                    Msg::LoadingLayerMsg);
}

void DailyQuestBackLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    eng::Layer::onExit();
}
