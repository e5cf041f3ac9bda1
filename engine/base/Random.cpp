/*
 * Steps one shared 48-bit state; next() and nextDouble() both advance it, so their call order
 * shapes the sequence.
 */
#include "engine/base/Random.h"

namespace eng {

namespace {
constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
constexpr uint64_t kA = 0x5DEECE66DULL;
constexpr uint64_t kC = 0xB;
uint64_t g_x = (uint64_t{0x1234ABCD} << 16) | 0x330E;

uint64_t step() {
    // The product may wrap at 2^64, which leaves the low 48 bits exact.
    g_x = (kA * g_x + kC) & kMask;
    return g_x;
}
}  // namespace

void Random::seed(int64_t seed) { g_x = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330E; }
// Dropping 17 of 48 bits leaves 31.
long Random::next() { return static_cast<long>(step() >> 17); }
double Random::nextDouble() { return static_cast<double>(step()) / static_cast<double>(uint64_t{1} << 48); }
uint64_t Random::state() { return g_x; }
void Random::setState(uint64_t s) { g_x = s & kMask; }

}  // namespace eng
