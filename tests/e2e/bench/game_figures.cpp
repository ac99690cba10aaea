/*
 * Clicks tiles in the running game and captures its window over and over to time how the flips
 * reach the screen. FlipWatcher::Watch collects the moments at which the five turning frames and
 * the final picture first show, and Record turns them into deviations from the 100 ms marks.
 * MeasureGame starts the program on its own settings and plays turns until two picks differ,
 * because only then do tiles turn back and a miss can be priced. StartGameClock stands apart: it
 * works on a window that is already open.
 */
#include "e2e/bench/game_figures.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "e2e/bench/process_figures.h"
#include "e2e/driver/file_bytes.h"
#include "e2e/driver/picture_recognition.h"
#include "e2e/driver/program_under_test.h"
#include "e2e/driver/screen_capture.h"
#include "e2e/driver/x_input.h"
#include "e2e/game/game_geometry.h"
#include "e2e/game/settings_text.h"

namespace e2e::bench {
namespace {

using Clock = std::chrono::steady_clock;
using game::GameGeometry;

constexpr int Inner = 35;  // the turning part of a tile
constexpr std::uint32_t White = 0xFFFFFF;
constexpr Milliseconds FlipWatch{900};

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The white bar of each of the five frames, as columns of the turning part (first and last).
constexpr int BarColumns[5][2] = {{2, 3}, {8, 11}, {15, 19}, {25, 28}, {32, 33}};

bool ColumnIsWhite(const Image& part, int x) {
  for (int y = 0; y < part.height; ++y) {
    if (part.At(x, y) != White) return false;
  }
  return true;
}

// Which frame the turning part shows: 0 to 4 by its white bar, -1 for none of them.
int FrameShown(const Image& part) {
  for (int frame = 0; frame < 5; ++frame) {
    bool matches = true;
    for (int x = 0; x < Inner && matches; ++x) {
      // The match has to hold both ways: columns inside the bar are wholly white and the others
      // are not. For frame 1 that means columns 8 to 11 white and the remaining 31 not, so one
      // extra white column rules the frame out.
      const bool bar = x >= BarColumns[frame][0] && x <= BarColumns[frame][1];
      matches = ColumnIsWhite(part, x) == bar;
    }
    if (matches) return frame;
  }
  return -1;
}

Rect InnerArea(const GameGeometry& g, int column, int row) {
  const game::Point p = g.CellOrigin(column, row);
  return {p.x + TileInnerArea.x, p.y + TileInnerArea.y, Inner, Inner};
}

struct FlipWatcher {
  const XConnection& x;
  XWindow window;
  const BitmapSet& tiles;
  GameGeometry geometry;

