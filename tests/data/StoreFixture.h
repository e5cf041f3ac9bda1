/*
 * Gives store tests an empty data folder, a fixed time and a captured log, so their results don't
 * depend on the machine or on the test before. SetUp and TearDown both reset the shared GlobalData
 * and RunState, which outlive a single test. A test prepares files with the write helpers before
 * it first asks for the store, changes the save through change(), and calls reopen() to check what
 * a restart would read.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bytes.h"
#include "TempDir.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "game/data/Data.h"
#include "game/data/GlobalData.h"
#include "game/core/RunState.h"

// A store over a fresh folder with a fixed clock; the log is captured.
class StoreTest : public ::testing::Test {
protected:
    static constexpr int64_t kNow = 1798000015;  // 2026-12-23

    void SetUp() override {
        GlobalData::Clean();
        RunState::current() = {};
        eng::Clock::setFixedStart(kNow);
        logLines().clear();
        eng::setLogSink([](const char* line) { logLines().push_back(line); });
    }
    void TearDown() override {
        GlobalData::Clean();
        RunState::current() = {};
        eng::setLogSink(nullptr);
        eng::Clock::resetToSystem();
    }

    // The sink lambda captures nothing, so the lines sit in a static it can reach without a
    // fixture object. They outlast a test, which is why SetUp empties them.
    static std::vector<std::string>& logLines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static bool logged(const std::string& part) {
        for (const auto& l : logLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static std::size_t loggedCount(const std::string& part) {
        std::size_t n = 0;
        for (const auto& l : logLines())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    void writeSave(const std::string& text) { writeBytes(dir.save("data.json"), encoded(text)); }
    void writeConfig(const std::string& text) { writeBytes(dir.asset("game/config.json"), compressed(text)); }
    // The save pattern every writer follows.
    template <class F>
    void change(F&& f) {
        GlobalData* g = GlobalData::Instance();
        // v is a copy: edits made by f reach the store only through the saveDataToDisk() call
        // below.
        Json::Value v = g->getDataJsonValue();
        f(v);
        g->saveDataToDisk(Data::styledText(v));
        g->flush();
    }
    // A restart: the next Instance() reads everything again.
    GlobalData* reopen() {
        GlobalData::Clean();
        return GlobalData::Instance();
    }

    // Members are destroyed after TearDown has run, so the folder still exists while
    // GlobalData::Clean() drops the store.
    TempDir dir;
};
