/*
 * Reads a process's memory and processor time from the text files under /proc. Each function opens
 * its file afresh, so a caller measures a span by subtracting two readings, and a process that has
 * gone yields nothing.
 */
#include "e2e/bench/process_figures.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e::bench {

namespace {

// A field of /proc/<pid>/status in kB, such as "VmRSS:".
std::optional<long> StatusKiB(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The field must start the line; std::stol skips the blanks before the number and stops at the
    // unit.
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return std::nullopt;
}

}  // namespace

std::optional<long> ResidentKiB(pid_t pid) { return StatusKiB(pid, "VmRSS:"); }
std::optional<long> PeakResidentKiB(pid_t pid) { return StatusKiB(pid, "VmHWM:"); }

std::optional<double> CpuSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), {});
  // The command name in parentheses may hold spaces; the fields count from after it.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  // Skips the parenthesis and the space after it, so the first word read is field 3.
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  unsigned long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {  // field 3 is the state
    if (i == 14) utime = std::stoul(field);
    if (i == 15) stime = std::stoul(field);
  }
  if (!fields) return std::nullopt;
  // With 100 ticks a second, 150 user and 50 system ticks make 2 seconds.
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

std::optional<double> PreciseCpuSeconds(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code failed;
  double seconds = 0;
  bool any = false;
  for (const auto& task : std::filesystem::directory_iterator(tasks, failed)) {
    std::ifstream schedstat(task.path() / "schedstat");
    unsigned long long ns = 0;
    // A thread may end between the listing and the read; it is passed over.
    if (!(schedstat >> ns)) continue;
    seconds += ns / 1e9;
    any = true;
  }
  if (failed || !any) return std::nullopt;
  return seconds;
}

}  // namespace e2e::bench
