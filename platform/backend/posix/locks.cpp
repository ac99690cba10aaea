// The lock that running copies share: flock, which the system releases when its holder ends.
// A page has a lock of its own (backend/web/locks.cpp).
#include <cerrno>
#include <sys/file.h>

#include "backend/posix/internals.h"
#include "backend/system.h"

namespace backend::os {

int TryLockExclusive(Handle handle) {
  if (detail::InjectedFailure(Call::Lock)) return detail::InjectedError(Call::Lock);
  for (;;) {
    if (flock(handle, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace backend::os
