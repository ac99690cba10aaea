/*
 * Renders one note as 16-bit samples at the end of the caller's buffer, so successive notes follow
 * each other without a gap.
 */
#include "sound/square_wave.h"

#include <algorithm>

namespace win::sound {

void AppendSquareWave(std::vector<std::int16_t>& samples, int rate, DWORD frequency,
                      int soundingSamples, int silentSamples, int volume) {
  const long amplitude = 32767L * std::clamp(volume, 0, 255) / 255;
  // At 48000 samples a second the ramp is 120 samples; a short note gets at most half its length,
  // and never less than 1, which keeps the division below valid.
  const long ramp = std::max<long>(
      1, std::min<long>(static_cast<long>(rate) * RampMicroseconds / 1000000, soundingSamples / 2));
  const std::uint64_t samplesPerCycle = static_cast<std::uint64_t>(rate) << 16;
  samples.reserve(samples.size() + static_cast<std::size_t>(soundingSamples + silentSamples));
  for (long i = 0; i < soundingSamples; ++i) {
    if (frequency == 0) {
      samples.push_back(0);
      continue;
    }
    // Counting half periods from the start keeps the pitch exact over any length.
    const std::uint64_t halfPeriods = 2 * static_cast<std::uint64_t>(i) * frequency / samplesPerCycle;
    // Rises from 1 to ramp, holds, then falls back to 1 on the last sample.
    const long gain = std::min({ramp, i + 1, soundingSamples - i});
    const long level = amplitude * gain / ramp;
    samples.push_back(static_cast<std::int16_t>(halfPeriods % 2 == 0 ? level : -level));
  }
  samples.insert(samples.end(), static_cast<std::size_t>(std::max(silentSamples, 0)), 0);
}

}  // namespace win::sound
