// Where the program's files live, and how its Windows-style names become paths here.
#pragma once

#include <optional>
#include <string>

namespace win::kernel {

// $XDG_CONFIG_HOME/bemazement, or ~/.config/bemazement; nothing when no home is known. With
// create, the folder (and its parents) is made with mode 0700 when missing; the path is given
// even when that fails, so that what is then opened in it fails with the system's reason
// (ENOTDIR when a file stands where a folder should be).
std::optional<std::string> WindowsDirectoryPath(bool create);

// The name with "\" turned into "/".
std::string NativePath(const char* name);

// A name without a directory lies in the Windows directory; one with a directory stays as it
// is. Nothing when the Windows directory is needed and no home is known.
std::optional<std::string> PathInWindowsDirectory(const char* name, bool create);

// Whether the name carries no directory, so that it lies in the Windows directory.
bool IsBareName(const char* name);

}  // namespace win::kernel
