// SIGTERM, SIGINT and SIGHUP ask the game to end (a kill, Ctrl+C in the terminal, a logout or
// a closed terminal). SDL's own handlers would turn them into SDL_QUIT; ours note the signal
// and write a byte into a pipe that nobody empties, which is all a handler may safely do. From
// then on the pipe reads as ready: a sleep, which waits on it, returns at once, and a thread
// waiting on it wakes SDL's wait with an event of ours, which WaitEvent reports as Quit.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "backend/sdl/session_signals.h"
#include "backend/system.h"

namespace backend::sdl {
namespace {

std::atomic<int> requested{0};
int endPipe[2] = {-1, -1};
Uint32 endEventType = 0;
// Saving takes milliseconds; a disk that hangs must not keep a logout waiting for ever. The
// files are replaced whole or not at all, so ending in the middle damages none.
constexpr auto SaveDeadline = std::chrono::seconds(10);

void NoteSignal(int number) {
  int none = 0;
  requested.compare_exchange_strong(none, number);  // the first one is the reason
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(endPipe[1], &byte, 1);
  errno = saved;
}

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// True when an end was requested within timeoutMs (negative: without limit).
bool WaitForEnd(int timeoutMs) {
  const std::int64_t until = NowMs() + timeoutMs;
  for (;;) {
    pollfd end{endPipe[0], POLLIN, 0};
    const int left = timeoutMs < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(until - NowMs(), 0));
    const int ready = poll(&end, 1, left);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

void WatchForEnd() {
  WaitForEnd(-1);
  SDL_Event wake{};
  wake.type = endEventType;
  SDL_PushEvent(&wake);
  std::this_thread::sleep_for(SaveDeadline);
  os::WriteDiagnostic("the save did not end within 10 seconds; ended without finishing it");
  std::_Exit(1);
}

}  // namespace

void ListenForSignals() {
  // Before SDL_Init: SDL installs its own handlers there unless told not to.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals keep their defaults
  endEventType = SDL_RegisterEvents(1);
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
  std::thread(WatchForEnd).detach();
}

bool IsEndEvent(const SDL_Event& e) {
  return endEventType != 0 && endEventType != static_cast<Uint32>(-1) && e.type == endEventType;
}

}  // namespace backend::sdl

namespace backend {

int EndRequested() { return sdl::requested.load(); }

void Sleep(unsigned ms, bool wakeForEnd) {
  if (sdl::endPipe[0] < 0 || !wakeForEnd)
    SDL_Delay(ms);
  else
    sdl::WaitForEnd(static_cast<int>(ms));
}

void EndProcess(int exitCode) { std::_Exit(exitCode); }

}  // namespace backend
