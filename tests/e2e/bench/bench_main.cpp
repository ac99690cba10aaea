// Side-by-side start-up figures under Xvfb for the programs named on the command line:
//   e2e_startup_bench [--runs N] [--resident-after S] [--idle S] --program LABEL TITLE EXE ...
// Prints one row per program; fails when a program gives no figures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/bench/startup_figures.h"

namespace {

using namespace e2e::bench;

constexpr int SkipExitCode = 77;  // ctest's SKIP_RETURN_CODE: no Xvfb here

bool ParseArguments(int argc, char** argv, BenchSettings* settings, std::vector<BenchProgram>* programs) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const int left = argc - i - 1;
    if (arg == "--runs" && left >= 1) {
      settings->startRuns = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--resident-after" && left >= 1) {
      settings->residentAfterSeconds = std::atof(argv[++i]);
    } else if (arg == "--idle" && left >= 1) {
      settings->idleSeconds = std::atof(argv[++i]);
    } else if (arg == "--program" && left >= 3) {
      programs->push_back({argv[i + 1], argv[i + 2], argv[i + 3]});
      i += 3;
    } else {
      std::fprintf(stderr, "unexpected argument: %s\n", arg.c_str());
      return false;
    }
  }
  return !programs->empty();
}

double Median(const std::vector<double>& sorted) {
  const std::size_t n = sorted.size();
  return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

void PrintTable(const std::vector<BenchProgram>& programs, const std::vector<ProgramFigures>& figures,
                const BenchSettings& settings) {
  std::printf("\n%-20s %28s %12s %16s %16s\n", "program", "first frame ms: median (range)", "vs. first",
              "resident after", "CPU while idle");
  std::printf("%-20s %28s %12s %13.0f s %14.0f s\n", "", "", "", settings.residentAfterSeconds, settings.idleSeconds);
  const double floorMs = figures.front().firstFrameMs.empty() ? 0 : Median(figures.front().firstFrameMs);
  for (std::size_t i = 0; i < programs.size(); ++i) {
    const ProgramFigures& f = figures[i];
    char frame[64] = "-", ratio[32] = "-", resident[32] = "-", cpu[32] = "-";
    if (!f.firstFrameMs.empty()) {
      const double median = Median(f.firstFrameMs);
      std::snprintf(frame, sizeof frame, "%.1f (%.1f-%.1f)", median, f.firstFrameMs.front(), f.firstFrameMs.back());
      if (floorMs > 0) std::snprintf(ratio, sizeof ratio, "x %.2f", median / floorMs);
    }
    if (f.residentKiB) std::snprintf(resident, sizeof resident, "%.1f MiB", *f.residentKiB / 1024.0);
    if (f.idleCpuPercent) std::snprintf(cpu, sizeof cpu, "%.2f %%", *f.idleCpuPercent);
    std::printf("%-20s %28s %12s %16s %16s\n", programs[i].label.c_str(), frame, ratio, resident, cpu);
  }
  std::printf("(median of %d starts each; CPU as a share of one core)\n", settings.startRuns);
}

}  // namespace

int main(int argc, char** argv) {
  BenchSettings settings;
  std::vector<BenchProgram> programs;
  if (!ParseArguments(argc, argv, &settings, &programs)) {
    std::fprintf(stderr, "usage: %s [--runs N] [--resident-after S] [--idle S] --program LABEL TITLE EXE...\n",
                 argv[0]);
    return 2;
  }
  e2e::XvfbStart start = e2e::XvfbSession::Start();
  if (start.notInstalled) {
    std::printf("skipped: %s\n", start.error.c_str());
    return SkipExitCode;
  }
  if (!start.session) {
    std::fprintf(stderr, "cannot start Xvfb: %s\n", start.error.c_str());
    return 1;
  }
  const e2e::XvfbSession& xvfb = *start.session;
  std::vector<ProgramFigures> figures(programs.size());
  // Starts take turns, after one uncounted start each, so that no program gains from the
  // libraries another one brought into the page cache.
  for (int run = -1; run < settings.startRuns; ++run) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
      if (!figures[i].error.empty()) continue;
      const std::optional<double> ms = MeasureFirstFrame(xvfb, programs[i], &figures[i].error);
      if (ms && run >= 0) figures[i].firstFrameMs.push_back(*ms);
    }
  }
  int status = 0;
  for (std::size_t i = 0; i < programs.size(); ++i) {
    if (figures[i].error.empty()) {
      std::printf("letting %s settle...\n", programs[i].label.c_str());
      std::fflush(stdout);
      MeasureSettled(xvfb, programs[i], settings, &figures[i]);
    }
    std::sort(figures[i].firstFrameMs.begin(), figures[i].firstFrameMs.end());
    if (!figures[i].error.empty()) {
      std::fprintf(stderr, "%s: %s\n", programs[i].label.c_str(), figures[i].error.c_str());
      status = 1;
    }
  }
  PrintTable(programs, figures, settings);
  return status;
}
