// Side-by-side start-up figures under Xvfb for the programs named on the command line:
//   e2e_startup_bench [--runs N] [--resident-after S] [--idle S] --program LABEL TITLE EXE ...
//                     [--game LABEL TITLE EXE]
// Prints one row per program, the first being the floor the others are held against, their X
// traffic up to the first frame, then the game's own figures; fails when a program gives no
// figures. The targets are shown, not enforced: these are measurements.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/bench/game_figures.h"
#include "e2e/bench/startup_figures.h"

namespace {

using namespace e2e::bench;

constexpr int SkipExitCode = 77;  // ctest's SKIP_RETURN_CODE: no Xvfb here

// Takes the arguments from left to right and keeps the programs in the order given, which matters
// because the first one becomes the floor. An option with too few values after it matches no
// branch and is reported as unexpected, as is an unknown word.
bool ParseArguments(int argc, char** argv, BenchSettings* settings, std::vector<BenchProgram>* programs) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The number of arguments after this one. With argc 5 and i at 1 it is 3, just enough for the
    // three values of --program.
    const int left = argc - i - 1;
    if (arg == "--runs" && left >= 1) {
      // At least one counted start: 0, a negative number or a word that atoi reads as 0 all become
      // 1.
      settings->startRuns = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--resident-after" && left >= 1) {
      settings->residentAfterSeconds = std::atof(argv[++i]);
    } else if (arg == "--idle" && left >= 1) {
      settings->idleSeconds = std::atof(argv[++i]);
    } else if ((arg == "--program" || arg == "--game") && left >= 3) {
      // Here i still stands on the option, so the values are read at i + 1 to i + 3 before it is
      // moved past them.
      programs->push_back({argv[i + 1], argv[i + 2], argv[i + 3], arg == "--game"});
      i += 3;
    } else {
      std::fprintf(stderr, "unexpected argument: %s\n", arg.c_str());
      return false;
    }
  }
  // An empty list is refused here because the tables take the first entry as the floor without
  // checking that there is one.
  return !programs->empty();
}

