#include "engine/random.h"

int NextRandom(std::uint32_t& state) {
  state = state * 214013u + 2531011u;  // unsigned: wraps modulo 2^32
  return static_cast<int>((state >> 16) & 0x7FFFu);
}

namespace deal_random {
namespace {
std::uint32_t dealState = 0;
}

void srand(std::uint32_t seed) { dealState = seed; }

int rand() { return NextRandom(dealState); }

std::uint32_t state() { return dealState; }

}  // namespace deal_random
