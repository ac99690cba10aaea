// SIGTERM, SIGINT and SIGHUP ask the game to end (a kill, Ctrl+C in the terminal, a logout or a
// closed terminal). The handlers note the first signal and write a byte into a pipe that nobody
// empties, which is all a handler may safely do; from then on the pipe reads as ready, so every
// wait on it returns at once.
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>

#include "backend/system.h"

namespace backend::os {
namespace {

std::atomic<int> requested{0};
int endPipe[2] = {-1, -1};

void WakeEndWaiters() {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(endPipe[1], &byte, 1);
  errno = saved;
}

void NoteSignal(int number) {
  int none = 0;
  requested.compare_exchange_strong(none, number);  // the first one is the reason
  WakeEndWaiters();
}

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool ListenForEndSignals() {
  if (endPipe[0] >= 0) return true;
  if (pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;  // the signals keep their defaults
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
  return true;
}

int EndSignal() { return requested.load(); }

std::string SignalName(int number) {
  switch (number) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(number);
  }
}

bool WaitForEndSignal(int timeoutMs) {
  if (endPipe[0] < 0) return false;
  const std::int64_t until = NowMs() + timeoutMs;
  for (;;) {
    pollfd end{endPipe[0], POLLIN, 0};
    const int left =
        timeoutMs < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(until - NowMs(), 0));
    const int ready = poll(&end, 1, left);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

void EndWithoutSignal() {
  if (endPipe[1] >= 0) WakeEndWaiters();
}

void EndProcessNow(int exitCode) { std::_Exit(exitCode); }

}  // namespace backend::os
