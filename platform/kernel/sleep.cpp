/*
 * Passes the wait straight on to the backend, milliseconds unchanged.
 */
#include "backend/backend.h"
#include "win/kernel.h"

namespace win {

void Sleep(DWORD ms) { backend::Sleep(ms); }

}  // namespace win
