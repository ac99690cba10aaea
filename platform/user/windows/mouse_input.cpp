// Where a mouse event goes. It goes to the deepest visible, enabled window under the cursor, in
// its client coordinates (a press takes no capture, so a release reaches whatever window it
// happens over; SetCapture overrides that), or to the menu bar it lies on; a window whose
// top-level window is disabled (the owner of a modal loop) takes none. Taking an event from the
// queue then has its effects: the buttons held, a click's activation, the cursor's shape, a
// press that becomes a double click.
#include <cstdlib>
#include <vector>

#include "user/menus/menu_bar.h"
#include "user/windows/cursors.h"
#include "user/windows/input.h"
#include "user/windows/input_trace.h"
#include "user/windows/window_state.h"

namespace win::core {
namespace {

using backend::EventType;

constexpr DWORD kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 2;

struct MouseState {
  unsigned buttons = 0;  // MK_LBUTTON | MK_RBUTTON held
  struct {
    HWND window;
    UINT message = 0;
    DWORD time = 0;
    POINT at{};
  } lastPress;
};

MouseState& State() {
  static MouseState state;
  return state;
}

bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// --- Hit-testing -------------------------------------------------------------------------------

Window* TopLevelAt(POINT screen) {
  for (HWND h : TopLevelOrder()) {
    Window* w = FindWindow(h);
    if (w != nullptr && ShownOnScreen(*w) && Contains(SurfaceRectOnScreen(*w), screen)) return w;
  }
  return nullptr;
}

// Descends through visible children, topmost first; a disabled child leaves the mouse to its
// parent, one that answers HTTRANSPARENT to the sibling below it.
HWND DeepestAt(Window& top, POINT screen) {
  HWND current = top.handle;
  for (bool descended = true; descended;) {
    descended = false;
    Window* parent = FindWindow(current);
    if (parent == nullptr) break;
    POINT origin = ClientOriginOnScreen(*parent);
    for (HWND h : std::vector<HWND>(parent->children)) {
      Window* child = FindWindow(h);
      if (child == nullptr || !(child->style & WS_VISIBLE)) continue;
      RECT r{origin.x + child->rect.left, origin.y + child->rect.top,
             origin.x + child->rect.right, origin.y + child->rect.bottom};
      if (!Contains(r, screen)) continue;
      if (child->style & WS_DISABLED) break;
      LPARAM at = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
      if (SendMessage(h, WM_NCHITTEST, 0, at) == HTTRANSPARENT) continue;
      if (FindWindow(h) == nullptr) break;
      current = h;
      descended = true;
      break;
    }
  }
  return current;
}

// The band of the menu bar, between the caption and the client area.
bool OnMenuBar(Window& top, POINT screen) {
  POINT client = ClientOriginOnScreen(top);
  return screen.y < client.y && MenuBandHeight(top) > 0 && screen.y >= client.y - MenuBarBand();
}

bool InClientArea(Window& w, Window& top, POINT screen) {
  RECT surface = SurfaceRectOnScreen(top);
  return Contains(VisibleClientOnSurface(w), {screen.x - surface.left, screen.y - surface.top});
}

// --- Where it goes -----------------------------------------------------------------------------

struct MouseRoute {
  enum class To { Window, MenuBar, DisabledWindow, Nowhere } to;
  Window* window = nullptr;  // the target, or the top-level window of the menu bar or disabled
  const char* why = "";      // why it goes nowhere
};

MouseRoute Nowhere(const char* why) { return {MouseRoute::To::Nowhere, nullptr, why}; }

MouseRoute RouteMouse(POINT screen) {
  if (Window* captor = FindWindow(GetCapture())) return {MouseRoute::To::Window, captor};
  Window* top = TopLevelAt(screen);
  if (top == nullptr) return Nowhere("no window of ours there, dropped");
  if (OnMenuBar(*top, screen)) return {MouseRoute::To::MenuBar, top};
  if (TopLevelDisabled(*top)) return {MouseRoute::To::DisabledWindow, top};
  Window* target = FindWindow(DeepestAt(*top, screen));
  if (target == nullptr) return Nowhere("the window there went, dropped");
  if (!InClientArea(*target, *top, screen))
    return Nowhere("on a window's frame, dropped");  // nothing for the program
  return {MouseRoute::To::Window, target};
}

// --- The message -------------------------------------------------------------------------------

UINT MouseMessage(const backend::Event& e) {
  bool left = e.button == 1, right = e.button == 3;
  switch (e.type) {
    case EventType::MouseMove: return WM_MOUSEMOVE;
    case EventType::MouseDown: return left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : 0;
    case EventType::MouseUp: return left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : 0;
    default: return 0;
  }
}

unsigned ButtonsAfter(const backend::Event& e, unsigned held) {
  unsigned bit = e.button == 1 ? MK_LBUTTON : e.button == 3 ? MK_RBUTTON : 0;
  if (e.type == EventType::MouseDown) return held | bit;
  if (e.type == EventType::MouseUp) return held & ~bit;
  return held;
}

POINT ClientPoint(const Window& w, POINT screen) {
  POINT origin = ClientOriginOnScreen(w);
  return {screen.x - origin.x, screen.y - origin.y};
}

MSG MouseMessageTo(const Window& target, UINT message, unsigned held, const InputEntry& entry) {
  const unsigned mods = entry.event.mods;
  WPARAM flags = static_cast<WPARAM>(held | ((mods & backend::ModShift) ? MK_SHIFT : 0) |
                                     ((mods & backend::ModCtrl) ? MK_CONTROL : 0));
  POINT client = ClientPoint(target, entry.cursor);
  return MSG{target.handle, message, flags,
             MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)), entry.time,
             entry.cursor};
}

