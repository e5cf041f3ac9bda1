/*
 * Synthesises a sound effect or a music loop from one list entry and writes it as an MP3.
 * makeSound picks the effect or the music path; both create a Buf of fixed length, add tones and
 * noise bursts into it at given times, and scale the sum once at the end. The float samples then
 * go to the encoder, whose empty result means failure. The random numbers come from seeded
 * generators, so the same entry gives the same samples on each run.
 */
#include "SoundArt.h"

#include <lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace art {

namespace {

constexpr double kTau = 6.283185307179586;

// Equal temperament on MIDI note numbers: 69 is 440 Hz and each 12 steps double it, so 81 gives
// 880. Fractions are accepted.
double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Linear congruential generator that relies on 32-bit wraparound. It takes bits 8 to 23, because
// the lowest bits of such a generator repeat quickly, and maps them to -1 up to just below 1.
struct Noise {
    uint32_t s = 0x12345678;
    double next() {
        s = s * 1664525u + 1013904223u;
        return ((s >> 8) & 0xFFFF) / 32768.0 - 1.0;
    }
};

class Buf {
public:
    // The extra sample keeps the buffer from being empty when seconds is 0, which the modulo in
    // put() depends on. Half a second gives 22051 samples.
    explicit Buf(double seconds) : d_(static_cast<size_t>(seconds * kSampleRate) + 1, 0.0f) {}
    std::vector<float>& data() { return d_; }
    size_t size() const { return d_.size(); }

    // A tone with an attack and exponential decay; `shape` mixes in overtones for a bell or a pluck.
    void tone(double at, double hz, double dur, double gain, double attack = 0.005, double shape = 0.3,
              double glideTo = 0, bool wrap = false) {
        size_t start = static_cast<size_t>(at * kSampleRate);
        size_t n = static_cast<size_t>(dur * kSampleRate);
        // Phasor rotation and a running decay keep this free of per-sample sin/exp calls.
        double c = 1, sn = 0, phase = 0;
        // One sample's rotation step. Turning (c, sn) by it advances the sine without calling sin;
        // it holds for a fixed pitch only, so gliding tones take the other branch.
        double dc = std::cos(kTau * hz / kSampleRate), ds = std::sin(kTau * hz / kSampleRate);
        // The envelope falls to exp(-4.5), about 1 percent, over dur whatever the length, so a
        // longer note also decays more slowly.
        double decay = std::exp(-4.5 / (dur * kSampleRate)), env = 1;
        // The added sample avoids a division by zero when attack is 0.
        size_t attackN = static_cast<size_t>(attack * kSampleRate) + 1;
        for (size_t i = 0; i < n; ++i) {
            double s1;
            if (glideTo > 0) {
                // The pitch moves linearly from hz to glideTo. The phase is summed step by step
                // because computing it as frequency times time would bend the pitch wrongly while
                // the frequency changes. The cosine is refreshed too, since the overtone line
                // below reads it.
                double f = hz + (glideTo - hz) * (double(i) / n);
                phase += kTau * f / kSampleRate;
                s1 = std::sin(phase);
                c = std::cos(phase);
            } else {
                double nc = c * dc - sn * ds;
                sn = sn * dc + c * ds;
                c = nc;
                // Rounding slowly changes the length of the rotating vector, which would make a
                // long note swell or fade, so it is pulled back to length 1 every 1024 samples.
                if ((i & 1023) == 1023) {
                    double m = 1.0 / std::sqrt(c * c + sn * sn);
                    c *= m;
                    sn *= m;
                }
                s1 = sn;
            }
            env *= decay;
            double a = i < attackN ? double(i) / attackN : 1.0;
            double tail = i + 256 > n ? (n - i) / 256.0 : 1.0;  // no click at the end
            // Overtones come from identities instead of more sines: 2*s*c is the sine of twice the
            // angle and 3*s - 4*s^3 that of three times. A shape of 0.3 adds them at 0.15 and
            // 0.075 of the fundamental; 0 leaves a pure sine.
            double v = s1 + shape * 0.5 * (2 * s1 * c) + shape * 0.25 * (3 * s1 - 4 * s1 * s1 * s1);
            put(start + i, v * a * env * tail * gain, wrap);
        }
    }
    // Filtered noise burst (percussion, crackle, whoosh).
    void noise(double at, double dur, double gain, double smooth, double attack = 0.002, bool wrap = false,
               uint32_t seed = 7) {
        Noise nz;
        // The same seed repeats the same noise exactly, so callers that layer bursts can pass
        // different seeds to keep them from sounding alike.
        nz.s = seed;
        size_t start = static_cast<size_t>(at * kSampleRate);
        size_t n = static_cast<size_t>(dur * kSampleRate);
        double lp = 0, env = 1, decay = std::exp(-5.0 / (dur * kSampleRate));
        size_t attackN = static_cast<size_t>(attack * kSampleRate) + 1;
        for (size_t i = 0; i < n; ++i) {
            env *= decay;
            double a = i < attackN ? double(i) / attackN : 1.0;
            // One-pole low-pass filter: smooth is the share of the gap to the new random value
            // closed per sample. Near 1 the hiss passes almost unchanged; 0.05 leaves a dull
            // rumble, also much quieter.
            lp += (nz.next() - lp) * smooth;
            double tail = i + 128 > n ? (n - i) / 128.0 : 1.0;
            put(start + i, lp * a * env * tail * gain, wrap);
        }
    }
    // A drum hit is a pure tone dropping from 120 to 45 Hz in 0.22 seconds.
    void kick(double at, double gain, bool wrap = false) { tone(at, 120, 0.22, gain, 0.002, 0.0, 45, wrap); }
    // Scales the whole buffer so its loudest sample reaches peak. Call it once, after the last
    // sound is added: gains elsewhere are therefore only relative, and overlapping notes may sum
    // past 1 before this. A silent buffer is left alone.
    void finish(double peak = 0.85) {
        float m = 0;
        for (float v : d_) m = std::max(m, std::fabs(v));
        if (m > 0) {
            float k = static_cast<float>(peak / m);
            for (float& v : d_) v *= k;
        }
    }

private:
    // Sounds are added to what is already there, which is how notes overlap. Without wrap,
    // whatever falls past the end is dropped, so an effect's len has to cover its last note.
    void put(size_t i, double v, bool wrap) {
        if (i >= d_.size()) {
            if (!wrap) return;
            i %= d_.size();  // a loop's tail rings into its own start
        }
        d_[i] += static_cast<float>(v);
    }
    std::vector<float> d_;
};

// Reads the digits that end the file name, before its first dot: "sfx/combo3.mp3" gives 3, and a
// name without such digits gives 0.
int trailingNumber(const std::string& name) {
    std::string stem = name.substr(name.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    size_t i = stem.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(stem[i - 1]))) --i;
    return i < stem.size() ? std::atoi(stem.c_str() + i) : 0;
}

}  // namespace

