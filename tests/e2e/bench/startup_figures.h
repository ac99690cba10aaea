// Measures one program under Xvfb as a player meets it: how soon its first frame is on the
// screen after exec, how much memory it holds once settled, and what it burns while idle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/bench/x_round_trips.h"
#include "e2e/driver/xvfb_session.h"

namespace e2e::bench {

struct BenchProgram {
  std::string label;       // the row of the table
  std::string title;       // its window's title
  std::string executable;
  bool game = false;       // the game: its clock runs while it idles, and it has figures of its own
};

struct BenchSettings {
  int startRuns = 7;
  double residentAfterSeconds = 5;
  double idleSeconds = 30;
};

struct ProgramFigures {
  std::vector<double> firstFrameMs;  // one per start
  std::optional<long> residentKiB;
  std::optional<long> peakResidentKiB;  // the most it held up to then
  std::optional<double> idleCpuPercent;  // of one core; the game's with its clock running
  std::optional<XTraffic> xTraffic;      // to the first frame
  std::string error;                     // why a figure is missing
};

// One start: the milliseconds from just before exec to the first frame on the screen.
std::optional<double> MeasureFirstFrame(const XvfbSession& xvfb, const BenchProgram& program, std::string* error);
// One more start, through a counter of its X traffic up to the first frame.
std::optional<XTraffic> MeasureXTraffic(const XvfbSession& xvfb, const BenchProgram& program, std::string* error);
// One more start, left to settle: resident memory, then processor time while idle (the game's
// clock started first by a press on the board).
void MeasureSettled(const XvfbSession& xvfb, const BenchProgram& program, const BenchSettings& settings,
                    ProgramFigures* figures);

}  // namespace e2e::bench
