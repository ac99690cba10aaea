// SIGTERM, SIGINT and SIGHUP ask the game to end. SDL's own handlers would turn them into
// SDL_QUIT; the system seam's note the signal instead (ListenForEndSignals). A sleep waits on
// them when asked to (the sound's waits), a thread of ours waiting on them wakes SDL's wait with
// an event of ours, which WaitEvent reports as Quit, and another ends a save that hangs.
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include "backend/backend.h"
#include "backend/sdl/session_signals.h"
#include "backend/system.h"

namespace backend::sdl {
namespace {

Uint32 endEventType = 0;
bool listening = false;
bool watching = false;
std::atomic<bool> deadlineSet{false};
// Saving takes milliseconds; a disk that hangs must not keep a logout waiting for ever. The
// files are replaced whole or not at all, so ending in the middle damages none.
constexpr auto SaveDeadline = std::chrono::seconds(10);
constexpr auto SayingAtMost = std::chrono::milliseconds(500);

void SayDeadlineAndEnd() {
  os::WriteDiagnostic("the save did not end within 10 seconds; ended without finishing it");
  os::EndProcessNow(1);
}

void EndAfterDeadline() {
  os::WaitForEndSignal(-1);  // a signal, or the display lost
  std::this_thread::sleep_for(SaveDeadline);
  // Standard error may be what hangs (a pipe nobody reads, held by the save's own line): the
  // line is said by a thread of its own, and the end does not wait long for it.
  try {
    std::thread(SayDeadlineAndEnd).detach();
    std::this_thread::sleep_for(SayingAtMost);
  } catch (const std::system_error&) {
  }
  os::EndProcessNow(1);
}

// The wake-up reaches the display (SDL sends it an event to end its wait): lost meanwhile, the
// display's handler stops this thread there for good. So the deadline has a thread of its own,
// which never touches the display.
void WakeForEnd() {
  os::WaitForEndSignal(-1);
  StartSaveDeadline();
  SDL_Event wake{};
  wake.type = endEventType;
  SDL_PushEvent(&wake);
}

}  // namespace

// Started by whoever first sees the end (the waking thread, a wait, the display's loss), so a
// start without an end has no thread for it; it never touches the display.
void StartSaveDeadline() {
  if (deadlineSet.exchange(true)) return;
  try {
    std::thread(EndAfterDeadline).detach();
  } catch (const std::system_error&) {
  }
}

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
  std::thread(WakeForEnd).detach();
}

bool IsEndEvent(const SDL_Event& e) {
  return endEventType != 0 && endEventType != static_cast<Uint32>(-1) && e.type == endEventType;
}

}  // namespace backend::sdl

namespace backend {

int EndRequested() { return os::EndSignal(); }

// A desktop tells the end of a session (a signal, the display's loss) and waits for the save.
bool EndsWithoutNotice() { return false; }

// Nobody asks first: a logout or a kill ends the session (WM_ENDSESSION).
void OnEndQuery(EndQuery) {}

void Sleep(unsigned ms, bool wakeForEnd) {
  if (!sdl::listening || !wakeForEnd)
    SDL_Delay(ms);
  else
    os::WaitForEndSignal(static_cast<int>(ms));
}

void EndProcess(int exitCode) { os::EndProcessNow(exitCode); }

}  // namespace backend
