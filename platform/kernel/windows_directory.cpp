/*
 * Finds the folder that holds the program's files and maps Windows-style names into it.
 * Backslashes are turned first, and only then does a slash decide whether a name stays as given or
 * is joined to the folder. The folder is worked out from the environment on each call, and nothing
 * is cached.
 */
#include "kernel/windows_directory.h"

#include <cerrno>
#include <cstring>

#include "backend/system.h"
#include "kernel/paths.h"
#include "win/kernel.h"

namespace win::kernel {
namespace {

namespace os = backend::os;

bool IsAbsolute(const std::optional<std::string>& path) {
  return path && !path->empty() && path->front() == '/';
}

// The XDG base directory rules accept only absolute paths; anything else falls back to the home.
std::optional<std::string> ConfigHome() {
  const std::optional<std::string> xdg = os::EnvironmentVariable("XDG_CONFIG_HOME");
  if (IsAbsolute(xdg)) return xdg;
  std::optional<std::string> home = os::EnvironmentVariable("HOME");
  // Asked only when HOME is unset, empty or relative.
  if (!IsAbsolute(home)) home = os::UserHomeFolder();
  if (!IsAbsolute(home)) return std::nullopt;
  return *home + "/.config";
}

bool IsDirectory(const std::string& path) {
  os::FileFacts facts;
  return os::PathFacts(path, true, facts) == 0 && facts.type == os::FileType::Directory;
}

// Climbs until it meets an existing directory, "/" or ".", then makes the missing folders on the
// way back down, since a folder needs its parent first.
bool MakeDirectories(const std::string& path) {
  if (IsDirectory(path)) return true;
  const std::string parent = FolderOf(path);
  if (parent != path && parent != "/" && parent != "." && !MakeDirectories(parent)) return false;
  const int error = os::MakeFolder(path, 0700);
  // Something else may make the folder between the check above and this call, so EEXIST counts as
  // success if a directory stands there.
  return error == 0 || (error == EEXIST && IsDirectory(path));
}

}  // namespace

std::optional<std::string> WindowsDirectoryPath(bool create) {
  std::optional<std::string> base = ConfigHome();
  if (!base) return std::nullopt;
  while (base->size() > 1 && base->back() == '/') base->pop_back();
  std::string folder = *base + "/bemazement";
  if (create) MakeDirectories(folder);
  return folder;
}

std::string NativePath(const char* name) {
  std::string path = name != nullptr ? name : "";
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

bool IsBareName(const char* name) { return NativePath(name).find('/') == std::string::npos; }

std::optional<std::string> PathInWindowsDirectory(const char* name, bool create) {
  std::string path = NativePath(name);
  if (path.find('/') != std::string::npos) return path;
  std::optional<std::string> folder = WindowsDirectoryPath(create);
  if (!folder) return std::nullopt;
  return *folder + "/" + path;
}

}  // namespace win::kernel

namespace win {

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  const std::optional<std::string> folder = kernel::WindowsDirectoryPath(true);
  if (!folder) return 0;
  const UINT length = static_cast<UINT>(folder->size());
  // The size must include the NUL: for a folder of 20 characters, size 20 copies nothing and
  // returns 21, while size 21 copies and returns 20.
  if (buffer == nullptr || size <= length) return length + 1;
  std::memcpy(buffer, folder->c_str(), length + 1);
  return length;
}

}  // namespace win
