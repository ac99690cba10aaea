/*
 * Steps one shared 32-bit state; after seed 0 the first number is 38.
 */
#include "engine/random.h"

namespace deal_random {
namespace {
std::uint32_t state = 0;
}

void srand(std::uint32_t seed) { state = seed; }

int rand() {
  state = state * 214013u + 2531011u;  // unsigned: wraps modulo 2^32
  return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace deal_random
