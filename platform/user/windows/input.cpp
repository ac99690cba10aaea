// Input and the desktop's events. Mouse input goes to the deepest visible, enabled window
// under the cursor, in its client coordinates (a press takes no capture, so a release reaches
// whatever window it happens over; SetCapture overrides that). Keys go to the focus window.
// A window whose top-level window is disabled (the owner of a modal loop) takes no input.
#include <array>
#include <cstdlib>
#include <string>

#include "user/windows/cursors.h"
#include "user/menus/menu_bar.h"
#include "user/painting/painting.h"
#include "user/windows/queue.h"
#include "user/windows/session_end.h"
#include "user/windows/window_state.h"

namespace win::core {
namespace {

using backend::EventType;

constexpr DWORD kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 2;

struct InputState {
  POINT cursor{};
  unsigned buttons = 0;  // MK_LBUTTON | MK_RBUTTON held
  std::array<BYTE, 256> keys{};  // bit 0x80: down, bit 0x01: toggled
  struct {
    HWND window;
    UINT message = 0;
    DWORD time = 0;
    POINT at{};
  } lastPress;
};

InputState& State() {
  static InputState state;
  return state;
}

bool TopLevelDisabled(Window& w) { return (TopLevelOf(w).style & WS_DISABLED) != 0; }

Window* TopLevelAt(POINT screen) {
  for (HWND h : TopLevelOrder()) {
    Window* w = FindWindow(h);
    if (w == nullptr || !ShownOnScreen(*w)) continue;
    RECT s = SurfaceRectOnScreen(*w);
    if (screen.x >= s.left && screen.x < s.right && screen.y >= s.top && screen.y < s.bottom)
      return w;
  }
  return nullptr;
}

bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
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

UINT AsDoubleClick(Window& target, UINT message, const InputEntry& entry, POINT client) {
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

bool IsButton(const backend::Event& e) {
  return e.type == EventType::MouseDown || e.type == EventType::MouseUp;
}

std::string At(POINT p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

std::string Hex(unsigned value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), digits[value & 15]);
    value >>= 4;
  } while (value != 0 || text.size() < 2);
  return "0x" + text;
}

std::string WindowName(const Window& w) {
  return "window " + std::to_string(w.handle.value) + " (" +
         (w.windowClass ? w.windowClass->name : std::string("no class")) + ")";
}

// A button's press or release taken from the queue, with where it went, for the input trace.
void TraceButton(const InputEntry& entry, bool remove, const std::string& outcome) {
  const backend::Event& e = entry.event;
  if (!remove || !IsButton(e) || !backend::InputTraceOn()) return;
  const std::string button = e.button == 1 ? "left" : e.button == 3 ? "right" : "button " + std::to_string(e.button);
  backend::TraceInput(button + (e.type == EventType::MouseDown ? " press" : " release") + " at " +
                      At({e.x, e.y}) + " of surface " + std::to_string(e.surface) + ", " + At(entry.cursor) +
                      " on the screen: " + outcome);
}

bool Refused(const InputEntry& entry, bool remove, const char* why) {
  TraceButton(entry, remove, why);
  return false;
}

void NoteModifiers(unsigned mods) {
  auto& keys = State().keys;
  auto set = [&](UINT vk, bool down) { keys[vk] = static_cast<BYTE>((keys[vk] & 1) | (down ? 0x80 : 0)); };
  set(VK_SHIFT, mods & backend::ModShift);
  set(VK_CONTROL, mods & backend::ModCtrl);
  set(VK_MENU, mods & backend::ModAlt);
}

bool ResolveMouse(const InputEntry& entry, bool remove, MSG& out) {
  const backend::Event& e = entry.event;
  UINT message = MouseMessage(e);
  if (message == 0) return Refused(entry, remove, "a button without messages, dropped");
  Window* target = FindWindow(GetCapture());
  POINT screen = entry.cursor;
  if (target == nullptr) {
    Window* top = TopLevelAt(screen);
    if (top == nullptr) return Refused(entry, remove, "no window of ours there, dropped");
    POINT client = ClientOriginOnScreen(*top);
    if (screen.y < client.y && MenuBandHeight(*top) > 0 && screen.y >= client.y - kMenuBarBand) {
      RECT r = ClientRectInWindow(*top);
      // Traced first: a press opens the menu, whose loop takes the input that follows.
      TraceButton(entry, remove, "on the menu bar");
      if (remove && message != WM_MOUSEMOVE && !TopLevelDisabled(*top) &&
          screen.x >= client.x && screen.x < client.x + (r.right - r.left))
        MenuBarMouse(top->handle, message,
                     {screen.x - client.x, screen.y - (client.y - kMenuBarBand)});
      return false;
    }
    if (TopLevelDisabled(*top)) {
      if (remove && e.type == EventType::MouseDown) ActivateEnabledPopupOf(top->handle);
      return Refused(entry, remove, "its window is disabled (a modal box is up), dropped");
    }
    target = FindWindow(DeepestAt(*top, screen));
    if (target == nullptr) return Refused(entry, remove, "the window there went, dropped");
    RECT visible = VisibleClientOnSurface(*target);
    RECT surface = SurfaceRectOnScreen(*top);
    if (!Contains(visible, {screen.x - surface.left, screen.y - surface.top}))
      return Refused(entry, remove, "on a window's frame, dropped");  // nothing for the program
  }
  HWND handle = target->handle;
  if (remove) {
    State().buttons = ButtonsAfter(e, State().buttons);
    NoteModifiers(e.mods);
    Window& top = TopLevelOf(*target);
    NoteMouseSurface(top.surface ? top.surface->id : 0);
    if (e.type == EventType::MouseDown && top.handle != GetActiveWindow() && !GetCapture())
      Activate(top.handle, WA_CLICKACTIVE, false);
    if (!GetCapture() && FindWindow(handle))
      SendMessage(handle, WM_SETCURSOR, handle.value, MAKELPARAM(HTCLIENT, message));
    target = FindWindow(handle);
    if (target == nullptr) return Refused(entry, remove, "the window went on activation, dropped");
  }
  POINT origin = ClientOriginOnScreen(*target);
  POINT client{screen.x - origin.x, screen.y - origin.y};
  if (remove && (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN))
    message = AsDoubleClick(*target, message, entry, client);
  unsigned held = remove ? State().buttons : ButtonsAfter(e, State().buttons);
  WPARAM flags = static_cast<WPARAM>(held | ((e.mods & backend::ModShift) ? MK_SHIFT : 0) |
                                     ((e.mods & backend::ModCtrl) ? MK_CONTROL : 0));
  out = MSG{handle, message, flags,
            MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)), entry.time,
            screen};
  TraceButton(entry, remove,
              "to " + WindowName(*target) + " at " + At(client) +
                  (GetCapture() == handle ? ", which has the capture" : ""));
  return true;
}

