// The driver's one timbre: a square wave with short linear ramps at both ends, so that a note
// starts and stops without a click.
#pragma once

#include <cstdint>
#include <vector>

#include "win/types.h"

namespace win::sound {

inline constexpr int RampMicroseconds = 2500;

// Appends soundingSamples of the wave (frequency in 1/65536 Hz; 0 gives silence) at
// volume / 255 of full scale, then silentSamples of silence.
void AppendSquareWave(std::vector<std::int16_t>& samples, int rate, DWORD frequency,
                      int soundingSamples, int silentSamples, int volume);

}  // namespace win::sound
