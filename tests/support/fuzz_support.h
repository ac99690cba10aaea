// What the fuzz targets share: a throwaway configuration folder, inputs grown to megabytes,
// and a check that stops the run.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "win/faults.h"

namespace fuzzsupport {

inline void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// $XDG_CONFIG_HOME becomes a new temporary folder, removed at exit; its Windows directory is
// returned. Files there are not flushed to the disk: a flush per input would be all the run.
// The folder is in memory (/dev/shm) where the machine has that: every input writes a file and
// saves it through a temporary file and a rename, which on a disk's file system (ext4) cost
// a journal commit, a write-back forced by the rename and a discard of the old blocks each:
// a third to a half of profile_fuzz's time there. The calls of the platform are the same on either.
inline std::string UseThrowawayConfigFolder() {
  static std::string root;
  std::error_code noShm;
  const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm", noShm)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
  std::string pattern = (parent / "bemaze-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    pattern = (std::filesystem::temp_directory_path() / "bemaze-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
  }
  root = pattern;
  setenv("XDG_CONFIG_HOME", root.c_str(), 1);
  std::filesystem::create_directories(root + "/bemazement");
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  });
  win::faults::SetDiskFlushes(false);
  return root + "/bemazement";
}

// The rest of the input as a file, repeated 2^k times (k from the input, 0 to 6) so that inputs
// of a few kilobytes become files of a few megabytes.
inline std::string GrownFile(FuzzedDataProvider& input) {
  const int doublings = input.ConsumeIntegralInRange(0, 6);
  std::string file = input.ConsumeRemainingBytesAsString();
  for (int k = 0; k < doublings; ++k) file += file;
  return file;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(
      bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace fuzzsupport