// Each style is a short score of tones and noise. n picks a variant and falls back to the number
// in the file name; len sets the buffer length and, in some styles, the timing as well. An unknown
// style yields a plain 880 Hz beep, not an error.
std::vector<float> synthEffect(const Entry& e) {
    std::string s = e.get("style", "click");
    int n = e.getInt("n", trailingNumber(e.path));
    double len = e.getNum("len", 0.5);
    Buf b(len);
    // Major pentatonic around C6 for the bright effects.
    const double pent[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
    if (s == "click") {
        b.tone(0, 1400, 0.06, 0.6, 0.001, 0.2);
        b.tone(0.01, 2100, 0.05, 0.3, 0.001, 0.0);
    } else if (s == "soft") {
        b.tone(0, 700, 0.12, 0.6, 0.002, 0.2, 500);
    } else if (s == "pop") {
        b.tone(0, 500, 0.12, 0.7, 0.002, 0.1, 1300);
        b.noise(0, 0.03, 0.2, 0.5);
    } else if (s == "coin") {
        b.tone(0, noteHz(88), 0.09, 0.5, 0.002, 0.4);
        b.tone(0.08, noteHz(95), 0.35, 0.6, 0.002, 0.4);
    } else if (s == "combo") {
        // Climbs the scale with n: 1 starts at note 72, 3 at 76, and 11 or more stays at 96. The
        // clamp keeps the index inside the eleven entries of pent.
        double base = 72 + pent[std::clamp(n - 1, 0, 10)];
        b.tone(0, noteHz(base), 0.25, 0.6, 0.003, 0.5);
        b.tone(0.05, noteHz(base + 7), 0.3, 0.45, 0.003, 0.5);
        if (n >= 5) b.tone(0.1, noteHz(base + 12), 0.35, 0.4, 0.003, 0.5);
    } else if (s == "star") {
        // Each further star starts four semitones higher: n of 1 plays 76, 81, 86 and n of 2 plays
        // 80, 85, 90.
        double base = 76 + (n - 1) * 4;
        for (int i = 0; i < 3; ++i) b.tone(i * 0.07, noteHz(base + i * 5), 0.5, 0.5, 0.003, 0.6);
    } else if (s == "boom") {
        b.kick(0, 1.0);
        b.noise(0, len * 0.9, 0.9, 0.08, 0.003);
        b.noise(0.02, len * 0.5, 0.4, 0.4);
    } else if (s == "whoosh") {
        b.noise(0, len, 0.7, 0.05, len * 0.4);
        b.tone(0, 300, len, 0.15, len * 0.3, 0, 900);
    } else if (s == "fire") {
        b.noise(0, len, 0.7, 0.15, 0.05);
        for (int i = 0; i < 8; ++i) b.noise(0.05 * i, 0.03, 0.4, 0.7, 0.001, false, 99 + i);
        b.tone(0, 200, len, 0.25, 0.05, 0.2, 600);
    } else if (s == "ice") {
        for (int i = 0; i < 6; ++i) b.tone(i * 0.025, noteHz(96 + (i * 5) % 12), 0.18, 0.35, 0.001, 0.1);
        b.noise(0, 0.15, 0.4, 0.8);
    } else if (s == "freeze") {
        for (int i = 0; i < 8; ++i) b.tone(i * 0.05, noteHz(100 - i * 2), 0.3, 0.25, 0.002, 0.0);
    } else if (s == "hammer") {
        b.kick(0, 0.7);
        b.noise(0, 0.08, 0.5, 0.3);
        b.tone(0.02, noteHz(84), 0.4, 0.4, 0.002, 0.6);
    } else if (s == "fanfare") {
        const double notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) b.tone(i * 0.12, noteHz(notes[i]), i == 3 ? 0.9 : 0.25, 0.5, 0.005, 0.6);
        b.tone(0.36, noteHz(76), 0.9, 0.3, 0.005, 0.4);
        b.tone(0.36, noteHz(79), 0.9, 0.3, 0.005, 0.4);
    } else if (s == "sad") {
        const double notes[] = {67, 66, 65, 62};
        for (int i = 0; i < 4; ++i) b.tone(i * 0.22, noteHz(notes[i]), i == 3 ? 0.8 : 0.3, 0.5, 0.01, 0.3);
    } else if (s == "tick") {
        // Two ticks half a second apart, so len must exceed 0.54 for the second to be heard whole.
        b.tone(0, 1800, 0.04, 0.6, 0.001, 0.0);
        b.tone(0.5, 1500, 0.04, 0.4, 0.001, 0.0);
    } else if (s == "ready") {
        b.tone(0, noteHz(72), 0.3, 0.5, 0.005, 0.4);
        b.tone(0.25, noteHz(76), 0.4, 0.5, 0.005, 0.4);
    } else if (s == "go") {
        for (double m : {72.0, 76.0, 79.0, 84.0}) b.tone(0, noteHz(m), 0.6, 0.35, 0.005, 0.5);
        b.noise(0, 0.1, 0.2, 0.4);
    } else if (s == "stamp") {
        b.kick(0, 0.9);
        b.noise(0, 0.12, 0.5, 0.2);
    } else if (s == "rise") {
        b.tone(0, noteHz(67), len, 0.5, 0.01, 0.3, noteHz(91));
        for (int i = 0; i < 5; ++i) b.tone(i * len / 6, noteHz(84 + pent[i]), 0.2, 0.25, 0.002, 0.4);
    } else if (s == "fall") {
        b.tone(0, noteHz(84), len, 0.5, 0.005, 0.3, noteHz(67));
    } else if (s == "sparkle") {
        // The index runs 0, 3, 6 and repeats, giving the notes 84, 91 and 98 over and over.
        for (int i = 0; i < 7; ++i) b.tone(i * 0.04, noteHz(84 + pent[(i * 3) % 9]), 0.3, 0.3, 0.002, 0.5);
    } else if (s == "spin") {
        for (int i = 0; i < 24; ++i) {
            // The power above 1 widens the gaps between clicks, like a wheel losing speed; the
            // last click falls at about 0.93 of len. The closing note starts 0.35 seconds before
            // the end, so len must be at least that.
            double t = len * std::pow(i / 24.0, 1.6);
            b.tone(t, 1600 - i * 20, 0.03, 0.4, 0.001, 0.0);
        }
        b.tone(len - 0.35, noteHz(84), 0.35, 0.4, 0.003, 0.5);
    } else if (s == "fireworks") {
        for (int i = 0; i < 4; ++i) {
            b.noise(i * 0.22, 0.3, 0.6, 0.2, 0.002, false, 11 + i);
            for (int k = 0; k < 6; ++k) b.noise(i * 0.22 + 0.1 + k * 0.03, 0.02, 0.3, 0.9, 0.001, false, 50 + k * i);
        }
    } else if (s == "buzzer") {
        b.tone(0, 220, 0.35, 0.4, 0.01, 1.0);
        b.tone(0.4, 196, 0.5, 0.4, 0.01, 1.0);
    } else if (s == "ticks") {
        for (int i = 0; i < 12; ++i) b.tone(i * 0.05, noteHz(88 + (i % 3)), 0.04, 0.3, 0.001, 0.2);
    } else if (s == "arp") {
        for (int i = 0; i < 6; ++i) b.tone(i * 0.08, noteHz(72 + pent[i]), 0.5, 0.4, 0.003, 0.6);
    } else if (s == "voice") {
        // A little "talking" blip phrase for the guide's speech boxes; each number its own tune.
        int syll = 3 + n % 3;
        for (int i = 0; i < syll; ++i) {
            // For n of 1 there are four syllables on indices 3, 5, 7 and 1, that is notes 79, 84,
            // 88 and 74, each sliding up two semitones.
            double m = 72 + pent[(n * 3 + i * 2) % 8];
            b.tone(i * 0.09, noteHz(m), 0.09, 0.45, 0.004, 0.9, noteHz(m + 2));
        }
    } else if (s == "boing") {
        b.tone(0, 180, 0.4, 0.6, 0.005, 0.2, 520);
        b.tone(0.1, 520, 0.3, 0.2, 0.005, 0.0, 300);
    } else if (s == "harp") {
        for (int i = 0; i < 10; ++i) b.tone(i * 0.06, noteHz(67 + pent[i]), 0.7, 0.3, 0.002, 0.5);
    } else {
        b.tone(0, 880, 0.2, 0.5);
    }
    b.finish(e.getNum("peak", 0.8));
    return b.data();
}

