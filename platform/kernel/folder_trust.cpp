/*
 * Judges a folder by its owner first, then by its permission bits.
 */
#include "kernel/folder_trust.h"

#include "backend/system.h"

namespace win::kernel {

FolderTrust TrustOfFolder(const std::string& folder) {
  namespace os = backend::os;
  os::FileFacts facts;
  if (os::PathFacts(folder, true, facts) != 0 || facts.type != os::FileType::Directory)
    return FolderTrust::UsersOwn;
  if (facts.owner != os::EffectiveUserId()) return FolderTrust::AnotherUsers;
  // Octal 0022 holds the write bits of group and others: 0775 leaves 0020, 0755 leaves 0.
  if ((facts.mode & 0022) != 0) return FolderTrust::OpenToOthers;
  return FolderTrust::UsersOwn;
}

}  // namespace win::kernel
