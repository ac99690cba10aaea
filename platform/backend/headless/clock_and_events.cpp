// The virtual clock and the event queue: waiting advances the clock instead of sleeping.
#include <cstdio>
#include <cstdlib>

#include "backend/headless/headless_desktop.h"
#include "backend/headless/headless_network.h"

namespace backend {
using namespace headless;

bool Init(std::string*) { return true; }

void Shutdown() {}

namespace {

// Up to this long a wait without limit waits for the network before it asks the test's idle
// callback, which may be what ends the wait.
constexpr int NetworkPatienceMs = 200;

bool TakeQueued(Event& out) {
  Desktop& d = TheDesktop();
  if (d.events.empty()) return false;
  out = std::move(d.events.front());
  d.events.pop_front();
  return true;
}

}  // namespace

bool WaitEvent(Event& out, int timeoutMs) {
  Desktop& d = TheDesktop();
  if (timeoutMs != 0) ++d.wakeUps;
  TakeNetworkEvents();
  if (TakeQueued(out)) return true;
  if (timeoutMs == 0) return false;
  // A live connection is real: its frames come in real time, and the wait waits for them.
  // Without a test's idle callback a wait without limit waits for it alone.
  while (NetworkLive()) {
    AwaitNetwork(timeoutMs > 0 ? timeoutMs : NetworkPatienceMs);
    if (TakeQueued(out)) return true;
    if (timeoutMs > 0) return false;  // the clock has moved on by the time waited
    if (d.idle) break;
  }
  if (timeoutMs > 0) {
    d.now += static_cast<std::uint32_t>(timeoutMs);
    return false;
  }
  if (!d.idle) {
    std::fprintf(stderr,
                 "headless backend: the program waits for input that nothing will send "
                 "(a test without an idle callback)\n");
    std::abort();
  }
  std::function<void()> idle = d.idle;  // the callback may replace itself
  idle();
  return TakeQueued(out);
}

std::uint32_t TickCount() { return TheDesktop().now; }

void SetInputTrace(bool on) { TheDesktop().inputTrace = on; }

bool InputTraceOn() { return TheDesktop().inputTrace; }

void TraceInput(const std::string& line) { TheDesktop().traced.push_back(line); }

int EndRequested() { return TheDesktop().endSignal; }

bool EndsWithoutNotice() { return TheDesktop().endsWithoutNotice; }

void OnEndQuery(EndQuery query) { TheDesktop().endQuery = query; }

void OnDesktopLost(DesktopLostHandler handler) { TheDesktop().desktopLost = handler; }

// The test process goes on: the test reads the code (and the loops unwind on the quit message).
void EndProcess(int exitCode) {
  if (TheDesktop().exitCode < 0) TheDesktop().exitCode = exitCode;
}

// The virtual clock moves on as ever: a sleep is over at once either way.
void Sleep(unsigned ms, bool) {
  Desktop& d = TheDesktop();
  if (d.sleepObserver) d.sleepObserver();
  d.now += ms;
}

}  // namespace backend
