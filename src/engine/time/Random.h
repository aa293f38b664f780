// The one seeded random source of the game; tests set the seed.
#pragma once

#include <cstdint>

namespace vantor::Random {

void InitState(uint32_t seed);
// Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Uniform float in [min, max].
float Range(float minInclusive, float maxInclusive);
// Uniform float in [0, 1].
float Value();

}  // namespace vantor::Random
