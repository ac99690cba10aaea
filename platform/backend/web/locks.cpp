// The lock that running copies share, in a page: the copies are the tabs of the page's address,
// which Emscripten's flock does not tell apart (it always succeeds). A Web Lock named after the
// lock file is shared by every tab and released by a tab's end, however it ends; the handle's
// close releases it too (storage.js). Taking it reads the folder's files again from the browser's
// storage, since this tab's copy of them is the one it loaded at its start.
#include <emscripten.h>

#include <cerrno>

#include "backend/system.h"

namespace backend::os {
namespace {

EM_ASYNC_JS(int, WebLockFolder, (int handle), { return await bemaze.lockFolder(handle); });

}  // namespace

int TryLockExclusive(Handle handle) {
  switch (WebLockFolder(handle)) {
    case 0: return 0;
    case 1: return EWOULDBLOCK;
    case 3: return EIO;  // held, but the storage could not be read: the caller closes the handle
    default: return ENOLCK;
  }
}

}  // namespace backend::os
