// Where the help pages are: share/bemazement/help beside the installed program, or, for a
// program with test hooks run from its build tree, the source folder the build recorded.
#pragma once

#include <optional>
#include <string>

namespace win::help {

// The first of programFolder/../share/bemazement/help and sourceFolder (when not null) that
// holds an index.html.
std::optional<std::string> ChooseHelpFolder(const std::string& programFolder,
                                             const char* sourceFolder);

// ChooseHelpFolder for the running executable (/proc/self/exe).
std::optional<std::string> FindHelpFolder();

}  // namespace win::help
