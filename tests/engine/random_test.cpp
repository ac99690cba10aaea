#include <gtest/gtest.h>

#include "engine/random.h"

// The classic sequences: they pin the constants, the 32-bit wrap and the 15 bits returned.
TEST(DealRandomTest, GivesTheClassicSequences) {
  struct Case {
    std::uint32_t seed;
    int values[3];
  };
  const Case cases[] = {
      {1, {41, 18467, 6334}},
      {0xFFFFFFFFu, {35, 29739, 3374}},  // the state wraps and its bit 31 is dropped
      {0x80000000u, {38, 7719, 21238}},
  };
  for (const Case& c : cases) {
    deal_random::srand(c.seed);
    for (int value : c.values) EXPECT_EQ(deal_random::rand(), value) << "seed " << c.seed;
  }
}
