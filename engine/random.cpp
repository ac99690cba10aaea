/*
 * Steps the caller's state and draws from it: state 1 gives 41.
 */
#include "engine/random.h"

int NextRandom(std::uint32_t& state) {
  state = state * 214013u + 2531011u;  // unsigned: wraps modulo 2^32
  return static_cast<int>((state >> 16) & 0x7FFFu);
}
