/*
 * Draws integers and floats from one shared generator with a fixed default seed, so the same order
 * of calls repeats the same numbers.
 */
#include "engine/time/Random.h"

#include <random>

namespace vantor::Random {
namespace {
std::mt19937& Source() {
    static std::mt19937 gen(0x5eed1234u);
    return gen;
}
}  // namespace

void InitState(uint32_t seed) { Source().seed(seed); }

int Range(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // With a span of 6 the limit is 4294967292, so the top four of the 2^32 possible draws are
    // redrawn.
    uint64_t v;
    do v = Source()(); while (v >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(v % span));
}

float Value() { return static_cast<float>(static_cast<double>(Source()()) / 4294967295.0); }

float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace vantor::Random
