#pragma once

#include "engine/app/Application.h"

// The application object: sets up the director and the settings on launch, runs the one
// GameScene, and relays background and foreground to the game.
class GameApp : public eng::Application {
public:

    // Applies the stored sound switch: "BGM" true gives both volumes 1.0, false both 0.0.
    static void resetSound();
    // On the first run (no "FirstEnerGame" yet) stores "FirstEnerGame", "BGM" and "EFFECT" as true.
    static void applyFirstRunSettings();
    // Tells scripted runs and state dumps which nodes are buttons (by ID) and which are dialogs.
    static void registerScreenProbes();

protected:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