// The buffer lasts exactly the given bars of four beats, and every part is added with wrap on, so
// notes ringing past the end continue at the start and the loop has no gap. At 112 beats per
// minute, 16 bars last about 34.3 seconds.
std::vector<float> synthMusic(const Entry& e) {
    double bpm = e.getNum("bpm", 112);
    int bars = e.getInt("bars", 16);
    double beat = 60.0 / bpm;
    double len = bars * 4 * beat;
    Buf b(len);
    int key = e.getInt("key", 60);
    std::string mood = e.get("style", "happy");
    // I - V - vi - IV, or a brighter I - IV - V - IV for the fast tracks.
    const int progA[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    const int progB[4][3] = {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {5, 9, 12}};
    const int progC[4][3] = {{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}};
    const int (*prog)[3] = mood == "fever" ? progB : mood == "story" ? progC : progA;
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    // The tune depends on the path's length and the key alone, so changing either gives a new
    // melody.
    uint32_t seed = static_cast<uint32_t>(e.path.size() * 7919 + key);
    auto rnd = [&]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    // One four-bar melody phrase, repeated with variation, so the loop has a tune to hum.
    std::vector<int> phrase;
    for (int i = 0; i < 16; ++i) phrase.push_back(static_cast<int>(rnd() % 8));
    for (int bar = 0; bar < bars; ++bar) {
        const int* chord = prog[bar % 4];
        double t0 = bar * 4 * beat;
        // pad
        for (int k = 0; k < 3; ++k) b.tone(t0, noteHz(key + chord[k]), 4 * beat, 0.09, 0.15, 0.2, 0, true);
        // bass on beats 1 and 3
        for (int q = 0; q < 4; q += 2) b.tone(t0 + q * beat, noteHz(key - 24 + chord[0]), beat * 1.6, 0.32, 0.01, 0.4, 0, true);
        // drums
        if (mood != "calm") {
            for (int q = 0; q < 4; ++q) {
                if (q % 2 == 0) b.kick(t0 + q * beat, 0.45, true);
                else b.noise(t0 + q * beat, 0.12, 0.22, 0.5, 0.001, true, 3 + bar);
                b.noise(t0 + q * beat + beat / 2, 0.04, 0.08, 0.95, 0.001, true, 17 + q);
            }
        }
        // melody: quarter notes (eighths in fever), leaving breaths
        int steps = mood == "fever" ? 8 : 4;
        for (int q = 0; q < steps; ++q) {
            // Four phrase notes per bar, the phrase restarting every four bars. With eight steps
            // the second half of the bar repeats the same four notes.
            int idx = phrase[(bar % 4) * 4 + (q % 4)];
            // Leaves a rest that shifts by one step from bar to bar: with four steps, bar 3 drops
            // its last note and bar 4 its third.
            if ((q + bar) % 7 == 6) continue;
            // In every second group of four bars the first note of each bar is raised two
            // semitones, which is the variation on the repeated phrase.
            int note = key + 12 + scale[idx] + ((bar / 4) % 2 && q == 0 ? 2 : 0);
            double t = t0 + q * 4 * beat / steps;
            b.tone(t, noteHz(note), 4 * beat / steps * 1.8, 0.2, 0.005, 0.6, 0, true);
        }
        if (mood == "sparkle" || mood == "story")
            for (int q = 0; q < 8; ++q)
                b.tone(t0 + q * beat / 2, noteHz(key + 24 + chord[q % 3]), beat * 0.4, 0.05, 0.002, 0.3, 0, true);
    }
    b.finish(0.7);
    return b.data();
}

// Returns an empty vector when the encoder cannot be set up. The order matters: encode all chunks,
// flush, fetch the tag, and close last.
std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, int kbps) {
    std::vector<uint8_t> out;
    lame_global_flags* gf = lame_init();
    if (!gf) return out;
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 7);
    // Makes LAME reserve the first frame that the tag later overwrites.
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return out;
    }
    const size_t chunk = 8192;
    // LAME's worst case for one call is 1.25 bytes per sample plus 7200, here 17440; the flush
    // needs no more than the 7200.
    std::vector<unsigned char> buf(chunk * 5 / 4 + 7200);
    std::vector<float> right(chunk);
    for (size_t i = 0; i < samples.size(); i += chunk) {
        int n = static_cast<int>(std::min(chunk, samples.size() - i));
        int got = lame_encode_buffer_ieee_float(gf, samples.data() + i, samples.data() + i, n, buf.data(),
                                                static_cast<int>(buf.size()));
        if (got > 0) out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    int got = lame_encode_flush(gf, buf.data(), static_cast<int>(buf.size()));
    if (got > 0) out.insert(out.end(), buf.begin(), buf.begin() + got);
    // The tag frame carries delay and padding; it replaces the placeholder frame at the start.
    std::vector<unsigned char> tag(4096);
    // Only valid after the flush, when the totals in the tag are known. The size check keeps the
    // copy inside the encoded data.
    size_t tagLen = lame_get_lametag_frame(gf, tag.data(), tag.size());
    if (tagLen > 0 && tagLen <= out.size()) std::memcpy(out.data(), tag.data(), tagLen);
    lame_close(gf);
    return out;
}

// Any kind other than "music" is treated as an effect. Nothing is written when encoding fails.
bool makeSound(Output& out, const Entry& e) {
    bool music = e.kind == "music";
    std::vector<float> s = music ? synthMusic(e) : synthEffect(e);
    std::vector<uint8_t> mp3 = encodeMp3(s, music ? e.getInt("kbps", 64) : e.getInt("kbps", 80));
    if (mp3.empty()) {
        std::fprintf(stderr, "assetgen: encoding %s failed\n", e.path.c_str());
        return false;
    }
    return out.writePlain(e.path, mp3);
}

}  // namespace art
