#pragma once

#include <string>

// The game's only way to the audio engine: one background track at a time, any number of short
// effects, two volumes. No state of its own.
class GameSound {
public:
    static void playBgSound(const std::string& file);  // replaces (restarts) any playing track, loops
    static void stopBgSound();
    static void pauseBgSound();
    static void resumeStopBgSound();

    static void playEffect(const std::string& file, bool loop = false);
    static void stopEffect();
    static void pauseEffect();
    static void resumeEffect();

    static void stop();    // effects, then music
    static void pause();   // effects, then music
    static void resume();  // effects, then music

    static void setEffectVolume(float volume);   // 0.0 - 1.0
    static void setBgSoundVolume(float volume);  // 0.0 - 1.0

    // Sounds are loaded when first played; kept for callers that ask.
    static void preloadSound(const std::string& file);
    static void unloadSound(const std::string& file);
};
