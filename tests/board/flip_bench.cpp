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

  // Every change of the cell's turning part until `forMs` have passed, with its time.
  std::vector<Clock::time_point> WatchCell(int column, int row, double forMs,
                                           std::vector<Image>* frames = nullptr) {
    std::vector<Clock::time_point> changes;
    std::optional<Image> last = e2e::CaptureWindow(X(), window, InnerArea(column, row));
    const Clock::time_point start = Clock::now();
    while (MillisecondsBetween(start, Clock::now()) < forMs) {
      std::optional<Image> now = e2e::CaptureWindow(X(), window, InnerArea(column, row));
      if (!now || !last || SameImage(*now, *last)) continue;
      changes.push_back(Clock::now());
      if (frames) frames->push_back(*now);
      last = now;
    }
    return changes;
  }

  void Click(int column, int row) {
    ASSERT_TRUE(Input().Click(window, BoardLeft + column * Tile + 21, boardTop + row * Tile + 21));
  }

  std::optional<e2e::TempDir> config;
  std::unique_ptr<e2e::ProgramUnderTest> game;
  e2e::XWindow window = 0;
  int boardTop = 0;
};

TEST_F(FlipBench, FrameTimesAndProcessorUse) {
  StartGame();
  if (HasFatalFailure()) return;

  // Frame times: the first pick of several turns; each flip is five frames and the final
  // picture, 100 ms apart.
  double worstErrorMs = 0;
  int flipsMeasured = 0;
  for (int column = 0; column < 4; ++column) {
    Click(column, 0);
    const std::vector<Clock::time_point> changes = WatchCell(column, 0, 700);
    ASSERT_EQ(changes.size(), 6u) << "frames seen for the flip of cell " << column << ",0";
    std::printf("flip %d:", column);
    for (std::size_t k = 0; k < changes.size(); ++k) {
      const double at = MillisecondsBetween(changes[0], changes[k]);
      worstErrorMs = std::max(worstErrorMs, std::abs(at - 100.0 * k));
      std::printf(" %.1f", at);
    }
    std::printf(" ms\n");
    ++flipsMeasured;

    // The second pick of the turn: a miss holds the program for about two seconds.
    const std::optional<double> cpuBefore = e2e::bench::CpuSeconds(game->Pid());
    const Clock::time_point clicked = Clock::now();
    Click(column, 1);
    const std::vector<Clock::time_point> secondChanges = WatchCell(column, 0, 2300);
    const std::optional<double> cpuAfter = e2e::bench::CpuSeconds(game->Pid());
    if (!secondChanges.empty() && cpuBefore && cpuAfter) {
      // The first pick turned back: a miss, from the click to its last frame.
      const double wallMs = MillisecondsBetween(clicked, secondChanges.back());
      std::printf("miss after flip %d: %.0f ms, processor %.2f %%\n", column, wallMs,
                  100.0 * (*cpuAfter - *cpuBefore) * 1000.0 / wallMs);
    }
  }
  std::printf("largest frame error against the 100 ms marks: %.2f ms over %d flips\n",
              worstErrorMs, flipsMeasured);
  RecordProperty("largest_frame_error_us", static_cast<int>(worstErrorMs * 1000));

  // Idle with the clock running (a press has started it).
  const std::optional<double> before = e2e::bench::CpuSeconds(game->Pid());
  std::this_thread::sleep_for(std::chrono::seconds(30));
  const std::optional<double> after = e2e::bench::CpuSeconds(game->Pid());
  ASSERT_TRUE(before && after);
  std::printf("idle with the clock running: %.3f %% of 30 s\n", 100.0 * (*after - *before) / 30.0);
}

}  // namespace
