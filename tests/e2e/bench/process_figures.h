// What the kernel says a running process costs: resident memory and processor time.
#pragma once

#include <sys/types.h>

#include <optional>

namespace e2e::bench {

std::optional<long> ResidentKiB(pid_t pid);     // VmRSS of /proc/<pid>/status
std::optional<long> PeakResidentKiB(pid_t pid); // VmHWM: the most it has held so far
std::optional<double> CpuSeconds(pid_t pid);    // utime + stime of /proc/<pid>/stat
// The same to the nanosecond (the clock ticks of /proc/<pid>/stat are 10 ms): the run time of
// every thread from /proc/<pid>/task/*/schedstat; nothing where the kernel keeps none.
std::optional<double> PreciseCpuSeconds(pid_t pid);
// PreciseCpuSeconds where the kernel has it, else CpuSeconds.
inline std::optional<double> BestCpuSeconds(pid_t pid) {
  std::optional<double> precise = PreciseCpuSeconds(pid);
  return precise ? precise : CpuSeconds(pid);
}

}  // namespace e2e::bench