// Needs at least one value, in ascending order; the callers test for an empty list first. For 10,
// 12, 20, 30 it gives (12 + 20) / 2 = 16.
double Median(const std::vector<double>& sorted) {
  const std::size_t n = sorted.size();
  return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

constexpr double FirstFrameTarget = 1.2;  // times the floor's
constexpr double ResidentTargetMiB = 12;
constexpr double PeakResidentTargetMiB = 14;
constexpr double FlipErrorTargetMs = 3;

const char* Verdict(bool met) { return met ? "ok" : "MISSED"; }

// A memory figure in MiB and its ratio to the floor's, into cells of 32 characters.
void PrintMemory(const std::optional<long>& kib, const std::optional<long>& floorKib, char* figure, char* ratio) {
  // Without a figure both cells keep the dash the caller put there; without the floor's, only the
  // ratio does. 12288 KiB against 10240 gives "12.0 MiB" and "x 1.20".
  if (!kib) return;
  std::snprintf(figure, 32, "%.1f MiB", *kib / 1024.0);
  if (floorKib) std::snprintf(ratio, 32, "x %.2f", double(*kib) / *floorKib);
}

// The two lists run in parallel, one entry per program at the same index, and the first-frame
// times must already be sorted.
void PrintTable(const std::vector<BenchProgram>& programs, const std::vector<ProgramFigures>& figures,
                const BenchSettings& settings) {
  std::printf("\n%-18s %26s %8s %14s %8s %14s %8s %18s %8s\n", "program", "first frame ms: median", "ratio",
              "resident", "ratio", "peak", "ratio", "CPU while idle", "ratio");
  std::printf("%-18s %26s %8s %11.0f s %8s %11.0f s %8s %15.0f s %8s\n", "", "(range)", "",
              settings.residentAfterSeconds, "", settings.residentAfterSeconds, "", settings.idleSeconds, "");
  const ProgramFigures& floor = figures.front();
  // 0 stands for a floor without first-frame times; the test before the division below then leaves
  // the ratios as dashes.
  const double floorMs = floor.firstFrameMs.empty() ? 0 : Median(floor.firstFrameMs);
  for (std::size_t i = 0; i < programs.size(); ++i) {
    const ProgramFigures& f = figures[i];
    // Each cell starts as a dash, so a program with only some of its figures still gets a full
    // row.
    char frame[64] = "-", frameRatio[32] = "-", resident[32] = "-", residentRatio[32] = "-", peak[32] = "-",
         peakRatio[32] = "-", cpu[32] = "-", cpuRatio[32] = "-";
    if (!f.firstFrameMs.empty()) {
      const double median = Median(f.firstFrameMs);
      // The times are sorted, so the first and last are the ends of the range.
      std::snprintf(frame, sizeof frame, "%.1f (%.1f-%.1f)", median, f.firstFrameMs.front(), f.firstFrameMs.back());
      if (floorMs > 0) std::snprintf(frameRatio, sizeof frameRatio, "x %.2f", median / floorMs);
    }
    PrintMemory(f.residentKiB, floor.residentKiB, resident, residentRatio);
    PrintMemory(f.peakResidentKiB, floor.peakResidentKiB, peak, peakRatio);
    if (f.idleCpuPercent) {
      std::snprintf(cpu, sizeof cpu, "%.3f %%%s", *f.idleCpuPercent, programs[i].game ? " (clock)" : "");
      // An idle floor can come out at exactly 0 %, which gives nothing to divide by; the ratio
      // then stays a dash.
      if (floor.idleCpuPercent && *floor.idleCpuPercent > 0)
        std::snprintf(cpuRatio, sizeof cpuRatio, "x %.1f", *f.idleCpuPercent / *floor.idleCpuPercent);
    }
    std::printf("%-18s %26s %8s %14s %8s %14s %8s %18s %8s\n", programs[i].label.c_str(), frame, frameRatio,
                resident, residentRatio, peak, peakRatio, cpu, cpuRatio);
  }
  std::printf("(median of %d starts each; CPU as a share of one core; ratios against the first row)\n",
              settings.startRuns);
}

void PrintXTrafficTable(const std::vector<BenchProgram>& programs, const std::vector<ProgramFigures>& figures) {
  std::printf("\nX traffic up to the first frame (counted on the wire, so the machine's load does not change it)\n");
  std::printf("%-18s %12s %10s %10s %12s %10s\n", "program", "connections", "requests", "replies", "round trips",
              "more");
  const std::optional<XTraffic>& floor = figures.front().xTraffic;
  for (std::size_t i = 0; i < programs.size(); ++i) {
    const std::optional<XTraffic>& x = figures[i].xTraffic;
    if (!x) {
      std::printf("%-18s %12s\n", programs[i].label.c_str(), "-");
      continue;
    }
    char more[32] = "-";
    // A difference and not a ratio, with its sign: 25 round trips against the floor's 18 print as
    // +7. The floor's own row keeps the dash.
    if (floor && i > 0) std::snprintf(more, sizeof more, "%+ld", x->roundTrips - floor->roundTrips);
    std::printf("%-18s %12d %10ld %10ld %12ld %10s\n", programs[i].label.c_str(), x->connections, x->requests,
                x->replies, x->roundTrips, more);
  }
  std::printf("(a round trip: the program sent again after a reply came; \"more\": than the first row)\n");
}

// Each line is printed only when its figures exist, so a failed measurement shortens the list. The
// verdicts are text only and do not reach the exit status.
void PrintGameTable(const BenchProgram& game, const ProgramFigures& figures, const ProgramFigures& floor,
                    const GameFigures& own) {
  std::printf("\n%s against its targets\n", game.label.c_str());
  if (!figures.firstFrameMs.empty() && !floor.firstFrameMs.empty()) {
    const double ratio = Median(figures.firstFrameMs) / Median(floor.firstFrameMs);
    std::printf("  first frame            x %.2f of the empty window (target at most x %.1f)  %s\n", ratio,
                FirstFrameTarget, Verdict(ratio <= FirstFrameTarget));
  }
  if (figures.residentKiB) {
    const double mib = *figures.residentKiB / 1024.0;
    std::printf("  resident after 5 s     %.1f MiB (target at most %.0f MiB)  %s\n", mib, ResidentTargetMiB,
                Verdict(mib <= ResidentTargetMiB));
  }
  if (figures.peakResidentKiB) {
    const double mib = *figures.peakResidentKiB / 1024.0;
    std::printf("  peak up to then        %.1f MiB (target at most %.0f MiB)  %s\n", mib, PeakResidentTargetMiB,
                Verdict(mib <= PeakResidentTargetMiB));
  }
  if (figures.idleCpuPercent) {
    // "About 0" is judged as less than half a percent of one core.
    std::printf("  idle, clock running    %.3f %% of a core (target about 0)  %s\n", *figures.idleCpuPercent,
                Verdict(*figures.idleCpuPercent < 0.5));
  }
  if (own.missCpuMs && own.missWallMs) {
    std::printf("  one miss               %.1f ms of processor in %.0f ms (%.2f %%)\n", *own.missCpuMs, *own.missWallMs,
                100 * *own.missCpuMs / *own.missWallMs);
  }
  // Also guards the mean below, which divides by the number of frames.
  if (!own.frameErrorsMs.empty()) {
    double worst = 0, sum = 0;
    for (double e : own.frameErrorsMs) {
      // Errors count by size, so early and late frames do not cancel out: -2 and 2 give a mean of
      // 2, not 0.
      worst = std::max(worst, std::abs(e));
      sum += std::abs(e);
    }
    std::printf("  flip frames            worst %.2f ms, mean %.2f ms off their 100 ms marks (%d flips, %zu frames;"
                " target under %.0f ms)  %s\n",
                worst, sum / own.frameErrorsMs.size(), own.flips, own.frameErrorsMs.size(), FlipErrorTargetMs,
                Verdict(worst < FlipErrorTargetMs));
  }
}

}  // namespace

