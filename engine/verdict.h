// The remark at the end of a one-player game, chosen from the lapses and the board size.
#pragma once

#include <cstdint>

// The string table id of the remark. boardIndex: 0 for 4 x 4, 1 for 6 x 6, anything else
// counts as 8 x 8. Counts of 16 and more share the last row; a negative count is read as 0.
std::uint16_t ChooseVerdict(std::int16_t lapses, std::int16_t boardIndex);
