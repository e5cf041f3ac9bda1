/*
 * Checks that the application reports state changes to its hooks, not every call made to it.
 * Repeated launches, or moves to a state it is already in, add no entry to the recorded list, and
 * the list's order proves the order of the hooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"

using namespace eng;

namespace {

class RecordingApp : public Application {
public:
    std::vector<std::string> calls;

protected:
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

}  // namespace

TEST(Application, HooksRunOnceEachAndOnlyAfterLaunch) {
    RecordingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    // Were this reported, "background" would come before "launch" in the final list.
    app.enterBackground();  // not launched yet: nothing to tell
    EXPECT_TRUE(app.launch());
    EXPECT_TRUE(app.launch());
    app.enterForeground();  // already in the foreground
    app.enterBackground();
    app.enterBackground();
    EXPECT_TRUE(app.isInBackground());
    app.enterForeground();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
}
