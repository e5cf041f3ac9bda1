#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Layer.h"

// The invisible tracker that lives in the scene for the whole run: it measures play time
// (background and pause excluded), makes the day's quest set on the first page change of a day
// and marks finished quests on every page change.
class DailyQuestBackLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(DailyQuestBackLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    static void InitDailyQuest();
    static void checkDailyQuest();
    static int getDailyQuest_dataData(const std::string& name);
    void saveGameTime();
    int64_t startTime() const { return startTime_; }

protected:
    DailyQuestBackLayer() = default;

private:
    int64_t startTime_ = 0;
};
