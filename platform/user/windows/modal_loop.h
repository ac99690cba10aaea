// The nested message loop of modal dialogs, message boxes and menus: it takes messages from
// the same queue and dispatches them to every window (timers and repaints keep flowing), but
// consults no accelerator table. The caller disables the owner first, so the owner takes no
// input meanwhile.
#pragma once

#include <functional>

#include "win/user.h"

namespace win::core {

// Runs until done() is true (checked before each message). filter, when given, sees each
// message first and returns true when it handled it (IsDialogMessage); the others are
// translated and dispatched. Returns false when WM_QUIT ended the loop: the quit message is
// posted again, so the loop around it ends too.
bool RunModalLoop(const std::function<bool()>& done,
                  const std::function<bool(MSG&)>& filter = {});

}  // namespace win::core