// --- Taking it from the queue ------------------------------------------------------------------

UINT AsDoubleClick(Window& target, UINT message, const InputEntry& entry, POINT client) {
  if (message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN) return message;
  auto& last = State().lastPress;
  bool wants = target.windowClass && (target.windowClass->style & CS_DBLCLKS);
  bool again = last.window == target.handle && last.message == message &&
               entry.time - last.time <= kDoubleClickMs &&
               std::abs(last.at.x - client.x) <= kDoubleClickSlop &&
               std::abs(last.at.y - client.y) <= kDoubleClickSlop;
  if (wants && again) {
    last = {};
    return message + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
  }
  last = {target.handle, message, entry.time, client};
  return message;
}

// A press or release on the menu bar: traced first, since a press opens the menu, whose loop
// takes the input that follows.
void TakeMenuBarClick(Window& top, UINT message, const InputEntry& entry) {
  TraceButton(entry, "on the menu bar");
  POINT client = ClientOriginOnScreen(top);
  RECT r = ClientRectInWindow(top);
  POINT screen = entry.cursor;
  if (message != WM_MOUSEMOVE && !TopLevelDisabled(top) && screen.x >= client.x &&
      screen.x < client.x + (r.right - r.left))
    MenuBarMouse(top.handle, message, {screen.x - client.x, screen.y - (client.y - MenuBarBand())});
}

// The effects of taking an event for `target`: the buttons and modifiers held, a click that
// activates the target's top-level window, the cursor's shape. The target may be gone after.
Window* TakeForWindow(Window& target, UINT message, const backend::Event& e) {
  HWND handle = target.handle;
  State().buttons = ButtonsAfter(e, State().buttons);
  NoteModifiers(e.mods);
  Window& top = TopLevelOf(target);
  NoteMouseSurface(top.surface ? top.surface->id : 0);
  if (e.type == EventType::MouseDown && top.handle != GetActiveWindow() && !GetCapture())
    Activate(top.handle, WA_CLICKACTIVE, false);
  if (!GetCapture() && FindWindow(handle))
    SendMessage(handle, WM_SETCURSOR, handle.value, MAKELPARAM(HTCLIENT, message));
  return FindWindow(handle);
}

bool Dropped(const InputEntry& entry, const char* why) {
  TraceButton(entry, why);
  return false;
}

// An event looked at where it stands in the queue: where it would go, with no effect.
bool PeekMouse(const InputEntry& entry, MSG& out) {
  const UINT message = MouseMessage(entry.event);
  if (message == 0) return false;
  const MouseRoute route = RouteMouse(entry.cursor);
  if (route.to != MouseRoute::To::Window) return false;
  out = MouseMessageTo(*route.window, message, ButtonsAfter(entry.event, State().buttons), entry);
  return true;
}

// An event taken from the queue: where it goes, its effects, its line in the trace.
bool TakeMouse(const InputEntry& entry, MSG& out) {
  const backend::Event& e = entry.event;
  const UINT message = MouseMessage(e);
  if (message == 0) return Dropped(entry, "a button without messages, dropped");
  const MouseRoute route = RouteMouse(entry.cursor);
  switch (route.to) {
    case MouseRoute::To::Nowhere: return Dropped(entry, route.why);
    case MouseRoute::To::MenuBar: TakeMenuBarClick(*route.window, message, entry); return false;
    case MouseRoute::To::DisabledWindow:
      if (e.type == EventType::MouseDown) ActivateEnabledPopupOf(route.window->handle);
      return Dropped(entry, "its window is disabled (a modal box is up), dropped");
    case MouseRoute::To::Window: break;
  }
  Window* target = TakeForWindow(*route.window, message, e);
  if (target == nullptr) return Dropped(entry, "the window went on activation, dropped");
  const POINT client = ClientPoint(*target, entry.cursor);
  out = MouseMessageTo(*target, AsDoubleClick(*target, message, entry, client), State().buttons,
                       entry);
  TraceButton(entry, "to " + TracedWindowName(*target) + " at " + TracedPoint(client) +
                         (GetCapture() == target->handle ? ", which has the capture" : ""));
  return true;
}

}  // namespace

void ResetMouseInput() { State() = MouseState{}; }

bool ResolveMouse(const InputEntry& entry, bool remove, MSG& out) {
  return remove ? TakeMouse(entry, out) : PeekMouse(entry, out);
}

}  // namespace win::core
