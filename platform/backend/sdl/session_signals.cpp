// SIGTERM, SIGINT and SIGHUP ask the game to end. SDL's own handlers would turn them into
// SDL_QUIT; the system seam's note the signal instead (ListenForEndSignals). A sleep waits on
// them, so it returns at once, and a thread of ours waiting on them wakes SDL's wait with an
// event of ours, which WaitEvent reports as Quit.
#include <chrono>
#include <thread>

#include "backend/sdl/session_signals.h"
#include "backend/system.h"

namespace backend::sdl {
namespace {

Uint32 endEventType = 0;
bool listening = false;
bool watching = false;
// Saving takes milliseconds; a disk that hangs must not keep a logout waiting for ever. The
// files are replaced whole or not at all, so ending in the middle damages none.
constexpr auto SaveDeadline = std::chrono::seconds(10);

void WatchForEnd() {
  os::WaitForEndSignal(-1);
  SDL_Event wake{};
  wake.type = endEventType;
  SDL_PushEvent(&wake);
  std::this_thread::sleep_for(SaveDeadline);
  os::WriteDiagnostic("the save did not end within 10 seconds; ended without finishing it");
  os::EndProcessNow(1);
}

}  // namespace

void ListenForSignals() {
  // Before SDL_Init: SDL installs its own handlers there unless told not to.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!os::ListenForEndSignals()) return;  // the signals keep their defaults
  listening = true;
  endEventType = SDL_RegisterEvents(1);
}

// Only a wait that blocks needs waking, so the thread comes with the first one. Until then the
// process has one thread, and the C library skips its locks: the X input method reads its
// compose table at SDL_Init a character at a time, a few milliseconds more with a second
// thread. A signal that came before is still in the pipe, so the thread wakes the wait at once.
void WatchForEndBeforeWaiting() {
  if (!listening || watching) return;
  watching = true;
  std::thread(WatchForEnd).detach();
}

bool IsEndEvent(const SDL_Event& e) {
  return endEventType != 0 && endEventType != static_cast<Uint32>(-1) && e.type == endEventType;
}

}  // namespace backend::sdl

namespace backend {

int EndRequested() { return os::EndSignal(); }

void Sleep(unsigned ms, bool wakeForEnd) {
  if (!sdl::listening || !wakeForEnd)
    SDL_Delay(ms);
  else
    os::WaitForEndSignal(static_cast<int>(ms));
}

void EndProcess(int exitCode) { os::EndProcessNow(exitCode); }

}  // namespace backend
