// Reading a whole file and replacing one atomically: the new bytes go to a temporary file in
// the same folder, are flushed to the disk and renamed over the old file, so a crash or a full
// disk at any moment leaves either the old file or the new one, whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace win::kernel {

// The file's bytes, or nothing with error set to the errno (ENOENT when it does not exist).
std::optional<std::string> ReadWholeFile(const std::string& path, int& error);

// A replacement in progress. Fault sites: OpenFile (creating the temporary file), WriteFile
// (each write), ReplaceFile (the rename).
struct PendingFile {
  int fd = -1;
  std::string temporaryPath;
  std::string finalPath;
  bool writeFailed = false;  // a write failed or fell short: the file must not replace the old
  int error = 0;             // errno of the first failure
};

// Creates the temporary file beside finalPath. False with error set when it cannot.
bool BeginReplace(const std::string& finalPath, PendingFile& pending, int& error);
// Writes all bytes or marks the file failed; returns the count written.
std::size_t WritePending(PendingFile& pending, const void* bytes, std::size_t count);
// Flushes, closes and renames into place; on any failure (an earlier write included) removes
// the temporary file, leaves the old one and returns false with error set.
bool FinishReplace(PendingFile& pending, int& error);
// Drops the temporary file without touching the old one.
void AbandonReplace(PendingFile& pending);

// The whole replacement in one call.
bool ReplaceFileContents(const std::string& path, const std::string& bytes, int& error);

}  // namespace win::kernel