// Returns 0 when all programs gave their figures, 1 when Xvfb does not start or a measurement
// fails, 2 for bad arguments and the skip code when Xvfb is not installed.
int main(int argc, char** argv) {
  BenchSettings settings;
  std::vector<BenchProgram> programs;
  if (!ParseArguments(argc, argv, &settings, &programs)) {
    std::fprintf(stderr,
                 "usage: %s [--runs N] [--resident-after S] [--idle S] --program LABEL TITLE EXE... "
                 "[--game LABEL TITLE EXE]\n",
                 argv[0]);
    return 2;
  }
  e2e::XvfbStart start = e2e::XvfbSession::Start();
  // Tested before the missing session below, so that a machine without Xvfb counts as skipped and
  // not as failed.
  if (start.notInstalled) {
    std::printf("skipped: %s\n", start.error.c_str());
    return SkipExitCode;
  }
  if (!start.session) {
    std::fprintf(stderr, "cannot start Xvfb: %s\n", start.error.c_str());
    return 1;
  }
  // The session belongs to start, which must therefore outlive every measurement.
  const e2e::XvfbSession& xvfb = *start.session;
  // One entry per program, at the same index. Its error text also steers the run: once it is set,
  // the first-frame, traffic and settling steps pass that program over.
  std::vector<ProgramFigures> figures(programs.size());
  // Starts take turns, after one uncounted start each, so that no program gains from the
  // libraries another one brought into the page cache.
  for (int run = -1; run < settings.startRuns; ++run) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
      // A program that failed is not started again in later rounds, but the times it gave before
      // stay and are shown.
      if (!figures[i].error.empty()) continue;
      const std::optional<double> ms = MeasureFirstFrame(xvfb, programs[i], &figures[i].error);
      // Round -1 is the uncounted one: with --runs 3 a program starts four times here and keeps
      // three times.
      if (ms && run >= 0) figures[i].firstFrameMs.push_back(*ms);
    }
  }
  for (std::size_t i = 0; i < programs.size(); ++i)
    if (figures[i].error.empty()) figures[i].xTraffic = MeasureXTraffic(xvfb, programs[i], &figures[i].error);
  int status = 0;
  for (std::size_t i = 0; i < programs.size(); ++i) {
    if (figures[i].error.empty()) {
      std::printf("letting %s settle...\n", programs[i].label.c_str());
      // Flushed so that the message is out before the measurement, even when stdout is buffered
      // into a pipe.
      std::fflush(stdout);
      MeasureSettled(xvfb, programs[i], settings, &figures[i]);
    }
    // Done for failed programs too, since the tables print their rows as well and the median and
    // range rely on the order.
    std::sort(figures[i].firstFrameMs.begin(), figures[i].firstFrameMs.end());
    // Looked at again because settling may have failed just now; errors of the earlier steps are
    // reported here too. The other programs still get their turn.
    if (!figures[i].error.empty()) {
      std::fprintf(stderr, "%s: %s\n", programs[i].label.c_str(), figures[i].error.c_str());
      status = 1;
    }
  }
  PrintTable(programs, figures, settings);
  PrintXTrafficTable(programs, figures);
  // The game's own figures come last, when both tables are already out. This step does not look at
  // earlier errors, and its table is printed even if it fails, with the lines that have figures.
  for (std::size_t i = 0; i < programs.size(); ++i) {
    if (!programs[i].game) continue;
    GameFigures own;
    MeasureGame(xvfb, programs[i], &own);
    if (!own.error.empty()) {
      std::fprintf(stderr, "%s: %s\n", programs[i].label.c_str(), own.error.c_str());
      status = 1;
    }
    PrintGameTable(programs[i], figures[i], figures.front(), own);
  }
  return status;
}
