/*
 * Plays one music track and overlapping effects through SDL_mixer, from a single engine created on
 * first use. Both kinds of sound resolve the file name first and then go through ensureDevice,
 * which tries to open the device once and remembers the result. Track name, pause flag and volumes
 * are kept apart from the mixer, so they stay valid with no device and are applied when one opens.
 * A track that cannot start yet, because its file is missing or the device is held, waits in the
 * missing fields until playMissingMusic picks it up.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {

namespace {
AudioEngine* g_audio = nullptr;
constexpr int kChannels = 16;

// Maps 0..1 onto the mixer's integer scale, whose maximum is 128: 0.5 gives 64, and anything above
// 1 gives 128.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!g_audio) g_audio = new AudioEngine();
    return g_audio;
}

void AudioEngine::end() {
    AudioEngine* a = g_audio;
    // Cleared before the delete, so getInstance makes a fresh engine afterwards and a second
    // end(), such as the one run at exit, deletes null and does nothing.
    g_audio = nullptr;
    delete a;
}

// Through the environment rather than a hint: hints stay allocated until SDL_Quit.
void AudioEngine::useDummyDevice() { SDL_setenv("SDL_AUDIODRIVER", "dummy", 1); }

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() {
    // Music and chunks are loaded only after the device has opened, so without one there is
    // nothing to free. Otherwise playback halts before the sounds are freed, and the device closes
    // last.
    if (!open_) return;
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioEngine::openDevice() {
    // The hold must be lifted first, or ensureDevice would refuse. The waiting track is then
    // handed over even if opening fails, so it still becomes the current track in the engine's
    // state.
    holdDevice_ = false;
    const bool ok = ensureDevice();
    playMissingMusic();
    return ok;
}

bool AudioEngine::ensureDevice() {
    // Tested before triedOpen_ is set, so a refused call does not use up the single attempt to
    // open.
    if (holdDevice_) return false;
    if (triedOpen_) return open_;
    triedOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio subsystem (%s); sound is off", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: no device (%s); sound is off", Mix_GetError());
        // Balances the SDL_InitSubSystem above; the destructor does not do it when open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    open_ = true;
    // The device's mixing thread must not outlive the program's end: a thread still running then
    // races whatever runs at exit (the leak checker of the sanitizer builds among them).
    static const bool closesAtExit = [] { return std::atexit([] { AudioEngine::end(); }) == 0; }();
    (void)closesAtExit;
    // Volumes set before the device existed were only stored, so they reach the mixer here.
    Mix_VolumeMusic(mixVolume(musicVolume_));
    Mix_Volume(-1, mixVolume(effectsVolume_));
    return true;
}

void AudioEngine::freeMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(static_cast<Mix_Music*>(music_));
    music_ = nullptr;
    // The track was loaded without handing its stream to the mixer, and it reads from that stream
    // while it plays, so the stream closes only after the track is freed.
    if (musicStream_) SDL_RWclose(static_cast<SDL_RWops*>(musicStream_));
    musicStream_ = nullptr;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        if (firstTime("music not found " + file)) log("audio: music %s not found", file.c_str());
        // Remembers the request for playMissingMusic. This returns before the stop below, so a
        // track already playing goes on.
        missingMusic_ = file;
        missingLoop_ = loop;
        missingPaused_ = false;
        return;
    }
    stopBackgroundMusic();
    // Must follow stopBackgroundMusic, which clears missingMusic_ and would wipe the request
    // stored here.
    if (holdDevice_) {
        missingMusic_ = file;
        missingLoop_ = loop;
        missingPaused_ = false;
        return;
    }
    musicFile_ = file;
    musicPaused_ = false;
    // With no device the track still counts as current, and isBackgroundMusicPlaying reports it as
    // playing.
    if (!ensureDevice()) return;
    // The mixer does not always free the stream of a track it fails to decode; own it here.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Music* m = rw ? Mix_LoadMUS_RW(rw, 0) : nullptr;
    if (!m) {
        if (rw) SDL_RWclose(rw);
        if (firstTime("music undecodable " + file))
            log("audio: cannot load music %s (%s)", file.c_str(), Mix_GetError());
        musicFile_.clear();
        return;
    }
    music_ = m;
    musicStream_ = rw;
    Mix_VolumeMusic(mixVolume(musicVolume_));
    // For music the count is the number of plays: -1 repeats without end and 1 plays once.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) log("audio: cannot play music %s (%s)", file.c_str(), Mix_GetError());
}

void AudioEngine::playMissingMusic() {
    if (missingMusic_.empty() || !musicFile_.empty()) return;
    std::string file = missingMusic_;
    // Both values are copied out first: the name is about to be cleared, and playBackgroundMusic
    // resets missingPaused_. The pause is then applied to the started track.
    bool paused = missingPaused_;
    missingMusic_.clear();
    playBackgroundMusic(file, missingLoop_);
    if (paused) pauseBackgroundMusic();
}

void AudioEngine::stopBackgroundMusic() {
    freeMusic();
    missingMusic_.clear();
    musicFile_.clear();
    musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    // Set even when no track is current, so a track still waiting starts paused.
    missingPaused_ = true;
    if (musicFile_.empty()) return;
    musicPaused_ = true;
    if (open_) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    missingPaused_ = false;
    if (musicFile_.empty()) return;
    musicPaused_ = false;
    if (open_) Mix_ResumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const { return !musicFile_.empty() && !musicPaused_; }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

void* AudioEngine::chunkFor(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        if (firstTime("effect not found " + file)) log("audio: effect %s not found", file.c_str());
        return nullptr;
    }
    // The device must be open before loading, because the mixer converts a chunk to the device's
    // format as it loads.
    if (!ensureDevice()) return nullptr;
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    if (undecodable_.count(path)) return nullptr;
    // A chunk is read whole, so the stream is closed right after; on a decoding failure the
    // mixer would leave it open.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!c) {
        undecodable_.insert(path);
        log("audio: cannot load effect %s (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    void* chunk = chunkFor(file);
    if (!chunk) return 0;
    // Here the count is of repeats, unlike for music: 0 plays once. Channel -1 takes the first
    // free one.
    int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
    if (channel < 0) {
        // Effects come faster than they end (headless runs do); one line says so.
        if (firstTime("no free channel"))
            log("audio: no free channel for %s; further effects without one are dropped silently",
                file.c_str());
        ++effectsDropped_;
        return 0;
    }
    Mix_Volume(channel, mixVolume(effectsVolume_));
    unsigned id = nextId_++;
    // A reused channel overwrites its old id, so stopping an effect that has ended cannot cut off
    // the one now playing there.
    channelIds_[channel] = id;
    ++effectsStarted_;
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    if (!open_ || id == 0) return;
    for (auto& [channel, cid] : channelIds_)
        if (cid == id) Mix_HaltChannel(channel);
}

void AudioEngine::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void AudioEngine::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
    channelIds_.clear();
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    if (open_) Mix_Volume(-1, mixVolume(effectsVolume_));
}

void AudioEngine::preloadEffect(const std::string& file) { chunkFor(file); }

void AudioEngine::unloadEffect(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    // An unresolved name gives an empty path, which chunkFor never stores, so it ends at the
    // return below.
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    // A chunk must not be freed while a channel plays it.
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    Mix_FreeChunk(static_cast<Mix_Chunk*>(it->second));
    chunks_.erase(it);
}

int AudioEngine::playingEffectCount() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace eng
