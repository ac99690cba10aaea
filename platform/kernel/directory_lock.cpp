// LockWindowsDirectory: one lock file in the folder, held with flock by the copy that saves, so
// that two copies' saves never interleave. flock, not a file that exists while held: the
// system releases it when its holder ends, however it ends, so a killed copy leaves nothing
// behind that the next one would wait for.
#include <cerrno>
#include <cstring>
#include <string>

#include "backend/system.h"
#include "kernel/file_io.h"
#include "kernel/folder_trust.h"
#include "kernel/windows_directory.h"
#include "win/kernel.h"

namespace win {
namespace {

namespace os = backend::os;

constexpr const char* LockFileName = ".lock";
// A copy holds the lock for the milliseconds a save takes; one that held it this long was
// stopped (or is stuck on a dead disk), and waiting longer would only stop this one as well.
constexpr DWORD TriesApartMs = 50;
constexpr DWORD WaitAtMostMs = 5000;

struct Hold {
  int depth = 0;
  UINT answer = WD_SAFE;  // what the outermost call found, for the nested ones
  os::Handle handle = os::NoHandle;
};
Hold hold;

UINT Refusal(kernel::FolderTrust trust) {
  switch (trust) {
    case kernel::FolderTrust::AnotherUsers: return WD_NOTOWNED;
    case kernel::FolderTrust::OpenToOthers: return WD_WRITABLEBYOTHERS;
    case kernel::FolderTrust::UsersOwn: return WD_SAFE;
  }
  return WD_SAFE;
}

// In the system's words, as the other lines about the files give it.
std::string NoLock(const std::string& folder, int error) {
  return "cannot lock " + folder + " (" + std::strerror(error) + "): saving without the lock";
}

// The handle holding the lock, or NoHandle after saying on standard error why the save goes on
// without it.
os::Handle TakeLock(const std::string& folder) {
  os::Handle handle = os::NoHandle;
  if (const int error = os::OpenLockFile(folder + "/" + LockFileName, handle); error != 0) {
    os::WriteDiagnostic(NoLock(folder, error));
    return os::NoHandle;
  }
  for (DWORD waited = 0;; waited += TriesApartMs) {
    const int error = os::TryLockExclusive(handle);
    if (error == 0) return handle;
    if (error != EWOULDBLOCK || waited >= WaitAtMostMs) {
      os::Close(handle);
      os::WriteDiagnostic(
          error == EWOULDBLOCK
              ? "another copy of the game has held " + folder + " for " +
                    std::to_string(WaitAtMostMs / 1000) +
                    " seconds: saving without waiting for it"
              : NoLock(folder, error));
      return os::NoHandle;
    }
    Sleep(TriesApartMs);
  }
}

}  // namespace

UINT LockWindowsDirectory() {
  if (hold.depth++ > 0) return hold.answer;
  const std::optional<std::string> folder = kernel::WindowsDirectoryPath(true);
  // Without a home there is no folder to lock; every file there then fails on its own.
  hold.answer = folder ? Refusal(kernel::TrustOfFolder(*folder)) : WD_SAFE;
  if (folder && hold.answer == WD_SAFE) hold.handle = TakeLock(*folder);
  return hold.answer;
}

UINT CheckSaveFolder(LPCSTR fileName, LPSTR folder, int size) {
  if (folder != nullptr && size > 0) folder[0] = '\0';
  const std::optional<std::string> path =
      fileName != nullptr ? kernel::PathInWindowsDirectory(fileName, false) : std::nullopt;
  if (!path) return WD_SAFE;
  const kernel::RefusedFolder refused = kernel::RefusedFolderOf(*path);
  if (folder != nullptr && size > 0) lstrcpyn(folder, refused.folder.c_str(), size);
  return Refusal(refused.trust);
}

void UnlockWindowsDirectory() {
  if (hold.depth == 0 || --hold.depth > 0) return;
  if (hold.handle != os::NoHandle) os::Close(hold.handle);
  hold.handle = os::NoHandle;
}

}  // namespace win
