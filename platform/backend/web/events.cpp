// The program's waits and the page's input: every wait yields to the browser (ASYNCIFY), so a
// frame drawn before it is on the screen during it, the tab stays responsive, and an idle game
// costs nothing until the next event or the timeout.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "backend/backend.h"
#include "backend/web/connections.h"
#include "text/cp1252.h"

namespace backend {
namespace {

EM_JS(void, WebStart, (), { bemaze.start(); });
EM_JS(void, WebEnd, (), { bemaze.end(); });
EM_ASYNC_JS(int, WebWait, (int timeoutMs), { return (await bemaze.wait(timeoutMs)) ? 1 : 0; });
EM_JS(int, WebTake, (std::int32_t* record), { return bemaze.take(record) ? 1 : 0; });
EM_JS(double, WebTicks, (), { return bemaze.ticks(); });
EM_JS(int, WebTraceAsked, (), {
  return new URLSearchParams(location.search).get('inputtrace') === '1' ? 1 : 0;
});
EM_JS(void, WebTrace, (const char* line), { console.log('bemaze: input: ' + UTF8ToString(line)); });

// One event as the page hands it over (bemaze.take), field by field.
struct PageEvent {
  std::int32_t type, surface, x, y, button, key, mods, repeat, text;
};
// The page's kinds (bemaze.kinds in page.js).
enum PageKind : std::int32_t {
  MouseMove = 1, MouseDown, MouseUp, KeyDown, KeyUp, Text, Display, Opened, Frame, Closed
};

bool Translate(const PageEvent& page, Event& out) {
  out = Event{};
  out.surface = static_cast<SurfaceId>(page.surface);
  out.mods = static_cast<unsigned>(page.mods);
  switch (page.type) {
    case MouseMove: out.type = EventType::MouseMove; break;
    case MouseDown: out.type = EventType::MouseDown; break;
    case MouseUp: out.type = EventType::MouseUp; break;
    case KeyDown: out.type = EventType::KeyDown; break;
    case KeyUp: out.type = EventType::KeyUp; break;
    case Text:  // the character the key named, as a Unicode value
      out.type = EventType::Text;
      out.text = win::core::UnicodeToUtf8(static_cast<char32_t>(page.text));
      return true;
    case Display: out.type = EventType::DisplayChanged; return true;  // the page's room
    case Opened:
    case Frame:
    case Closed:  // a connection's news: the connection in surface, failed in x
      out.type = page.type == Opened ? EventType::ConnectionOpened
                 : page.type == Frame ? EventType::ConnectionFrame
                                      : EventType::ConnectionClosed;
      out.connection = static_cast<ConnectionId>(page.surface);
      out.surface = 0;
      out.failed = page.x != 0;
      if (page.type == Frame) out.frame = TakenFrame();
      return true;
    default: return false;
  }
  out.x = page.x;
  out.y = page.y;
  out.button = page.button;
  out.key = static_cast<unsigned>(page.key);
  out.repeat = page.repeat != 0;
  return true;
}

bool TakeEvent(Event& out) {
  PageEvent page{};
  while (WebTake(&page.type))
    if (Translate(page, out)) return true;
  return false;
}

}  // namespace

bool Init(std::string*) {
  WebStart();
  return true;
}

void Shutdown() { WebEnd(); }

bool WaitEvent(Event& out, int timeoutMs) {
  if (TakeEvent(out)) return true;
  if (timeoutMs == 0) return false;
  const std::uint32_t start = TickCount();
  for (;;) {
    int left = timeoutMs;
    if (timeoutMs > 0) {
      const auto waited = static_cast<int>(TickCount() - start);
      if (waited >= timeoutMs) return false;
      left = timeoutMs - waited;
    }
    if (!WebWait(left)) return false;
    if (TakeEvent(out)) return true;
  }
}

std::uint32_t TickCount() {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(WebTicks()));
}

// A page has no signals to end it: nothing wakes a sleep early.
void Sleep(unsigned ms, bool) { emscripten_sleep(ms); }

int EndRequested() { return 0; }

// The browser closes, reloads or drops a page without waiting for anything asynchronous, and a
// phone drops a hidden one without a word: nothing can be saved at a page's end.
bool EndsWithoutNotice() { return true; }

// The page is its own display: it never goes away under the program.
void OnDesktopLost(DesktopLostHandler) {}

void EndProcess(int) { WebEnd(); }

namespace {
bool inputTrace = false;
}  // namespace

// The page's address asks for it too (?inputtrace=1), having no environment of its own.
void SetInputTrace(bool on) { inputTrace = on || WebTraceAsked() != 0; }

bool InputTraceOn() { return inputTrace; }

void TraceInput(const std::string& line) { WebTrace(line.c_str()); }

}  // namespace backend
