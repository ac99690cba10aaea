// The deal's random generator: a linear congruential generator with the classic constants, so
// that a seed always gives the same boards. Named apart from the C library's rand/srand, whose
// formula differs.
#pragma once

#include <cstdint>

// Advances a state of this generator (state * 214013 + 2531011, modulo 2^32) and returns its
// bits 16 to 30, 0 to 32767. Each game keeps its deal's state (Game::dealRandom), and its
// computer players a state of their own.
int NextRandom(std::uint32_t& state);

// The deal generator of the program's one game.
namespace deal_random {

// Sets the 32-bit state.
void srand(std::uint32_t seed);

// NextRandom of the deal's state.
int rand();

// The state as it stands, drawing nothing.
std::uint32_t state();

}  // namespace deal_random
