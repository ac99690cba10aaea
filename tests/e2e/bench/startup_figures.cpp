/*
 * Starts a program under Xvfb and times it until its window shows something other than black.
 * StartToFirstFrame does this for both MeasureFirstFrame, which keeps only the time, and
 * MeasureSettled, which keeps the program running and goes on to read memory and idle processor
 * time. MeasureXTraffic shares only the options and leaves the start to the traffic counter.
 */
#include "e2e/bench/startup_figures.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "e2e/bench/game_figures.h"
#include "e2e/bench/process_figures.h"
#include "e2e/driver/program_under_test.h"
#include "e2e/driver/screen_capture.h"
#include "e2e/driver/x_windows.h"

namespace e2e::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Milliseconds FrameTimeout{10000};
constexpr Milliseconds FramePoll{1};

// A window nobody has drawn in is black; the first frame is anything else.
bool LooksDrawn(const Image& image) {
  return std::any_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) { return p != 0; });
}

// Starts the program and returns when its first frame is on the screen, with the time taken
// since just before exec; nothing (and the reason) if it never came.
ProgramOptions OptionsOf(const BenchProgram& program) {
  ProgramOptions options;
  options.executable = program.executable;
  options.windowTitle = program.title;
  options.audio = AudioMode::Discard;
  return options;
}

std::optional<double> StartToFirstFrame(const XvfbSession& xvfb, const BenchProgram& program,
                                        std::unique_ptr<ProgramUnderTest>* started, std::string* error,
                                        std::optional<XWindow>* shownWindow = nullptr) {
  const ProgramOptions options = OptionsOf(program);
  const Clock::time_point begin = Clock::now();
  *started = ProgramUnderTest::Start(xvfb.DisplayName(), options, error);
  if (!*started) return std::nullopt;
  const XConnection& x = xvfb.X();
  std::optional<XWindow> window;
  const bool drawn = WaitUntil([&] {
    // Once found, the window is kept, so later polls only capture it. The process id keeps a
    // window of the same title from another program out of the figure.
    if (!window) window = FindWindowByTitle(x, program.title, (*started)->Pid());
    if (!window) return false;
    const std::optional<Image> shown = CaptureWindow(x, *window);
    return shown && LooksDrawn(*shown);
  }, FrameTimeout, FramePoll);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  // Handed over even when nothing was drawn; it is empty if no window was found.
  if (shownWindow != nullptr) *shownWindow = window;
  if (drawn) return ms;
  *error = (window ? "its window stayed black; " : "no window titled \"" + program.title + "\"; ") +
           (*started)->Describe();
  return std::nullopt;
}

Clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

std::optional<double> MeasureFirstFrame(const XvfbSession& xvfb, const BenchProgram& program, std::string* error) {
  std::unique_ptr<ProgramUnderTest> started;
  return StartToFirstFrame(xvfb, program, &started, error);
}

std::optional<XTraffic> MeasureXTraffic(const XvfbSession& xvfb, const BenchProgram& program, std::string* error) {
  return CountStartTraffic(xvfb, OptionsOf(program), error);
}

void MeasureSettled(const XvfbSession& xvfb, const BenchProgram& program, const BenchSettings& settings,
                    ProgramFigures* figures) {
  std::unique_ptr<ProgramUnderTest> settled;
  std::optional<XWindow> window;
  const Clock::time_point begin = Clock::now();
  if (!StartToFirstFrame(xvfb, program, &settled, &figures->error, &window)) return;
  // Counted from before the start, not from the first frame: with 5 seconds set and a first frame
  // after 0.3, this sleeps about 4.7.
  std::this_thread::sleep_until(begin + Seconds(settings.residentAfterSeconds));
  // Memory is read before the press on the board, so the game's figure does not include what the
  // turned tile brings in.
  figures->residentKiB = ResidentKiB(settled->Pid());
  figures->peakResidentKiB = PeakResidentKiB(settled->Pid());
  if (program.game && !(settled->WaitForWindow(xvfb.X()) && StartGameClock(xvfb.X(), *window))) {
    figures->error = "the game's clock could not be started: " + settled->Describe();
    return;
  }
  const std::optional<double> cpuBefore = BestCpuSeconds(settled->Pid());
  const Clock::time_point idleBegin = Clock::now();
  std::this_thread::sleep_until(idleBegin + Seconds(settings.idleSeconds));
  const std::optional<double> cpuAfter = BestCpuSeconds(settled->Pid());
  // The time really slept is measured, since a sleep can overrun and the percentage would then
  // come out too high.
  const double idleSeconds = std::chrono::duration<double>(Clock::now() - idleBegin).count();
  // For example, 0.6 seconds of processor time over 30 seconds is 2 percent. Threads add up, so a
  // program busy on several cores can pass 100.
  if (cpuBefore && cpuAfter && idleSeconds > 0) figures->idleCpuPercent = 100 * (*cpuAfter - *cpuBefore) / idleSeconds;
  if (!figures->residentKiB || !figures->peakResidentKiB || !figures->idleCpuPercent) figures->error = "cannot read /proc of " + settled->Describe();
}

}  // namespace e2e::bench
