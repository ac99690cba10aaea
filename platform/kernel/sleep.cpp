#include "backend/backend.h"
#include "user/windows/session_end.h"
#include "win/kernel.h"

namespace win {

// A signal during a busy wait (a flip, a miss's pause) ends the session right here, not after it.
void Sleep(DWORD ms) {
  backend::Sleep(ms);
  core::EndSessionBySignal(backend::EndRequested());
}

}  // namespace win
