/*
 * Raises this process's soft limit of open files, reads back what the system granted, and words a
 * warning for the operator when that is still too little.
 */
#include "server/open_files.h"

#include <sys/resource.h>

#include <algorithm>

namespace rooms {

std::optional<std::string> RaiseOpenFilesLimit(std::uint64_t wanted) {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return "the limit of open files could not be read";
  if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < wanted) {
    // Past the hard limit only with the privilege to; else the soft one up to it.
    const rlimit raised{wanted, files.rlim_max == RLIM_INFINITY ? RLIM_INFINITY : std::max<rlim_t>(files.rlim_max, wanted)};
    if (setrlimit(RLIMIT_NOFILE, &raised) != 0) {
      // A process without privilege cannot raise its hard limit but may lift the soft one up to
      // it, so the second try asks just that.
      files.rlim_cur = files.rlim_max;
      setrlimit(RLIMIT_NOFILE, &files);
    }
    getrlimit(RLIMIT_NOFILE, &files);
  }
  if (files.rlim_cur == RLIM_INFINITY || files.rlim_cur >= wanted) return std::nullopt;
  // With 1024 granted, the message speaks of about 1024 - 64 = 960 connections.
  return "open files limited to " + std::to_string(files.rlim_cur) + " (hard limit " + std::to_string(files.rlim_max) +
         ") where " + std::to_string(wanted) + " were wanted: connections past about " +
         std::to_string(files.rlim_cur > FilesOfItsOwn ? files.rlim_cur - FilesOfItsOwn : 0) + " at once wait until others end";
}

}  // namespace rooms
