// Whether a folder is the user's alone. A folder that another user owns, or that its group or
// everyone may change, lets someone else put a name there (a symbolic link to any file the
// player can write, say) that the next save would follow: nothing is written into one.
#pragma once

#include <string>

namespace win::kernel {

enum class FolderTrust {
  UsersOwn,         // the user's, closed to everyone else (or not there: nothing to refuse)
  AnotherUsers,     // it belongs to another user
  OpenToOthers,     // its group or everyone may change it
};

// The folder as the system describes it, through its symbolic links (where the files go). A
// folder whose facts cannot be had is not refused here: what is then tried in it fails with the
// system's own reason.
FolderTrust TrustOfFolder(const std::string& folder);

}  // namespace win::kernel
