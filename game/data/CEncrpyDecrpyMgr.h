#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The byte cipher of the save document and of most assets: a position-offset substitution.
// byte i becomes encoding[(byte + (i mod 255) + 1) mod 256]; decoding undoes it. The table is a
// permutation generated from the build's codec seed, so the asset tool and the game agree.
class CEncrpyDecrpyMgr {
public:
    struct Tables {
        std::array<uint8_t, 256> encoding{};
        std::array<uint8_t, 256> decoding{};  // decoding[encoding[x]] == x
    };

    // Pure: the permutation and its inverse for a seed. The asset tool calls this with the
    // same seed the game is built with.
    static Tables makeTables(uint64_t seed);
    // The tables of this build (from PAIRBURST_CODEC_SEED); safe to call from any thread.
    static const Tables& tables();

    // In place; both return the buffer.
    static unsigned char* EncrpyData(unsigned char* buffer, std::size_t length);
    static unsigned char* DecrpyData(unsigned char* buffer, std::size_t length);
    static void encodeWith(const Tables& t, unsigned char* buffer, std::size_t length);
    static void decodeWith(const Tables& t, unsigned char* buffer, std::size_t length);

    // Makes the engine's file reader decode blocks read with decode flag 0.
    static void installAssetDecoder();
};
