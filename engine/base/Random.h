#pragma once

#include <cstdint>

namespace eng {

// The game's one random source: the C library's 48-bit linear congruential generator
// (X' = 0x5DEECE66D * X + 0xB mod 2^48), reimplemented so a seed replays exactly on every
// platform and no other code can disturb the sequence.
class Random {
public:
    static void seed(int64_t seed);   // as srand48
    static long next();               // as lrand48: 0 .. 2^31 - 1
    static double nextDouble();       // as drand48: [0, 1)
    static uint64_t state();
    static void setState(uint64_t s);
};

}  // namespace eng
