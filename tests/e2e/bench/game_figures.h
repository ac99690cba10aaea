// The game's own figures under Xvfb: when each frame of a tile's flip reaches the screen
// against its 100 ms marks, and the processor time one miss costs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/bench/startup_figures.h"

namespace e2e::bench {

struct GameFigures {
  // For every flip watched, each frame's time after the first minus its mark (100 ms apart;
  // the sixth is the full picture at 500 ms), in milliseconds.
  std::vector<double> frameErrorsMs;
  int flips = 0;
  std::optional<double> missCpuMs;   // from the second pick's click to both tiles face down
  std::optional<double> missWallMs;
  std::string error;
};

void MeasureGame(const XvfbSession& xvfb, const BenchProgram& game, GameFigures* figures);

// Starts the game's clock the way a player does, with a press on the board (the click also
// turns a tile), and returns once the tile has turned.
bool StartGameClock(const XConnection& x, XWindow window);

}  // namespace e2e::bench
