#include <gtest/gtest.h>

#include "engine/verdict.h"

TEST(VerdictTest, ChoosesTheRemarkByLapsesAndBoard) {
  const struct {
    std::int16_t lapses, boardIndex;
    std::uint16_t remark;
  } cases[] = {
      {0, 0, 1000},   {0, 1, 1000},   {0, 2, 1001},     // perfect games
      {1, 0, 1010},   {1, 1, 1011},   {1, 2, 1012},
      {2, 1, 1021},   {2, 2, 1021},                     // shared by 6 x 6 and 8 x 8
      {5, 1, 1051},   {8, 2, 1082},
      {9, 0, 1090},   {15, 0, 1090},  {200, 0, 1090},   // nine or more on 4 x 4
      {9, 1, 1091},   {10, 1, 1101},  {14, 2, 1142},
      {15, 1, 1151},  {16, 1, 1151},  {15, 2, 1152},  {16, 2, 1162},
      {32767, 2, 1162},
      {3, 3, 1032},   {3, -1, 1032},  {3, 32767, 1032}, // any other index is 8 x 8
      {-1, 0, 1000},  {-32768, 2, 1001},                // a negative count reads as none
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseVerdict(c.lapses, c.boardIndex), c.remark)
        << c.lapses << " lapses, board index " << c.boardIndex;
}
