// What the kernel says a running process costs: resident memory and processor time.
#pragma once

#include <sys/types.h>

#include <optional>

namespace e2e::bench {

std::optional<long> ResidentKiB(pid_t pid);     // VmRSS of /proc/<pid>/status
std::optional<double> CpuSeconds(pid_t pid);    // utime + stime of /proc/<pid>/stat

}  // namespace e2e::bench