  // Clicks `clicked` (or nothing) and watches `watched` until it shows `until` (a face, or the
  // back) whole; the times each frame first appeared, and of that last picture.
  std::optional<std::vector<double>> Watch(XInput* input, game::Point clicked, int column, int row, bool toBack,
                                            std::string* face) const {
    const Clock::time_point start = Clock::now();
    // Slots 0 to 4 hold the frames' times and slot 5 the final picture's; -1 marks one not seen
    // yet.
    std::vector<double> seen(6, -1);
    if (input != nullptr && !input->Click(window, clicked.x, clicked.y)) return std::nullopt;
    const Rect area = InnerArea(geometry, column, row);
    const game::Point origin = geometry.CellOrigin(column, row);
    while (MsSince(start) < 3000) {
      const std::optional<Image> part = CaptureWindow(x, window, area);
      // A failed capture is simply tried again, until the three seconds are over.
      if (!part) continue;
      const double at = MsSince(start);
      const int frame = FrameShown(*part);
      if (frame >= 0 && seen[frame] < 0) seen[frame] = at;
      // The final picture is looked for only after the last frame has been seen. If that frame
      // slips by between two captures, the watch runs out and returns nothing; an earlier one that
      // slips by stays -1 and is left to Record.
      if (seen[4] >= 0) {
        std::optional<Image> whole = CaptureWindow(x, window, Rect{origin.x, origin.y, 42, 42});
        const std::string shown = whole ? RecognizeTile(tiles, *whole, 0, 0) : UnknownPicture;
        // "T0" is the back, so this accepts the back when the tile turns down and a recognized
        // face when it turns up.
        if (shown != UnknownPicture && (shown == "T0") == toBack) {
          // This is the time of the inner capture just before, so capturing and recognizing the
          // whole tile adds nothing to it.
          seen[5] = at;
          if (face != nullptr) *face = shown;
          return seen;
        }
      }
    }
    return std::nullopt;
  }
};

// Adds five errors for a flip seen whole, and nothing if a time is missing. Times of 12, 113, 212,
// 315, 412 and 514 ms give 1, 0, 3, 0 and 2: the delay before the first frame cancels out.
bool Record(const std::optional<std::vector<double>>& seen, GameFigures* figures) {
  if (!seen) return false;
  for (double t : *seen) {
    if (t < 0) return false;
  }
  for (int k = 1; k < 6; ++k) figures->frameErrorsMs.push_back((*seen)[k] - (*seen)[0] - 100.0 * k);
  ++figures->flips;
  return true;
}

}  // namespace

bool StartGameClock(const XConnection& x, XWindow window) {
  std::unique_ptr<XInput> input = XInput::Create(x);
  const GameGeometry g;
  const BitmapSet tiles = LoadTileBitmaps();
  const game::Point centre = g.CellCentre(0, 0);
  if (!input || !input->Click(window, centre.x, centre.y)) return false;
  return WaitUntil([&] {
    const std::optional<Image> shot = CaptureWindow(x, window);
    if (!shot) return false;
    const std::string tile = RecognizeTile(tiles, *shot, g.CellOrigin(0, 0).x, g.CellOrigin(0, 0).y);
    // A picture that is not recognized, such as a tile halfway through its turn, counts as not yet
    // turned.
    return tile != "T0" && tile != UnknownPicture;
  });
}

void MeasureGame(const XvfbSession& xvfb, const BenchProgram& game, GameFigures* figures) {
  std::optional<TempDir> config = TempDir::Create("bemaze-bench");
  if (!config) {
    figures->error = "no configuration folder";
    return;
  }
  std::filesystem::create_directories(config->Path() / "bemazement");
  const std::string settings = game::SettingsText({game::SoundOffKey});  // the notes are not the figure
  // The settings have to be in place before the program starts, with its configuration home set to
  // this folder.
  WriteFileBytes(config->Path() / "bemazement" / "Bemaze.ini", {settings.begin(), settings.end()});
  ProgramOptions options;
  options.executable = game.executable;
  options.windowTitle = game.title;
  options.audio = AudioMode::Discard;
  options.configHome = config->Path();
  std::string error;
  std::unique_ptr<ProgramUnderTest> program = ProgramUnderTest::Start(xvfb.DisplayName(), options, &error);
  const std::optional<XWindow> window = program ? program->WaitForWindow(xvfb.X()) : std::nullopt;
  std::unique_ptr<XInput> input = XInput::Create(xvfb.X());
  if (!window || !input) {
    figures->error = "the game did not start: " + (program ? program->Describe() : error);
    return;
  }
  const BitmapSet tiles = LoadTileBitmaps();
  const FlipWatcher watcher{xvfb.X(), *window, tiles, GameGeometry{}};
  // Turns of a first pick in row 0 and a second in row 1 until one misses; every flip up is
  // watched, and the miss's two flips down.
  for (int column = 0; column < 4 && !figures->missCpuMs; ++column) {
    std::string first, second;
    if (!Record(watcher.Watch(input.get(), watcher.geometry.CellCentre(column, 0), column, 0, false, &first), figures)) {
      figures->error = "the first pick's flip was not seen whole";
      return;
    }
    // Read after the first pick's flip has ended, so the miss's cost covers the second pick's flip
    // up and the turning back, but not the first pick.
    const std::optional<double> cpuBefore = BestCpuSeconds(program->Pid());
    const Clock::time_point clicked = Clock::now();
    if (!Record(watcher.Watch(input.get(), watcher.geometry.CellCentre(column, 1), column, 1, false, &second), figures)) {
      figures->error = "the second pick's flip was not seen whole";
      return;
    }
    if (first == second) continue;  // a pair: no miss this turn
    // Without an input Watch only looks, as the game turns the tiles back by itself. The row 1
    // tile is followed to its end before the row 0 tile. A flip not seen whole adds no errors
    // here, and the processor time is still taken.
    Record(watcher.Watch(nullptr, {}, column, 1, true, nullptr), figures);
    Record(watcher.Watch(nullptr, {}, column, 0, true, nullptr), figures);
    const std::optional<double> cpuAfter = BestCpuSeconds(program->Pid());
    if (cpuBefore && cpuAfter) {
      figures->missCpuMs = 1000 * (*cpuAfter - *cpuBefore);
      figures->missWallMs = std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
    }
  }
  if (!figures->missCpuMs) figures->error = "no miss in four turns";
}

}  // namespace e2e::bench
