#include "backend/backend.h"
#include "win/kernel.h"

namespace win {

// A busy wait lasts its time even when the session is asked to end meanwhile. The end is taken
// with the next message the program asks for, when the sequence that waits (a flip, a miss's
// pause, a save's wait for the folder's lock) has ended: cut short inside it, the end would
// act on a game half changed (the last pair found but its result not yet held for its name).
// No such sequence lasts more than a few seconds, well within the end's ten.
void Sleep(DWORD ms) { backend::Sleep(ms, false); }

}  // namespace win
