/*
 * Scrambles byte buffers in place and restores them, using a table and its inverse shuffled from
 * the build's seed. The public pair and the asset decoder share the tables cached by tables().
 * Offsets count from the start of the buffer, so a block must be decoded from the same start and
 * with the same seed as it was encoded.
 */
#include "game/data/CEncrpyDecrpyMgr.h"

#include <numeric>

#include "engine/storage/FileUtils.h"

#ifndef PAIRBURST_CODEC_SEED
#error "PAIRBURST_CODEC_SEED must be defined by the build"
#endif

namespace {

// splitmix64: a fixed, portable sequence, so a seed means the same table everywhere.
uint64_t nextMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Offset of byte i: 1 .. 255, repeating every 255 bytes.
inline unsigned offsetAt(std::size_t i) { return static_cast<unsigned>(i % 255) + 1; }

void decodeBlock(uint8_t* data, std::size_t length) { CEncrpyDecrpyMgr::DecrpyData(data, length); }

}  // namespace

CEncrpyDecrpyMgr::Tables CEncrpyDecrpyMgr::makeTables(uint64_t seed) {
    Tables t;
    std::iota(t.encoding.begin(), t.encoding.end(), 0);
    uint64_t state = seed;
    // Each step swaps entry i with one at 0 .. i, so the table stays a permutation. Changing the
    // loop order or the modulus changes the table and makes existing data unreadable.
    for (std::size_t i = 255; i > 0; --i) {
        std::size_t j = static_cast<std::size_t>(nextMix(state) % (i + 1));
        std::swap(t.encoding[i], t.encoding[j]);
    }
    for (std::size_t x = 0; x < 256; ++x) t.decoding[t.encoding[x]] = static_cast<uint8_t>(x);
    return t;
}

const CEncrpyDecrpyMgr::Tables& CEncrpyDecrpyMgr::tables() {
    // Built on the first call; the language makes initialization of a local static happen once
    // even with several threads.
    static const Tables t = makeTables(static_cast<uint64_t>(PAIRBURST_CODEC_SEED));
    return t;
}

void CEncrpyDecrpyMgr::encodeWith(const Tables& t, unsigned char* buffer, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        buffer[i] = t.encoding[(buffer[i] + offsetAt(i)) & 0xFF];
}

// The subtraction wraps and the mask brings it back to a byte: at i = 0, byte 255 was encoded from
// slot 0, and here 0 - 1 gives 255 again.
void CEncrpyDecrpyMgr::decodeWith(const Tables& t, unsigned char* buffer, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        buffer[i] = static_cast<unsigned char>((t.decoding[buffer[i]] - offsetAt(i)) & 0xFF);
}

unsigned char* CEncrpyDecrpyMgr::EncrpyData(unsigned char* buffer, std::size_t length) {
    if (buffer) encodeWith(tables(), buffer, length);
    return buffer;
}

unsigned char* CEncrpyDecrpyMgr::DecrpyData(unsigned char* buffer, std::size_t length) {
    if (buffer) decodeWith(tables(), buffer, length);
    return buffer;
}

void CEncrpyDecrpyMgr::installAssetDecoder() { eng::FileUtils::getInstance()->setDecoder(&decodeBlock); }
