/*
 * Forwards sound requests to the shared audio engine, which holds the playing state and the
 * volumes. The combined stop, pause and resume calls go through the single-purpose ones, effects
 * before music.
 */
#include "game/core/GameSound.h"

#include "engine/audio/AudioEngine.h"

namespace {
// Asked for anew on every call, so no pointer is kept here.
eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }
}  // namespace

void GameSound::playBgSound(const std::string& file) {
    if (audio()->isBackgroundMusicPlaying()) audio()->stopBackgroundMusic();
    audio()->playBackgroundMusic(file, true);
}

void GameSound::stopBgSound() { audio()->stopBackgroundMusic(); }
void GameSound::pauseBgSound() { audio()->pauseBackgroundMusic(); }
void GameSound::resumeStopBgSound() { audio()->resumeBackgroundMusic(); }

void GameSound::playEffect(const std::string& file, bool loop) { audio()->playEffect(file, loop); }
void GameSound::stopEffect() { audio()->stopAllEffects(); }
void GameSound::pauseEffect() { audio()->pauseAllEffects(); }
void GameSound::resumeEffect() { audio()->resumeAllEffects(); }

void GameSound::stop() {
    stopEffect();
    stopBgSound();
}

void GameSound::pause() {
    pauseEffect();
    pauseBgSound();
}

void GameSound::resume() {
    resumeEffect();
    resumeStopBgSound();
}

void GameSound::setEffectVolume(float volume) { audio()->setEffectsVolume(volume); }
void GameSound::setBgSoundVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }

// Both do nothing, so a caller cannot count on preloading to avoid a delay at the first
// playEffect, nor on unloading to free memory.
void GameSound::preloadSound(const std::string&) {}
void GameSound::unloadSound(const std::string&) {}
