/*
 * Turns raw bytes into samples, cuts the samples into notes at the quiet stretches, and measures
 * each note's pitch by counting sign changes. Everything works on the vectors passed in, so a
 * growing recording can be analysed again from its beginning.
 */
#include "e2e/driver/audio_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace e2e {
namespace {

bool Loud(std::int16_t sample, int silenceLevel) { return std::abs(int(sample)) > silenceLevel; }

// From the first sign change to the last lie (changes - 1) half periods exactly, whatever
// part of a cycle the note starts or ends in.
double Frequency(const std::vector<std::int16_t>& samples, std::size_t begin, std::size_t end, int rate) {
  int sign = 0, changes = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const int s = samples[i] > 0 ? 1 : samples[i] < 0 ? -1 : 0;
    if (s == 0) continue;
    if (sign != 0 && s != sign) {
      if (changes++ == 0) first = i;
      last = i;
    }
    sign = s;
  }
  // One change spans no half period, so the answer is 0. At 8000 samples a second, 9 changes
  // spread over 32 samples are 4 cycles in 4 ms, or 1000 Hz.
  if (changes < 2) return 0;
  return (changes - 1) / 2.0 / (double(last - first) / rate);
}

}  // namespace

std::vector<std::int16_t> SamplesFromBytes(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The cast restores the sign: bytes FF FF make 65535, which becomes -1. An odd last byte is
    // dropped.
    samples[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  return samples;
}

std::vector<Note> SplitNotes(const std::vector<std::int16_t>& samples, int rate, NoteSplitting how) {
  std::vector<Note> notes;
  if (rate <= 0) return notes;
  // Rounded up and at least one sample: 5 ms at 22050 Hz is 110.25, so 111. A quiet run of 110
  // stays inside the note and one of 111 ends it.
  const auto minGap = static_cast<std::size_t>(std::max(1.0, std::ceil(how.minGapMs * rate / 1000)));
  const auto msAt = [rate](std::size_t sample) { return 1000.0 * double(sample) / rate; };
  std::size_t i = 0;
  while (i < samples.size()) {
    while (i < samples.size() && !Loud(samples[i], how.silenceLevel)) ++i;
    if (i == samples.size()) break;
    const std::size_t begin = i;
    std::size_t end = i;  // one past the last loud sample
    for (; i < samples.size() && i - end < minGap; ++i) {
      if (Loud(samples[i], how.silenceLevel)) end = i + 1;
    }
    notes.push_back({msAt(begin), msAt(end) - msAt(begin), Frequency(samples, begin, end, rate)});
    i = end;
  }
  return notes;
}

std::string DescribeNotes(const std::vector<Note>& notes) {
  if (notes.empty()) return "no notes";
  std::string text;
  for (const Note& note : notes) {
    char part[64];
    std::snprintf(part, sizeof part, "%s%.0f Hz %.1f ms @%.0f ms", text.empty() ? "" : ", ", note.frequencyHz,
                  note.lengthMs, note.startMs);
    text += part;
  }
  return text;
}

}  // namespace e2e
