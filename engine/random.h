// The deal's random generator: a linear congruential generator with the classic constants, so
// that a seed always gives the same boards. Named apart from the C library's rand/srand, whose
// formula differs.
#pragma once

#include <cstdint>

namespace deal_random {

// Sets the 32-bit state.
void srand(std::uint32_t seed);

// Advances the state (state * 214013 + 2531011, modulo 2^32) and returns its bits 16 to 30,
// 0 to 32767.
int rand();

}  // namespace deal_random
