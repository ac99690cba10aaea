#include "help/help_folder.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace win::help {
namespace {

// The folder without ".." in it, so that the browser shows a plain path.
std::string Canonical(const std::string& folder) {
  char resolved[PATH_MAX];
  return realpath(folder.c_str(), resolved) != nullptr ? std::string(resolved) : folder;
}

bool HasIndex(const std::string& folder) {
  struct stat info {};
  return stat((folder + "/index.html").c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  std::string program(path, static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos || slash == 0 ? "/" : program.substr(0, slash);
}

}  // namespace

std::optional<std::string> ChooseHelpFolder(const std::string& programFolder,
                                            const char* sourceFolder) {
  const std::string installed = programFolder + "/../share/bemazement/help";
  if (HasIndex(installed)) return Canonical(installed);
  if (sourceFolder != nullptr && HasIndex(sourceFolder)) return Canonical(sourceFolder);
  return std::nullopt;
}

std::optional<std::string> FindHelpFolder() {
#ifdef BEMAZE_HELP_SOURCE_DIR
  const char* sourceFolder = BEMAZE_HELP_SOURCE_DIR;
#else
  const char* sourceFolder = nullptr;
#endif
  return ChooseHelpFolder(ProgramFolder(), sourceFolder);
}

}  // namespace win::help
