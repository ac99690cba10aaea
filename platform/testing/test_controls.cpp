// win/headless.h: what tests do to the headless desktop and read from it.
#include "testing/headless.h"

#include "backend/headless/headless_desktop.h"
#include "backend/headless/headless_network.h"
#include "core/display_scale.h"
#include "core/session_record.h"
#include "text/cp1252.h"
#include "user/windows/session_end.h"
#include "user/windows/window_system.h"

namespace win::headless {

using backend::EventType;
using backend::headless::FakeSurface;
using backend::headless::FindSurface;
using backend::headless::TheDesktop;

// Assigning a fresh Desktop throws away everything stored in it, handlers such as desktopLost and
// endQuery and the test's own observers included. ListenForSessionEnd therefore comes after that
// assignment, since whatever was registered in the old Desktop is gone. A test sets its callbacks
// after Reset, not before.
void Reset() {
  core::ResetWindowSystem();
  core::ResetDisplayScale();
  TheDesktop() = backend::headless::Desktop{};
  backend::headless::ResetNetwork();
  core::ResetSessionRecord();
  core::ListenForSessionEnd();
}

// The signal is recorded at once, while the Quit goes behind the events already queued, so input
// injected earlier is still taken first.
void RequestSessionEnd(int signal) {
  TheDesktop().endSignal = signal;
  backend::Event quit;
  quit.type = EventType::Quit;
  TheDesktop().events.push_back(quit);
}

// Runs the handler on the caller's stack, with no event queued; does nothing when none is
// registered.
void LoseDesktop() {
  if (TheDesktop().desktopLost != nullptr) TheDesktop().desktopLost();
}

int EndedWithCode() { return TheDesktop().exitCode; }

void SetEndsWithoutNotice(bool on) { TheDesktop().endsWithoutNotice = on; }

bool AskWhetherTheSessionMayEnd() {
  return TheDesktop().endQuery == nullptr || TheDesktop().endQuery();
}

void SetInputTrace(bool on) { TheDesktop().inputTrace = on; }

std::vector<std::string> InputTraceLines() { return TheDesktop().traced; }

void SetScreenSize(int width, int height) {
  TheDesktop().screenWidth = width;
  TheDesktop().screenHeight = height;
}

SurfaceState Surface(backend::SurfaceId id) {
  const FakeSurface* s = FindSurface(id);
  if (s == nullptr) return {};
  // Positional initialisation: the values must stand in the order of SurfaceState's fields, so a
  // field added or moved there has to be matched here.
  return {true,          s->layout.kind,       s->visible,  s->layout.x,        s->layout.y,
          s->layout.width, s->layout.height,     s->layout.title, s->layout.owner, s->layout.resizable,
          s->hasIcon,    s->arrowCursor,     s->layout.acceptsFocus, s->layout,
          s->requestedState};
}

void SetWindowManager(bool on) { TheDesktop().windowManager = on; }

// Only records the frame: no event is queued, and an unknown id is ignored.
void SetDesktopFrame(backend::SurfaceId id, const backend::FrameExtents& frame) {
  if (FakeSurface* s = FindSurface(id)) {
    s->frameDrawn = true;
    s->frame = frame;
  }
}

std::vector<backend::SurfaceId> SurfacesTopFirst() { return TheDesktop().order; }

backend::SurfaceId FocusedSurface() { return TheDesktop().focused; }

void LargestWindowSize(int& width, int& height) { core::LargestWindow(width, height); }

void SetDisplayFacts(const backend::DisplayFacts& facts) { TheDesktop().display = facts; }

int DisplayScale() { return TheDesktop().scale; }

// A child window gives the surface of its top-level window. The result is also 0 for a live window
// whose top-level has no surface yet.
backend::SurfaceId SurfaceOf(HWND window) {
  core::Window* w = core::FindWindow(window);
  if (w == nullptr) return 0;
  core::Window& top = core::TopLevelOf(*w);
  return top.surface ? top.surface->id : 0;
}

std::uint32_t SurfacePixel(backend::SurfaceId id, int x, int y) {
  const FakeSurface* s = FindSurface(id);
  if (s == nullptr || x < 0 || y < 0 || x >= s->layout.width || y >= s->layout.height) return 0;
  // Pixels lie row by row: at width 100, point (3, 2) is index 203. The check above matters for x
  // too, as x equal to the width would read the next row.
  return s->pixels[static_cast<std::size_t>(y) * s->layout.width + x];
}

// Leaves pixel untouched when it returns false. With a surface at (100, 50), screen point (130,
// 70) reads its pixel (30, 20).
bool DesktopPixel(int screenX, int screenY, std::uint32_t& pixel) {
  backend::SurfaceId id = backend::headless::SurfaceAt(screenX, screenY);
  const FakeSurface* s = FindSurface(id);
  if (s == nullptr) return false;
  pixel = SurfacePixel(id, screenX - s->layout.x, screenY - s->layout.y);
  return true;
}

std::uint32_t ClientPixel(HWND window, int x, int y) {
  core::Window* w = core::FindWindow(window);
  if (w == nullptr) return 0xFFFFFFFF;
  core::Surface* pixels = core::SurfacePixelsOf(*w);
  RECT client = core::ClientRectInWindow(*w);
  if (pixels == nullptr || x < 0 || y < 0 || x >= client.right - client.left ||
      y >= client.bottom - client.top)
    return 0xFFFFFFFF;
  POINT origin = core::ClientOriginOnSurface(*w);
  int sx = origin.x + x, sy = origin.y + y;
  // A point inside the client area can still fall off the surface: with the client origin at x =
  // -5, client x = 3 lands at -2.
  if (sx < 0 || sy < 0 || sx >= pixels->width || sy >= pixels->height) return 0xFFFFFFFF;
  return pixels->At(sx, sy);
}

std::size_t SurfaceBytesHeld(HWND window) {
  core::Window* w = core::FindWindow(window);
  if (w == nullptr) return 0;
  core::Window& top = core::TopLevelOf(*w);
  // Capacity rather than size, so memory kept after a shrink is counted as well.
  return top.surface ? top.surface->pixels.pixels.capacity() * sizeof(std::uint32_t) : 0;
}

// The right and bottom edges are exclusive: x 10 and width 80 give right 90. The rectangle is
// filled in even when the surface returned is 0.
backend::SurfaceId TextInputArea(RECT& onSurface) {
  const backend::headless::Desktop& d = TheDesktop();
  onSurface = {d.textInputX, d.textInputY, d.textInputX + d.textInputWidth,
               d.textInputY + d.textInputHeight};
  return d.textInputSurface;
}

int PresentCount() { return TheDesktop().presents; }
int BeepCount() { return TheDesktop().beeps; }

DWORD Now() { return TheDesktop().now; }
void AdvanceClock(DWORD ms) { TheDesktop().now += ms; }
void SetIdleCallback(std::function<void()> idle) { TheDesktop().idle = std::move(idle); }
void SetSleepObserver(std::function<void()> observer) {
  TheDesktop().sleepObserver = std::move(observer);
}
void SetShowObserver(std::function<void(backend::SurfaceId)> observer) {
  TheDesktop().showObserver = std::move(observer);
}
int WakeUps() { return TheDesktop().wakeUps; }

// The surface changes before the program takes the event, so tests see the new place or size at
// once. An event for an unknown surface is queued all the same.
void Inject(const backend::Event& event) {
  if (FakeSurface* s = FindSurface(event.surface)) {
    if (event.type == EventType::Moved) {
      s->layout.x = event.x;
      s->layout.y = event.y;
    } else if (event.type == EventType::Resized) {
      // The pixel buffer has to follow the size, because SurfacePixel finds its index from the
      // layout's width.
      backend::headless::ResizePixels(*s, event.width, event.height);
    }
  }
  TheDesktop().events.push_back(event);
}

// The grab is read before it is changed, so a release still goes to the surface that took the
// press. Coordinates may then lie outside it: for a surface at (100, 50), a drag to screen (90,
// 60) reports (-10, 10).
void MouseAt(EventType type, int screenX, int screenY, int button, unsigned mods) {
  auto& d = TheDesktop();
  backend::SurfaceId id = d.grabbed ? d.grabbed : backend::headless::SurfaceAt(screenX, screenY);
  const FakeSurface* s = FindSurface(id);
  if (s == nullptr) return;  // over no surface of ours: the program never hears of it
  if (type == EventType::MouseDown) d.grabbed = id;
  if (type == EventType::MouseUp) d.grabbed = 0;
  backend::Event e;
  e.type = type;
  e.surface = id;
  e.x = screenX - s->layout.x;
  e.y = screenY - s->layout.y;
  e.button = button;
  e.mods = mods;
  d.events.push_back(e);
}

// Goes by way of the screen, so where another surface covers the point, that one gets the event
// unless a grab is on.
void MouseAtClient(HWND window, EventType type, int x, int y, int button, unsigned mods) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  MouseAt(type, p.x, p.y, button, mods);
}

