// Reads back what the program played: SDL's disk audio driver writes the raw samples in the
// format the program opened (here signed 16-bit mono), silence included between notes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Note {
  double startMs = 0;
  double lengthMs = 0;
  double frequencyHz = 0;
};

struct NoteSplitting {
  int silenceLevel = 64;   // |sample| at or below this is silence
  double minGapMs = 5;     // shorter quiet runs belong to the note
};

std::vector<std::int16_t> SamplesFromBytes(const std::vector<std::uint8_t>& bytes);  // little-endian
// Notes separated by silence, in order. The frequency comes from the sign changes (a square
// wave's spectrum misleads estimators that look for the strongest partial).
std::vector<Note> SplitNotes(const std::vector<std::int16_t>& samples, int rate, NoteSplitting how = {});
std::string DescribeNotes(const std::vector<Note>& notes);  // "1500 Hz 200 ms @0 ms, ..."

}  // namespace e2e
