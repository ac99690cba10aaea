/*
 * Looks up the closing remark's string id in a fixed table by lapses and board.
 */
#include "engine/verdict.h"

#include <algorithm>

namespace {

// Also sizes the table, so the clamp and the rows stay in step.
constexpr int LastRow = 16;

// Rows by lapse count, columns by board: 4 x 4, 6 x 6, 8 x 8.
constexpr std::uint16_t verdictTable[LastRow + 1][3] = {
    {1000, 1000, 1001},  // 0
    {1010, 1011, 1012},  // 1
    {1020, 1021, 1021},  // 2
    {1030, 1031, 1032},  // 3
    {1040, 1041, 1042},  // 4
    {1050, 1051, 1052},  // 5
    {1060, 1061, 1062},  // 6
    {1070, 1071, 1072},  // 7
    {1080, 1081, 1082},  // 8
    {1090, 1091, 1092},  // 9
    {1090, 1101, 1102},  // 10
    {1090, 1111, 1112},  // 11
    {1090, 1121, 1122},  // 12
    {1090, 1131, 1132},  // 13
    {1090, 1141, 1142},  // 14
    {1090, 1151, 1152},  // 15
    {1090, 1151, 1162},  // 16 or more
};

}  // namespace

// Both indexes are brought into range before the lookup: 20 lapses on board 1 use row 16, column
// 1, giving 1151.
std::uint16_t ChooseVerdict(std::int16_t lapses, std::int16_t boardIndex) {
  const int row = std::clamp(static_cast<int>(lapses), 0, LastRow);
  const int column = (boardIndex == 0 || boardIndex == 1) ? boardIndex : 2;
  return verdictTable[row][column];
}
