#include "backend/backend.h"
#include "core/session_record.h"
#include "kernel/windows_directory.h"
#include "user/windows/session_end.h"
#include "win/kernel.h"

namespace win {

// A signal during a busy wait (a flip, a miss's pause) ends the session right here, not after
// it. A save's wait (for the folder's lock, which another copy ending at the same logout may
// hold) is never cut short: the session ends after the save, or is what is saving.
void Sleep(DWORD ms) {
  const bool saving = core::SessionEnding() || kernel::WindowsDirectoryHeld();
  backend::Sleep(ms, !saving);
  if (!saving) core::EndSessionBySignal(backend::EndRequested());
}

}  // namespace win
