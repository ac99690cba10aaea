// One note of the game's fixed timbre, waited out.
#pragma once

#include <cstdint>

// Returns 1 when the note was played, 0 when there is no sound output.
std::int16_t PlayTone(std::uint16_t frequency, std::uint16_t duration);
