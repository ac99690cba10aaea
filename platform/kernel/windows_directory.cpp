#include "kernel/windows_directory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win/kernel.h"

namespace win::kernel {
namespace {

// The XDG base directory rules accept only absolute paths; anything else falls back to the home.
std::optional<std::string> ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg);
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] != '/') return std::nullopt;
  return std::string(home) + "/.config";
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeDirectories(const std::string& path) {
  if (IsDirectory(path)) return true;
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash))) {
    return false;
  }
  return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && IsDirectory(path));
}

}  // namespace

std::optional<std::string> WindowsDirectoryPath(bool create) {
  std::optional<std::string> base = ConfigHome();
  if (!base) return std::nullopt;
  while (base->size() > 1 && base->back() == '/') base->pop_back();
  std::string folder = *base + "/bemazement";
  if (create && !MakeDirectories(folder)) return std::nullopt;
  return folder;
}

std::string NativePath(const char* name) {
  std::string path = name != nullptr ? name : "";
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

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
  if (buffer == nullptr || size <= length) return length + 1;
  std::memcpy(buffer, folder->c_str(), length + 1);
  return length;
}

}  // namespace win
