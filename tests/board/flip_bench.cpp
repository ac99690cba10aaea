// Figures of the real game under Xvfb: when each frame of a flip reaches the screen, and what
// the processor does during a miss and while only the clock runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "e2e/bench/process_figures.h"
#include "e2e/driver/picture_recognition.h"
#include "e2e/driver/screen_capture.h"
#include "e2e/driver/temp_dir.h"
#include "e2e/driver/xvfb_test.h"

namespace {

using Clock = std::chrono::steady_clock;
using e2e::Image;
using e2e::Rect;

constexpr int Tile = 42;
constexpr int BoardLeft = 268;  // in the main window's client area

double MillisecondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

bool SameImage(const Image& a, const Image& b) { return !e2e::FirstDifference(a, b); }

class FlipBench : public e2e::XvfbTest {
 protected:
  void StartGame() {
    e2e::ProgramOptions options;
    options.executable = BEMAZE_EXE;
    options.windowTitle = "Bemazement";
    options.audio = e2e::AudioMode::Discard;
    std::optional<e2e::TempDir> made = e2e::TempDir::Create("flip-bench");
    ASSERT_TRUE(made);
    config.emplace(std::move(*made));
    options.configHome = config->Path();
    std::filesystem::create_directories(config->Path() / "bemazement");
    std::ofstream(config->Path() / "bemazement" / "Bemaze.ini")
        << "[Bemazement]\r\nBoardSize=4\r\nNumPlayer=2\r\nSound=151\r\n";
    game = StartProgram(options);
    ASSERT_TRUE(game);
    std::optional<e2e::XWindow> found = game->WaitForWindow(X());
    ASSERT_TRUE(found) << game->Describe();
    window = *found;
    FindBoard();
  }

  // The board's first tile: T0 at the board's left edge, below the menu bar.
  void FindBoard() {
    const e2e::BitmapSet tiles = e2e::LoadTileBitmaps();
    std::optional<Image> shot = e2e::CaptureWindow(X(), window);
    ASSERT_TRUE(shot);
    for (int y = 0; y < 120; ++y)
      if (e2e::RecognizeTile(tiles, *shot, BoardLeft, y, e2e::WholeTileArea) == "T0") {
        boardTop = y;
        return;
      }
    FAIL() << "no board on the screen";
  }

  Rect InnerArea(int column, int row) const {
    return {BoardLeft + column * Tile + 4, boardTop + row * Tile + 4, 35, 35};
  }

  // Clicks the cell (clickColumn, clickRow), then notes every change of the turning part of
  // the watched cell until `forMs` have passed. What the cell showed is read before the click,
  // so that a first frame drawn at once is not taken for the starting picture.
  std::vector<Clock::time_point> ClickAndWatch(int clickColumn, int clickRow, int column, int row,
                                               double forMs) {
    std::vector<Clock::time_point> changes;
    std::optional<Image> last = e2e::CaptureWindow(X(), window, InnerArea(column, row));
    Click(clickColumn, clickRow);
    const Clock::time_point start = Clock::now();
    while (MillisecondsBetween(start, Clock::now()) < forMs) {
      std::optional<Image> now = e2e::CaptureWindow(X(), window, InnerArea(column, row));
      if (!now || !last || SameImage(*now, *last)) continue;
      changes.push_back(Clock::now());
      last = now;
    }
    return changes;
  }

  void Click(int column, int row) {
    EXPECT_TRUE(Input().Click(window, BoardLeft + column * Tile + 21, boardTop + row * Tile + 21));
  }

  std::optional<e2e::TempDir> config;
  std::unique_ptr<e2e::ProgramUnderTest> game;
  e2e::XWindow window = 0;
  int boardTop = 0;
};

TEST_F(FlipBench, FrameTimesAndProcessorUse) {
  StartGame();
  if (HasFatalFailure()) return;

  // The first pick of each turn: five frames 100 ms apart, then the full picture 100 ms later.
  // The second pick below it: a miss holds the program for about two seconds.
  double worstFrameErrorMs = 0, worstFinalErrorMs = 0;
  double missCpuSeconds = 0, missWallMs = 0;
  int flips = 0, misses = 0;
  for (int column = 0; column < 4; ++column) {
    const std::vector<Clock::time_point> changes = ClickAndWatch(column, 0, column, 0, 700);
    ASSERT_EQ(changes.size(), 6u) << "changes seen in the flip of cell " << column << ",0";
    std::printf("flip %d:", column);
    for (std::size_t k = 0; k < changes.size(); ++k) {
      const double errorMs = std::abs(MillisecondsBetween(changes[0], changes[k]) - 100.0 * k);
      (k < 5 ? worstFrameErrorMs : worstFinalErrorMs) =
          std::max(k < 5 ? worstFrameErrorMs : worstFinalErrorMs, errorMs);
      std::printf(" %.1f", MillisecondsBetween(changes[0], changes[k]));
    }
    std::printf(" ms\n");
    ++flips;

    const std::optional<double> cpuBefore = e2e::bench::CpuSeconds(game->Pid());
    const Clock::time_point clicked = Clock::now();
    const std::vector<Clock::time_point> firstPickBack = ClickAndWatch(column, 1, column, 0, 2300);
    const std::optional<double> cpuAfter = e2e::bench::CpuSeconds(game->Pid());
    if (firstPickBack.size() == 6 && cpuBefore && cpuAfter) {  // a miss: the first pick turned back
      missCpuSeconds += *cpuAfter - *cpuBefore;
      missWallMs += MillisecondsBetween(clicked, firstPickBack.back());
      ++misses;
    }
  }
  std::printf("largest error of the five frames against the 100 ms marks: %.2f ms (%d flips)\n",
              worstFrameErrorMs, flips);
  std::printf("largest error of the full picture against the 500 ms mark: %.2f ms\n",
              worstFinalErrorMs);
  if (misses > 0)
    std::printf("misses: %.0f ms each on average, processor %.2f %% of the wall time (%d misses)\n",
                missWallMs / misses, 100.0 * missCpuSeconds * 1000.0 / missWallMs, misses);
  RecordProperty("largest_frame_error_us", static_cast<int>(worstFrameErrorMs * 1000));

  // Idle with the clock running (the first press started it).
  const std::optional<double> before = e2e::bench::CpuSeconds(game->Pid());
  std::this_thread::sleep_for(std::chrono::seconds(30));
  const std::optional<double> after = e2e::bench::CpuSeconds(game->Pid());
  ASSERT_TRUE(before && after);
  std::printf("idle with the clock running: %.3f %% of 30 s\n", 100.0 * (*after - *before) / 30.0);
}

}  // namespace
