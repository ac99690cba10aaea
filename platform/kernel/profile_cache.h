// The profile file last read, kept while it stays the same, so that the keys a program reads
// one after another cost one reading and one parse of the file, not one per key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace win::kernel {

// A profile file larger than this is read as missing (memory stays bounded whatever the file),
// and a write replaces it with a file of the keys written. Settings hold a few hundred bytes;
// a file of megabytes is no settings file anyone keeps by hand.
inline constexpr std::size_t MaxProfileFileBytes = std::size_t{8} << 20;  // 8 MiB

// The body of the section in the file at path (see profile::SectionBody), read from the disk
// only when the file is not the one kept or has changed since. Nothing when the file cannot be
// read (it is then read as missing, and a line on standard error says which file and why, once
// for each state of the file) or has no such section. Valid until the next call. With
// sweep, a reading from the disk also clears the folder of stale temporary files of any name
// (for the Windows directory, which is ours alone).
std::optional<std::string_view> CachedSectionBody(const std::string& path,
                                                  std::string_view section, bool sweep);

// Drops what is kept: after a write, and when the program asks for it (a flush), which also
// gives the memory of a big file back.
void ForgetCachedProfile();

}  // namespace win::kernel
