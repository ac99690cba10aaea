// The queue and the loop: posted and input messages in one FIFO, then painting, then timers;
// otherwise waiting in the backend until the next event or timer.
#include <deque>
#include <variant>

#include "user/painting/present.h"
#include "user/painting/painting.h"
#include "user/windows/queue.h"

namespace win::core {
namespace {

// EnqueueInput and PostMessage refuse new entries at this size; PushFront and PostQuitMessage do
// not check it, so characters and the quit message still get in when the queue is full.
constexpr std::size_t kQueueLimit = 4096;

using Entry = std::variant<MSG, InputEntry>;

std::deque<Entry>& Queue() {
  static std::deque<Entry> queue;
  return queue;
}

void TakeDesktopEvents() {
  backend::Event event;
  while (backend::WaitEvent(event, 0)) HandleDesktopEvent(event);
}

// The next message in the FIFO, dropping input that no window takes.
bool TakeQueued(MSG& out, bool remove) {
  auto& queue = Queue();
  while (!queue.empty()) {
    if (const MSG* posted = std::get_if<MSG>(&queue.front())) {
      out = *posted;
      if (remove) queue.pop_front();
      return true;
    }
    // Copied and popped before it is resolved, because taking input can call window procedures or
    // run a menu's loop, and those use this same queue.
    InputEntry input = std::get<InputEntry>(queue.front());
    if (remove) queue.pop_front();
    if (ResolveInput(input, remove, out)) return true;
    if (!remove) queue.pop_front();
  }
  return false;
}

bool NextMessage(MSG& out, bool remove, bool wait) {
  PresentAll();  // what was drawn since the last message reaches the screen
  for (;;) {
    TakeDesktopEvents();
    if (TakeQueued(out, remove)) return true;
    if (HWND window = FindWindowToPaint()) {
      // Built on the spot and not stored in the queue, so remove has no bearing on it. A window
      // waiting to paint holds back the timers below.
      out = MSG{window, WM_PAINT, 0, 0, backend::TickCount(), CursorPosition()};
      return true;
    }
    if (TakeDueTimer(out, remove)) return true;
    // Resolving input above may have run window procedures that drew, so present again before
    // returning empty-handed or going to sleep.
    PresentAll();
    if (!wait) return false;
    backend::Event event;
    // The wait lasts at most until the next timer is due; a timeout handles nothing and the next
    // round finds the timer.
    if (backend::WaitEvent(event, MillisecondsToNextTimer())) HandleDesktopEvent(event);
  }
}

}  // namespace

void ResetQueue() { Queue().clear(); }

void EnqueueInput(const backend::Event& event, POINT cursor, char32_t typed) {
  // Only the last entry is compared: move, move, press, move leaves three entries, and the press
  // keeps its place between the moves.
  auto& queue = Queue();
  // Only the latest position of a moving mouse matters.
  if (event.type == backend::EventType::MouseMove && !queue.empty())
    if (auto* last = std::get_if<InputEntry>(&queue.back());
        last && last->event.type == backend::EventType::MouseMove &&
        last->event.surface == event.surface) {
      *last = InputEntry{event, backend::TickCount(), cursor};
      return;
    }
  if (queue.size() < kQueueLimit)
    queue.push_back(InputEntry{event, backend::TickCount(), cursor, typed});
}

void PushFront(const MSG& msg) { Queue().push_front(msg); }

// Input entries stay, since they belong to no window until they are taken out.
void ForgetPostedMessages(HWND window) {
  auto& queue = Queue();
  for (auto it = queue.begin(); it != queue.end();) {
    const MSG* posted = std::get_if<MSG>(&*it);
    it = (posted && posted->hwnd == window) ? queue.erase(it) : it + 1;
  }
}

}  // namespace win::core

namespace win {
using namespace core;

// Calls the procedure directly, past the queue, so the window may be destroyed by the time this
// returns; callers look the handle up again.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindow(window);
  if (w == nullptr || w->proc == nullptr) return 0;
  return w->proc(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && FindWindow(window) == nullptr) return FALSE;
  if (Queue().size() >= kQueueLimit) return FALSE;
  Queue().push_back(MSG{window, message, wParam, lParam, backend::TickCount(), CursorPosition()});
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  // Joins at the back, so messages posted earlier are still delivered before the loop ends.
  Queue().push_back(MSG{HWND(), WM_QUIT, static_cast<WPARAM>(exitCode), 0, backend::TickCount(),
                        CursorPosition()});
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) {
  MSG out;
  // With wait set, NextMessage returns only once it has a message, so its result needs no check.
  NextMessage(out, true, true);
  if (msg != nullptr) *msg = out;
  return out.message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT remove) {
  MSG out;
  if (!NextMessage(out, (remove & PM_REMOVE) != 0, false)) return FALSE;
  if (msg != nullptr) *msg = out;
  return TRUE;
}

BOOL GetInputState() {
  // Fetches what the desktop has pending first; mouse moves and posted messages do not count as
  // input here.
  TakeDesktopEvents();
  for (const Entry& entry : Queue()) {
    const InputEntry* input = std::get_if<InputEntry>(&entry);
    if (input == nullptr) continue;
    switch (input->event.type) {
      case backend::EventType::MouseDown:
      case backend::EventType::MouseUp:
      case backend::EventType::KeyDown:
      case backend::EventType::KeyUp: return TRUE;
      default: break;
    }
  }
  return FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    // A timer message can outlive its window; its callback is then skipped. A timer without a
    // window still runs.
    if (msg->hwnd && FindWindow(msg->hwnd) == nullptr) return 0;
    proc(msg->hwnd, WM_TIMER, msg->wParam, backend::TickCount());
    return 0;
  }
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

}  // namespace win
