/*
 * Finds the help pages by trying the folder installed beside the running program first and the
 * source folder compiled into the build second. A folder counts only if its index.html is a
 * regular file; when neither does, the result is empty.
 */
#include "help/help_folder.h"

#include "backend/system.h"

namespace win::help {
namespace {

namespace os = backend::os;

// The folder without ".." in it, so that the browser shows a plain path.
std::string Canonical(const std::string& folder) {
  std::string resolved;
  // A folder that cannot be resolved is returned as it came, since HasIndex has already found the
  // page in it.
  return os::CanonicalPath(folder, resolved) == 0 ? resolved : folder;
}

bool HasIndex(const std::string& folder) {
  os::FileFacts facts;
  return os::PathFacts(folder + "/index.html", true, facts) == 0 &&
         facts.type == os::FileType::Regular;
}

std::string ProgramFolder() {
  const std::optional<std::string> program = os::ProgramPath();
  if (!program) return ".";
  const std::size_t slash = program->rfind('/');
  // /usr/bin/x gives /usr/bin; a program directly under the root gives "/" rather than an empty
  // string.
  return slash == std::string::npos || slash == 0 ? "/" : program->substr(0, slash);
}

}  // namespace

std::optional<std::string> ChooseHelpFolder(const std::string& programFolder,
                                            const char* sourceFolder) {
  // From /usr/bin this leads to /usr/share/bemazement/help.
  const std::string installed = programFolder + "/../share/bemazement/help";
  if (HasIndex(installed)) return Canonical(installed);
  if (sourceFolder != nullptr && HasIndex(sourceFolder)) return Canonical(sourceFolder);
  return std::nullopt;
}

std::optional<std::string> FindHelpFolder() {
#ifdef BEMAZE_HELP_SOURCE_DIR
  const char* sourceFolder = BEMAZE_HELP_SOURCE_DIR;
#else
  // Null makes ChooseHelpFolder skip its second choice.
  const char* sourceFolder = nullptr;
#endif
  return ChooseHelpFolder(ProgramFolder(), sourceFolder);
}

}  // namespace win::help