// A key's press or release taken from the queue, with where it went, for the input trace.
void TraceKey(const backend::Event& e, bool remove, const std::string& outcome) {
  if (!remove || !backend::InputTraceOn()) return;
  std::string mods;
  if (e.mods & backend::ModShift) mods += "Shift+";
  if (e.mods & backend::ModCtrl) mods += "Ctrl+";
  if (e.mods & backend::ModAlt) mods += "Alt+";
  backend::TraceInput("key " + mods + Hex(e.key) + (e.type == EventType::KeyDown ? " press" : " release") +
                      (e.repeat ? " (repeat)" : "") + " of surface " + std::to_string(e.surface) + ": " +
                      outcome);
}

bool KeyRefused(const backend::Event& e, bool remove, const char* why) {
  TraceKey(e, remove, why);
  return false;
}

bool ResolveKey(const InputEntry& entry, bool remove, MSG& out) {
  const backend::Event& e = entry.event;
  bool down = e.type == EventType::KeyDown;
  bool alt = (e.mods & backend::ModAlt) != 0 || e.key == VK_MENU;
  // Ctrl+Alt (AltGr) types characters: those keys are no system keys.
  bool system = (alt && !(e.mods & backend::ModCtrl)) || e.key == VK_F10;
  HWND target = GetFocus();
  const bool focused = bool(target);
  if (!target) {  // no focus: the active window gets the keys as system keys
    target = GetActiveWindow();
    system = true;
  }
  if (e.key == 0 || e.key > 0xFF) return KeyRefused(e, remove, "no virtual key, dropped");
  Window* w = FindWindow(target);
  if (w == nullptr) return KeyRefused(e, remove, "no window has the focus or is active, dropped");
  if (TopLevelDisabled(*w))
    return KeyRefused(e, remove, "its window is disabled (a modal box is up), dropped");
  TraceKey(e, remove, "to " + WindowName(*w) + (focused ? ", the focus" : ", the active window (no focus)"));
  if (remove) {
    NoteModifiers(e.mods);
    BYTE& state = State().keys[e.key];
    state = static_cast<BYTE>(down ? ((state | 0x80) ^ (e.repeat ? 0 : 1)) : (state & 1));
  }
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  std::uint32_t flags = 1;  // repeat count
  if (alt) flags |= 1u << 29;
  if (!down || e.repeat) flags |= 1u << 30;
  if (!down) flags |= 1u << 31;
  out = MSG{target, message, static_cast<WPARAM>(e.key), static_cast<LPARAM>(flags), entry.time,
            entry.cursor};
  return true;
}

