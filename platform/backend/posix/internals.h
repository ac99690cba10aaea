// Shared inside the POSIX seam: the fault counters every fallible call asks first, and how a
// stat record becomes FileFacts.
#pragma once

#include <sys/stat.h>

#include "backend/system.h"

namespace backend::os::detail {

// True when this call must fail; counts it either way.
bool InjectedFailure(Call call);
// The errno an injected failure of the call returns: the one the system gives most often.
int InjectedError(Call call);
void HandleOpened();
void HandleClosed();
bool DiskFlushesOn();

void Describe(const struct stat& info, FileFacts& out);

}  // namespace backend::os::detail
