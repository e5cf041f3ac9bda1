#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Manifest.h"
#include "Output.h"

namespace art {

constexpr int kSampleRate = 44100;

// Mono float samples of one effect or one music loop, from the list entry's style.
std::vector<float> synthEffect(const Entry& e);
std::vector<float> synthMusic(const Entry& e);

// MP3 (mono, constant bit rate) with the LAME tag frame written over the first frame, so a
// decoder trims the encoder delay and padding and loops stay gapless.
std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, int kbps);

bool makeSound(Output& out, const Entry& e);

}  // namespace art