bool ResolveOther(const InputEntry& entry, MSG& out) {
  const backend::Event& e = entry.event;
  if (e.type == EventType::Text) {
    HWND target = GetFocus();
    Window* w = FindWindow(target);
    if (w == nullptr || TopLevelDisabled(*w)) return false;
    // Beyond the basic plane only the fact counts that the code page cannot hold it.
    const WPARAM typed = e.text <= 0xFFFF ? static_cast<WPARAM>(e.text) : WPARAM{0xFFFD};
    out = MSG{target, WM_CHAR, typed, 1, entry.time, entry.cursor};
    return true;
  }
  if (e.type == EventType::CloseRequested) {
    Window* w = WindowOfSurface(e.surface);
    if (w == nullptr || (w->style & WS_DISABLED)) return false;
    out = MSG{w->handle, WM_SYSCOMMAND, SC_CLOSE, 0, entry.time, entry.cursor};
    return true;
  }
  return false;
}

void TakeGeometry(const backend::Event& e) {
  Window* w = WindowOfSurface(e.surface);
  if (w == nullptr) return;
  RECT surface = SurfaceRectOnScreen(*w);
  RECT r = w->rect;
  if (e.type == EventType::Moved) {
    int dx = e.x - surface.left, dy = e.y - surface.top;
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  } else {
    r.right += e.width - (surface.right - surface.left);
    r.bottom += e.height - (surface.bottom - surface.top);
  }
  PlaceWindow(w->handle, r, true, true);
}

void Expose(const backend::Event& e) {
  Window* w = WindowOfSurface(e.surface);
  if (w == nullptr) return;
  MarkWholeSurfaceDirty(*w);
  PresentSurfaceOf(*w);
}

// A lost focus followed at once by a gained one is a switch between our own windows.
void FocusLost(const backend::Event& e) {
  backend::Event next;
  bool more = backend::WaitEvent(next, 0);
  bool within = more && next.type == EventType::FocusGained && WindowOfSurface(next.surface);
  DesktopFocusChanged(e.surface, false, within);
  if (more) HandleDesktopEvent(next);
}

}  // namespace

void ResetInput() { State() = InputState{}; }

POINT CursorPosition() { return State().cursor; }

void HandleDesktopEvent(const backend::Event& e) {
  switch (e.type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp: {
      Window* w = WindowOfSurface(e.surface);
      if (w == nullptr) {
        TraceButton({e, 0, {}}, true, "a surface of no window of ours, dropped");
        return;
      }
      RECT s = SurfaceRectOnScreen(*w);
      State().cursor = {s.left + e.x, s.top + e.y};
      EnqueueInput(e, State().cursor);
      return;
    }
    case EventType::KeyDown:
    case EventType::KeyUp:
    case EventType::Text:
    case EventType::CloseRequested: EnqueueInput(e, State().cursor); return;
    case EventType::Moved:
    case EventType::Resized: TakeGeometry(e); return;
    case EventType::FocusGained: DesktopFocusChanged(e.surface, true, false); return;
    case EventType::FocusLost: FocusLost(e); return;
    case EventType::Exposed: Expose(e); return;
    case EventType::StateChanged:
      if (Window* w = WindowOfSurface(e.surface)) TakeDesktopShowState(w->handle, e.state);
      return;
    case EventType::Quit: EndSessionBySignal(backend::EndRequested()); return;
    case EventType::ViewerExited: ViewerEnded(e.viewer, e.failed); return;
    case EventType::None: return;
  }
}

bool ResolveInput(const InputEntry& entry, bool remove, MSG& out) {
  switch (entry.event.type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp: return ResolveMouse(entry, remove, out);
    case EventType::KeyDown:
    case EventType::KeyUp: return ResolveKey(entry, remove, out);
    default: return ResolveOther(entry, out);
  }
}

}  // namespace win::core

namespace win {

int GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 0xFF) return 0;
  BYTE state = core::State().keys[static_cast<std::size_t>(virtualKey)];
  return static_cast<std::int16_t>(((state & 0x80) ? 0x8000 : 0) | (state & 1));
}

}  // namespace win