// Both events are only queued; the program handles them when it next takes messages.
void Click(HWND window, int x, int y) {
  MouseAtClient(window, EventType::MouseDown, x, y);
  MouseAtClient(window, EventType::MouseUp, x, y);
}

// The surface is the one focused at the time of this call, not when the event is taken.
void Key(EventType type, UINT virtualKey, unsigned mods, bool repeat) {
  backend::Event e;
  e.type = type;
  e.surface = TheDesktop().focused;
  e.key = virtualKey;
  e.mods = mods;
  e.repeat = repeat;
  TheDesktop().events.push_back(e);
}

void Text(char32_t character) {
  backend::Event e;
  e.type = EventType::Text;
  e.surface = TheDesktop().focused;
  // Up to 0xFF the value is a Windows-1252 byte, not a code point: 0x80 gives the euro sign, as
  // does 0x20AC through the other branch.
  e.text = character <= 0xFF ? core::Cp1252ToUtf8(std::string(1, static_cast<char>(character)))
                             : core::UnicodeToUtf8(character);
  TheDesktop().events.push_back(e);
}

// A result of 0 from the backend counts as something having come; only a negative one means
// nothing did.
bool AwaitNetwork(int ms) { return backend::headless::AwaitNetwork(ms) >= 0; }

void BreakNetwork() { backend::headless::BreakNetwork(); }

}  // namespace win::headless
