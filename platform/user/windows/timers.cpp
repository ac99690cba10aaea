// Timers. A timer is due every period from the moment it was set; when it is due the queue
// makes one WM_TIMER of it, and periods that pass before that message is taken fold into it.
#include <algorithm>
#include <vector>

#include "user/windows/queue.h"
#include "win/faults.h"

namespace win::core {
namespace {

// A window and an id together identify a timer; timers without a window share one set of ids.
// `due` is a moment on the wrapping tick clock, so it is compared through Until and not directly.
struct Timer {
  HWND window;
  UINT id = 0;
  UINT period = 1;
  DWORD due = 0;
  TIMERPROC proc = nullptr;
};

std::vector<Timer>& Timers() {
  static std::vector<Timer> timers;
  return timers;
}

// Signed distance on the wrapping 32-bit clock.
std::int32_t Until(DWORD due, DWORD now) { return static_cast<std::int32_t>(due - now); }

// Takes the lowest id no windowless timer has: with 1, 2 and 4 in use it gives 3. Timers of
// windows do not count.
UINT FreeProcedureTimerId() {
  UINT id = 1;
  while (std::any_of(Timers().begin(), Timers().end(),
                     [&](const Timer& t) { return !t.window && t.id == id; }))
    ++id;
  return id;
}

}  // namespace

void ResetTimers() { Timers().clear(); }

void ForgetWindowTimers(HWND window) {
  auto& timers = Timers();
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [&](const Timer& t) { return t.window == window; }),
               timers.end());
}

// The wait is 0 when a timer is already due or overdue, and -1 when there are no timers at all.
int MillisecondsToNextTimer() {
  DWORD now = backend::TickCount();
  int best = -1;
  for (const Timer& t : Timers()) {
    int wait = std::max<std::int32_t>(0, Until(t.due, now));
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

// Picks the timer that has been due longest; of two due at the same moment, the one earlier in the
// list. Without `remove` its due time stays, so the same timer is found again.
bool TakeDueTimer(MSG& out, bool remove) {
  DWORD now = backend::TickCount();
  Timer* first = nullptr;
  for (Timer& t : Timers())
    if (Until(t.due, now) <= 0 && (first == nullptr || Until(t.due, first->due) < 0)) first = &t;
  if (first == nullptr) return false;
  out = MSG{first->window, WM_TIMER, static_cast<WPARAM>(first->id),
            reinterpret_cast<LPARAM>(first->proc), now, CursorPosition()};
  if (remove) {
    DWORD late = now - first->due;
    // Moves to the first multiple of the period after now, which keeps the rhythm and skips missed
    // periods. Due at 1000 with period 100 and taken at 1250: late is 250, so 3 periods are added
    // and it is next due at 1300.
    first->due += (late / first->period + 1) * first->period;
  }
  return true;
}

}  // namespace win::core

namespace win {
using namespace core;

UINT SetTimer(HWND window, UINT id, UINT elapseMs, TIMERPROC timerProc) {
  if (faults::ShouldFail(faults::Site::SetTimer)) return 0;
  if (window && FindWindow(window) == nullptr) return 0;
  if (!window && timerProc == nullptr) return 0;
  // The caller's id is ignored without a window; the new one is returned for KillTimer.
  if (!window) id = FreeProcedureTimerId();
  // At least 1, since TakeDueTimer divides by the period.
  UINT period = std::max(elapseMs, 1u);
  Timer timer{window, id, period, backend::TickCount() + period, timerProc};
  auto& timers = Timers();
  auto same = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id; });
  // Setting a timer again replaces its period and procedure and starts its wait anew.
  if (same != timers.end())
    *same = timer;
  else
    timers.push_back(timer);
  return window ? (id != 0 ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT id) {
  if (faults::ShouldFail(faults::Site::KillTimer)) return FALSE;
  auto& timers = Timers();
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const Timer& t) { return t.window == window && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}

DWORD GetCurrentTime() { return backend::TickCount(); }

DWORD GetTickCount() { return backend::TickCount(); }

}  // namespace win
