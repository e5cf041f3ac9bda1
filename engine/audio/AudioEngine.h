#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace eng {

// One background track and any number of short effects, on SDL2_mixer. The device opens on
// first use; headless runs call useDummyDevice() first so nothing reaches a sound card. Without
// any device the engine still keeps its state (track, paused, volumes) and plays nothing.
// A file that cannot be found or decoded logs a line and does nothing. Names resolve through
// the file utilities' search paths. A condition that repeats (the same missing file, no free
// channel) is logged the first time only.
class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Stops everything, frees the sounds and closes the device.
    static void end();
    // Must come before the first sound: use SDL's silent "dummy" driver.
    static void useDummyDevice();

    void playBackgroundMusic(const std::string& file, bool loop = true);  // restarts if the same
    // A host that brings its music files in after the start (a browser page downloads them after
    // the first frame) calls this once they are there: the track last asked for while its file was
    // missing starts now, unless another track or a stop came since;
    // paused if a pause came (and no resume).
    void playMissingMusic();
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;  // a track is on and not paused
    const std::string& getBackgroundMusicFile() const { return musicFile_; }
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);  // 0.0 to 1.0

    // Returns an effect id (0 when nothing plays).
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);  // 0.0 to 1.0
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    int playingEffectCount() const;
    unsigned effectsStarted() const { return effectsStarted_; }  // count since start, for tests
    unsigned effectsDropped() const { return effectsDropped_; }  // no free channel, since start

    bool hasDevice() const { return open_; }
    // Opens the device now rather than at the first sound: a browser lets sound start only from
    // inside a touch or a key press, which the host hands over here. A track asked for while the
    // device was held back starts now. False when there is none.
    bool openDevice();
    // The device opens only through openDevice(), not at the first sound: a browser page opens
    // it inside the first touch, where the browser lets sound start, and where opening costs no
    // frame. Until then effects are silent and the track asked for waits, as a missing file's does.
    void holdDeviceUntilOpened() { holdDevice_ = true; }

private:
    AudioEngine();
    ~AudioEngine();

    bool open_ = false;
    bool triedOpen_ = false;
    bool holdDevice_ = false;
    void* music_ = nullptr;        // Mix_Music
    void* musicStream_ = nullptr;  // SDL_RWops the track reads from
    std::string musicFile_;
    std::string missingMusic_;  // asked for while its file was not there yet
    bool missingLoop_ = true;
    bool missingPaused_ = false;  // paused before it could start
    bool musicPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    std::unordered_map<std::string, void*> chunks_;  // Mix_Chunk by resolved path
    std::unordered_set<std::string> undecodable_;    // effects that failed to load, not tried again
    std::unordered_set<std::string> logged_;         // conditions already logged
    std::unordered_map<int, unsigned> channelIds_;   // channel -> effect id
    unsigned nextId_ = 1;
    unsigned effectsStarted_ = 0;
    unsigned effectsDropped_ = 0;

    bool ensureDevice();
    // True the first time `condition` is met; the caller logs it then.
    bool firstTime(const std::string& condition) { return logged_.insert(condition).second; }
    void* chunkFor(const std::string& file);
    void freeMusic();
};

}  // namespace eng
